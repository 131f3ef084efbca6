// save, rebuild and verify: what a written image carries, what verify finds
// in a damaged one, and the one warning a save may give.

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CliHarness.h"
#include "SyntheticImages.h"
#include "core/CheckValues.h"

namespace kestrix::clitest {
namespace {

using nlohmann::json;

// The names of the check values verify reported as not matching.
std::set<std::string> MismatchNames(const RunResult& verify) {
  const std::string marker = "mismatch: ";
  std::set<std::string> names;
  for (const std::string& line : verify.ErrLines()) {
    if (line.rfind(marker, 0) == 0)
      names.insert(line.substr(marker.size(), line.find(": ", marker.size()) - marker.size()));
  }
  return names;
}

// An image as it comes from a phone: the demo is made by saving, so it
// carries the signature; erased flash is what lies there before.
Bytes WithoutSignature(Bytes bytes) {
  const auto at = std::search(bytes.begin(), bytes.end(), kEditSignature.begin(), kEditSignature.end());
  if (at != bytes.end()) std::fill_n(at, kEditSignature.size(), std::uint8_t{0xFF});
  return bytes;
}

std::size_t Occurrences(const std::string& text, const std::string& word) {
  std::size_t count = 0;
  for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++count;
  return count;
}

// `save` and `rebuild` must write alike while no feature has a table to
// rebuild, and rebuild must keep every promise of save afterwards.
class ImageWriter : public CliTest, public ::testing::WithParamInterface<std::string> {
 protected:
  RunResult Write(const std::string& image, const std::string& out) const { return Cli({GetParam(), image, out}); }
};

TEST_P(ImageWriter, StampsTheSignatureAndLeavesTheImageAlone) {
  Demo("demo.fls");
  const Bytes before = WithoutSignature(ReadBytes(dir / "demo.fls"));
  ASSERT_FALSE(ContainsText(before, kEditSignature));
  WriteBytes(dir / "in.fls", before);
  fs::remove(dir / "demo.fls");

  const RunResult written = Write("in.fls", "out.fls");
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.err, "");
  EXPECT_EQ(ReadBytes(dir / "in.fls"), before);
  const Bytes after = ReadBytes(dir / "out.fls");
  EXPECT_EQ(after.size(), before.size());
  EXPECT_TRUE(ContainsText(after, kEditSignature));
  EXPECT_EQ(Cli({"verify", "out.fls"}).status, 0);
  EXPECT_EQ(Entries(), (std::set<std::string>{"work", "in.fls", "out.fls"})) << "a temporary file was left behind";

  // A signed image gets its signature written over in place: nothing moves.
  ASSERT_EQ(Write("out.fls", "again.fls").status, 0);
  EXPECT_EQ(ReadBytes(dir / "again.fls"), after);
}

// One flipped byte and the check values it must upset. The bytes in the PPM
// and at offset 34 lie off the words the CRC samples, so only their own
// check value is wrong; the MCU byte at 0x1000 is sampled.
struct Corruption {
  const char* what;
  std::int64_t (*offset)(const json& report);
  std::set<std::string> mismatches;
};

const Corruption kCorruptions[] = {
    {"content of PPM section 3", [](const json& r) { return At(r, "/ppm/sections/3/offset") + 9; }, {"section 3 sum"}},
    {"stored sum of section 2", [](const json& r) { return At(r, "/ppm/sections/2/offset"); }, {"section 2 sum"}},
    {"MCU code", [](const json&) { return std::int64_t{0x1000}; }, {"MCU checksum", "MCU checksum copy", "PPM CRC"}},
    {"stored MCU checksum", [](const json&) { return std::int64_t{34}; }, {"MCU checksum"}},
    {"checksum copy in the check block",
     [](const json& r) { return At(r, "/ppm/checkEnd") - 6; },
     {"MCU checksum copy"}},
    {"stored PPM CRC", [](const json& r) { return At(r, "/ppm/checkEnd") - 1; }, {"PPM CRC"}},
};

TEST_P(ImageWriter, RepairsWhatVerifyFindsWrong) {
  Demo("demo.fls");
  const Bytes demo = ReadBytes(dir / "demo.fls");
  const json report = InfoJson("demo.fls");
  for (const Corruption& corruption : kCorruptions) {
    SCOPED_TRACE(corruption.what);
    Bytes bytes = demo;
    FlipByte(bytes, corruption.offset(report));
    WriteBytes(dir / "bad.fls", bytes);

    const RunResult verify = Cli({"verify", "bad.fls"});
    EXPECT_EQ(verify.status, 1);
    EXPECT_EQ(MismatchNames(verify), corruption.mismatches) << verify.err;
    const auto lines = verify.ErrLines();
    ASSERT_EQ(lines.size(), corruption.mismatches.size() + 1) << verify.err;
    EXPECT_EQ(lines.back().rfind("kestrix-cli: ", 0), 0u) << lines.back();
    EXPECT_EQ(Occurrences(Cli({"info", "bad.fls"}).out, "MISMATCH"), corruption.mismatches.size());

    const RunResult written = Write("bad.fls", "fixed.fls");
    ASSERT_EQ(written.status, 0) << written.err;
    const RunResult again = Cli({"verify", "fixed.fls"});
    EXPECT_EQ(again.status, 0) << again.err;
  }
}

TEST_P(ImageWriter, WarnsButWritesWhenTheCrcCannotBeComputed) {
  const auto ends = CrcTableCheckEnds();
  ASSERT_EQ(std::find(ends.begin(), ends.end(), kCheckEndOffTable), ends.end());
  Demo("demo.fls");
  WriteBytes(dir / "moved.fls", WithCheckBlockAt(ReadBytes(dir / "demo.fls"), InfoJson("demo.fls"), kCheckEndOffTable));
  ASSERT_EQ(At(InfoJson("moved.fls"), "/ppm/checkEnd"), kCheckEndOffTable);

  const RunResult written = Write("moved.fls", "out.fls");
  EXPECT_EQ(written.status, 0);
  EXPECT_EQ(written.err, std::string(kCrcWarning) + "\n");
  ASSERT_TRUE(fs::exists(dir / "out.fls"));
  const RunResult verify = Cli({"verify", "out.fls"});
  EXPECT_EQ(verify.status, 0) << verify.err;
  EXPECT_NE(verify.out.find("PPM CRC not checked"), std::string::npos) << verify.out;
}

INSTANTIATE_TEST_SUITE_P(SaveAndRebuild, ImageWriter, ::testing::Values("save", "rebuild"),
                         [](const ::testing::TestParamInfo<std::string>& command) { return command.param; });

}  // namespace
}  // namespace kestrix::clitest
