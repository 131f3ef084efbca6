// `save` when the file system lets it down: one "kestrix-cli: " line, exit
// status 1, the old OUT left alone and no temporary file left beside it.

#include <csignal>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "CliHarness.h"

namespace kestrix::clitest {
namespace {

class SaveFaultsCli : public CliTest {
 protected:
  static void ExpectOneErrorLine(const RunResult& run, const std::string& path) {
    EXPECT_EQ(run.status, 1) << run.err;
    const std::vector<std::string> lines = run.ErrLines();
    ASSERT_EQ(lines.size(), 1U) << run.err;
    EXPECT_EQ(lines[0].rfind("kestrix-cli: ", 0), 0U) << lines[0];
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
  }
};

TEST_F(SaveFaultsCli, ADeviceAsOutIsRefusedAndLeftAlone) {
  Demo("phone.fls");
  if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  ExpectOneErrorLine(Cli({"save", "phone.fls", "/dev/full"}), "/dev/full");
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// A file size limit, inherited by the program, fills the "disk" part-way.
TEST_F(SaveFaultsCli, AFullDiskLeavesTheOldOut) {
  Demo("phone.fls");
  const std::vector<std::uint8_t> old(1000, 1);
  WriteBytes(dir / "out.fls", old);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);  // kept across exec
  rlimit small = saved;
  small.rlim_cur = 256 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const RunResult run = Cli({"save", "phone.fls", "out.fls"});
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  ExpectOneErrorLine(run, "out.fls");
  EXPECT_EQ(ReadBytes(dir / "out.fls"), old);
  EXPECT_EQ(Entries(), (std::set<std::string>{"out.fls", "phone.fls", "work"}));
}

}  // namespace
}  // namespace kestrix::clitest
