/*
 * Checks the operator file round trip. The saved file holds exactly the operator section's bytes,
 * rebuilt from the table first, and loading takes the file whole into both the section and the
 * table. Each failing load or save must leave the image bytes, the country count and an unsaved
 * edit as they were.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/TempDir.h"
#include "operators/OperatorFiles.h"
#include "operators/OperatorSection.h"
#include "features/SectionFixtures.h"

namespace kestrix {
namespace {

using testing::Bytes;

// The name is cut at the first dot of the file name, so phone.v5.fls gives phone.kxo; a name with
// no dot just gets .kxo appended.
TEST(OperatorFiles, ProposedName) {
  EXPECT_EQ(DefaultOperatorFileName("/data/phone.v5.fls"), "/data/phone.kxo");
  EXPECT_EQ(DefaultOperatorFileName("phone"), "phone.kxo");
}

TEST(OperatorFiles, SavingThenLoadingLeavesTheSectionUnchanged) {
  testing::TempDir dir;
  FlashImage image = testing::DemoImageOf();
  OperatorTable table = ParseOperators(image).value();
  const Bytes before = testing::ImageBytes(image);
  ASSERT_TRUE(SaveOperatorFile(image, table, dir.File("ops.kxo")));
  EXPECT_EQ(testing::ReadAll(dir.File("ops.kxo")), testing::SectionBytes(image, kOperatorSection));
  ASSERT_TRUE(LoadOperatorFile(image, table, dir.File("ops.kxo")));
  EXPECT_EQ(testing::ImageBytes(image), before);
}

// The seventh country exists only in the table, so finding it after loading shows that saving
// rebuilt the section first. The section length then equals the file size.
TEST(OperatorFiles, SaveWritesTheTableFirstAndLoadTakesTheFileWhole) {
  testing::TempDir dir;
  FlashImage image = testing::DemoImageOf();
  OperatorTable table = ParseOperators(image).value();
  table.countries.push_back({.name = "XXXX"});
  ASSERT_TRUE(SaveOperatorFile(image, table, dir.File("seven.kxo")));
  table.countries.clear();
  ASSERT_TRUE(SaveOperatorFile(image, table, dir.File("none.kxo")));
  ASSERT_TRUE(LoadOperatorFile(image, table, dir.File("seven.kxo")));
  ASSERT_EQ(table.countries.size(), 7u);
  EXPECT_EQ(table.countries.back().name, "XXXX");
  EXPECT_EQ(image.sectionLength[kOperatorSection], std::ssize(testing::ReadAll(dir.File("seven.kxo"))));
}

TEST(OperatorFiles, FailuresChangeNothing) {
  testing::TempDir dir;
  FlashImage image = testing::DemoImageOf();
  OperatorTable table = ParseOperators(image).value();
  // A CNTR block claiming more bytes than the section has.
  Bytes damaged(8, 0);
  // The header's length field at bytes 4..7 claims 52 = 8 + 12 + 16 + 16 bytes, which the file
  // has, while the CNTR block inside it claims 256.
  WriteBE32(&damaged[4], 8 + 12 + 16 + 16);
  damaged.insert(damaged.end(), 12, 0);
  damaged.insert(damaged.end(), {'C', 'N', 'T', 'R', 0, 0, 1, 0, 'H', 0, 0, 0, 0x12, 0xF6, 0, 0});
  damaged.insert(damaged.end(), 16, 0);
  testing::WriteAll(dir.File("damaged.kxo"), damaged);
  // 35 bytes is one short of the 36-byte frame of an empty section.
  testing::WriteAll(dir.File("tiny.kxo"), Bytes(35, 0));

  table.countries[0].name = "EDIT";
  const std::size_t countries = table.countries.size();
  const Bytes before = testing::ImageBytes(image);
  const std::pair<std::string, std::function<Status()>> cases[] = {
      {"missing file", [&] { return LoadOperatorFile(image, table, dir.File("missing.kxo")); }},
      {"too short", [&] { return LoadOperatorFile(image, table, dir.File("tiny.kxo")); }},
      {"damaged", [&] { return LoadOperatorFile(image, table, dir.File("damaged.kxo")); }},
      {"unwritable", [&] { return SaveOperatorFile(image, table, dir.File("no-such-folder/x.kxo")); }},
  };
  for (const auto& [what, run] : cases) {
    SCOPED_TRACE(what);
    const Status status = run();
    EXPECT_FALSE(status);
    EXPECT_FALSE(status.message().empty());
    EXPECT_EQ(testing::ImageBytes(image), before);
    ASSERT_EQ(table.countries.size(), countries);
    EXPECT_EQ(table.countries[0].name, "EDIT");
  }
}

}  // namespace
}  // namespace kestrix
