// Damaged images through kestrix-cli as a black box: `rebuild` and `info`
// either succeed, and then the rebuilt file verifies, or fail with the one
// line "kestrix-cli: ..." and write nothing. A crash, a sanitizer report or
// a run that does not end within its time is a failure. A sample of the
// damages the in-process test covers in full, since every run is a process.

#include <gtest/gtest.h>

#include "CliHarness.h"
#include "core/DamagedImages.h"

namespace kestrix::clitest {
namespace {

using kestrix::testing::Damage;

class DamagedImageCli : public CliTest {
 protected:
  // kestrix-cli under `timeout`, so a hang ends as a failure.
  RunResult Bounded(const std::vector<std::string>& arguments) const {
    static const std::string timeout = FindOnPath("timeout");
    if (timeout.empty()) return Cli(arguments);
    std::vector<std::string> words{"-s", "KILL", "120", KESTRIX_CLI};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return Run(timeout, words);
  }

  // Exit 0, or exit 1 with exactly one "kestrix-cli: " line.
  static void ExpectCleanEnd(const RunResult& run, const std::string& what) {
    ASSERT_TRUE(run.status == 0 || run.status == 1) << what << ": status " << run.status << "\n" << run.err;
    if (run.status == 1) {
      const std::vector<std::string> lines = run.ErrLines();
      ASSERT_EQ(lines.size(), 1U) << what << ":\n" << run.err;
      EXPECT_EQ(lines[0].rfind("kestrix-cli: ", 0), 0U) << what << ": " << lines[0];
    }
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << what << ":\n" << run.err;
  }
};

TEST_F(DamagedImageCli, RebuildAndInfoEndCleanly) {
  for (const std::string model : {"3310", "5110", "6210", "7110"}) {
    const kestrix::testing::DamageTargets targets = kestrix::testing::MakeDamageTargets(model);
    ASSERT_FALSE(targets.bytes.empty()) << model;
    for (const Damage damage : kestrix::testing::kAllDamages) {
      for (const std::uint32_t seed : {kestrix::testing::kDamageSeeds[0], kestrix::testing::kDamageSeeds[1]}) {
        const kestrix::testing::DamagedImage damaged = kestrix::testing::Damaged(targets, damage, seed);
        const std::string what = model + " " + damaged.what;
        SCOPED_TRACE(what);
        WriteBytes(dir / "damaged.fls", damaged.bytes);
        fs::remove(dir / "out.fls");

        ExpectCleanEnd(Bounded({"info", "damaged.fls"}), what + ": info");
        const RunResult rebuilt = Bounded({"rebuild", "damaged.fls", "out.fls"});
        ExpectCleanEnd(rebuilt, what + ": rebuild");
        if (rebuilt.status == 0) {
          const RunResult verified = Bounded({"verify", "out.fls"});
          EXPECT_EQ(verified.status, 0) << what << ": the rebuilt image does not verify:\n" << verified.err;
          ExpectCleanEnd(Bounded({"info", "--json", "out.fls"}), what + ": info of the rebuilt image");
        } else {
          EXPECT_FALSE(fs::exists(dir / "out.fls")) << what << ": a failed rebuild left its output";
        }
        EXPECT_EQ(ReadBytes(dir / "damaged.fls"), damaged.bytes) << what << ": the input was changed";
      }
    }
  }
}

}  // namespace
}  // namespace kestrix::clitest
