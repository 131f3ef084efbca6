/*
 * Checks saving and loading of a single language block, of the whole text section as a pack, and
 * of every language at once, against the demo image that SetUp parses into a five-language table.
 * Saves first write the table into the image, so a file holds the bytes the image would hold.
 * Loads replace the image's text section and reparse the table from it. Each failing case must
 * leave the image bytes, the table's size and the first language's texts as they were. File names
 * come from a base path, with the language name put in front of the .kxl suffix.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/TempDir.h"
#include "texts/LanguageFiles.h"
#include "texts/SectionFixtures.h"
#include "texts/TextChain.h"

namespace kestrix {
namespace {

using testing::Bytes;

// Each test starts from a fresh demo image and table and has its own temporary folder. The size
// check in SetUp makes every index from 0 to 4 valid in the tests below.
class LanguageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    image = testing::DemoImageOf();
    ASSERT_TRUE(testing::ParseInto(image, table));
    ASSERT_EQ(table.languages.size(), 5u);
  }

  FlashImage image;
  LanguageTable table;
  testing::TempDir dir;
};

TEST(LanguageFileNames, ProposedNamesAndNamesFromLanguages) {
  EXPECT_EQ(DefaultLanguageFileName("/data/phone.v5.fls", "ENGL"), "/data/phone_ENGL.kxl");
  EXPECT_EQ(DefaultLanguageFileName("phone", "DEUT"), "phone_DEUT.kxl");
  EXPECT_EQ(DefaultLanguagePackName("/data/phone.fls"), "/data/phone_languages.kxl");
  // Windows-1250 to UTF-8; zero bytes left out; no way into another folder.
  EXPECT_EQ(LanguageFileName("out", std::string("\xC8" "ESK", 4)), "out_\xC4\x8C" "ESK.kxl");
  // The name is four bytes long and ends in two zeros, so only EN remains.
  EXPECT_EQ(LanguageFileName("out", std::string("EN\0\0", 4)), "out_EN.kxl");
  // The slash becomes an underscore while the dots stay, so the result names a file beside the
  // base.
  EXPECT_EQ(LanguageFileName("out", "../X"), "out_.._X.kxl");
}

// Saving and then loading the same language must give the image back byte for byte, for each of
// the five languages.
TEST_F(LanguageFiles, SavingThenLoadingEveryLanguageLeavesTheSectionUnchanged) {
  const Bytes before = testing::ImageBytes(image);
  for (std::size_t i = 0; i < table.languages.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string path = dir.File("one.kxl");
    ASSERT_TRUE(SaveLanguageFile(image, table, i, path));
    const Bytes file = testing::ReadAll(path);
    // The block as stored, without its fill bytes.
    ASSERT_EQ(std::ssize(file), table.languages[i].blockLength);
    // The file starts with the language ID and then the block's own length, both as big-endian
    // 32-bit words; the second word equals the file size.
    EXPECT_EQ(ReadBE32(&file[0]), static_cast<std::uint32_t>(table.languages[i].languageId));
    EXPECT_EQ(ReadBE32(&file[4]), file.size());
    ASSERT_TRUE(LoadLanguageFile(image, table, i, path));
    EXPECT_EQ(testing::ImageBytes(image), before);
  }
}

// Only the table is edited here. Parsing a copy of the image after the save shows that the edit
// reached the image's bytes.
TEST_F(LanguageFiles, SavingWritesTheTableIntoTheImageFirst) {
  table.languages[0].texts[1] = "Edited";
  ASSERT_TRUE(SaveLanguageFile(image, table, 0, dir.File("engl.kxl")));
  FlashImage reread = image;
  LanguageTable rereadTable;
  ASSERT_TRUE(testing::ParseInto(reread, rereadTable));
  EXPECT_EQ(rereadTable.languages[0].texts[1], "Edited");
}

TEST_F(LanguageFiles, LoadingABlockOfAnotherLengthKeepsTheChainReadable) {
  // The wide block is replaced by a longer one whose length differs by an
  // amount that is not a multiple of 4.
  table.languages[0].texts[0] = "A text of another length, 1";
  ASSERT_TRUE(SaveLanguageFile(image, table, 0, dir.File("long.kxl")));
  // The saved ENGL block is compared with language 1's block. A length difference of 6, for
  // example, would leave 2 over when divided by 4.
  ASSERT_NE((testing::ReadAll(dir.File("long.kxl")).size() - static_cast<std::size_t>(table.languages[1].blockLength)) % 4, 0u);
  const auto expected = table.languages;
  // Loading ENGL's file into slot 1 gives that slot ENGL's name and texts, while the other four
  // languages must still parse as before.
  ASSERT_TRUE(LoadLanguageFile(image, table, 1, dir.File("long.kxl")));
  ASSERT_EQ(table.languages.size(), 5u);
  EXPECT_EQ(table.languages[1].name, "ENGL");
  EXPECT_EQ(table.languages[1].texts, expected[0].texts);
  for (std::size_t i : {0u, 2u, 3u, 4u}) EXPECT_EQ(table.languages[i].texts, expected[i].texts);
}

// The load reparses the table from the image. An edit made only in the table, here in language 4,
// is therefore lost, even though that language was not the one loaded.
TEST_F(LanguageFiles, LoadingDropsEditsNotYetInTheImage) {
  ASSERT_TRUE(SaveLanguageFile(image, table, 2, dir.File("magy.kxl")));
  table.languages[4].texts[0] = "never written";
  ASSERT_TRUE(LoadLanguageFile(image, table, 2, dir.File("magy.kxl")));
  EXPECT_NE(table.languages[4].texts[0], "never written");
}

TEST_F(LanguageFiles, PackRoundTripAndAPackOfAnotherLength) {
  const Bytes before = testing::ImageBytes(image);
  const std::string pack = dir.File("pack.kxl");
  ASSERT_TRUE(SaveLanguagePack(image, table, pack));
  // A pack is the text section's bytes exactly as the image holds them.
  EXPECT_EQ(testing::ReadAll(pack), testing::SectionBytes(image, kTextSection));
  ASSERT_TRUE(LoadLanguagePack(image, table, pack));
  EXPECT_EQ(testing::ImageBytes(image), before);

  // Dropping the last language and saving gives a four-language pack. Loading the first pack
  // afterwards brings five languages back, so a load takes its count from the file and not from
  // the table.
  table.languages.pop_back();
  ASSERT_TRUE(SaveLanguagePack(image, table, dir.File("four.kxl")));
  ASSERT_TRUE(LoadLanguagePack(image, table, pack));
  EXPECT_EQ(table.languages.size(), 5u);
  ASSERT_TRUE(LoadLanguagePack(image, table, dir.File("four.kxl")));
  EXPECT_EQ(table.languages.size(), 4u);
  // The section's length follows the length of the pack just loaded.
  EXPECT_EQ(image.sectionLength[kTextSection], std::ssize(testing::ReadAll(dir.File("four.kxl"))));
}

TEST_F(LanguageFiles, SaveAllWritesOneFilePerLanguageBesideTheChosenBase) {
  // The base's name loses everything from its first dot on. The result lists the written files in
  // the table's order.
  auto written = SaveAllLanguages(image, table, dir.File("all.whatever.kxl"));
  ASSERT_TRUE(written) << written.message();
  const std::vector<std::string> expected = {dir.File("all_ENGL.kxl"), dir.File("all_DEUT.kxl"),
                                             dir.File("all_MAGY.kxl"), dir.File("all_TURK.kxl"),
                                             dir.File("all_CHIN.kxl")};
  EXPECT_EQ(written.value(), expected);
  ASSERT_TRUE(SaveLanguageFile(image, table, 3, dir.File("turk.kxl")));
  // A file written by Save All is byte for byte the one a single save writes.
  EXPECT_EQ(testing::ReadAll(dir.File("all_TURK.kxl")), testing::ReadAll(dir.File("turk.kxl")));
}

// Ten failing commands, each run after an edit made only in the table. A failure must give a
// message and must leave that edit, the image bytes and the language count alone.
TEST_F(LanguageFiles, FailuresChangeNothing) {
  // The header names ID 1 and a length of 99, yet the file holds only 12 bytes.
  testing::WriteAll(dir.File("junk.kxl"), Bytes{0, 0, 0, 1, 0, 0, 0, 99, 'J', 'U', 'N', 'K'});
  testing::WriteAll(dir.File("tiny.kxl"), Bytes(35, 0));
  const std::string missing = dir.File("missing.kxl");
  const std::string unwritable = dir.File("no-such-folder/out.kxl");

  table.languages[0].texts[0] = "edited in the table only";
  const auto languages = table.languages;
  const Bytes before = testing::ImageBytes(image);
  struct Case {
    std::string what;
    std::function<Status()> run;
  };
  // Index 5 lies one past the five languages and index 7 lies further still. The folder for
  // unwritable is never created, so every write into it fails.
  const Case cases[] = {
      {"load a missing file", [&] { return LoadLanguageFile(image, table, 0, missing); }},
      {"load a block that breaks the chain", [&] { return LoadLanguageFile(image, table, 0, dir.File("junk.kxl")); }},
      {"load a language the image does not hold", [&] { return LoadLanguageFile(image, table, 5, dir.File("junk.kxl")); }},
      {"save into a missing folder", [&] { return SaveLanguageFile(image, table, 0, unwritable); }},
      {"save a language that does not exist", [&] { return SaveLanguageFile(image, table, 7, dir.File("x.kxl")); }},
      {"save a pack into a missing folder", [&] { return SaveLanguagePack(image, table, unwritable); }},
      {"load a missing pack", [&] { return LoadLanguagePack(image, table, missing); }},
      {"load a pack too short for a section", [&] { return LoadLanguagePack(image, table, dir.File("tiny.kxl")); }},
      {"load a pack whose chain is damaged", [&] { return LoadLanguagePack(image, table, dir.File("junk.kxl")); }},
      {"save all into a missing folder", [&] { return Status(SaveAllLanguages(image, table, unwritable).ok()
                                                                  ? Status::Ok()
                                                                  : Status(Error{ErrorCode::FileWrite, "x"})); }},
  };
  // The same four checks run after every case, so any case that touched the image or the table
  // shows up under its own trace.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Status status = c.run();
    EXPECT_FALSE(status);
    EXPECT_FALSE(status.message().empty());
    EXPECT_EQ(testing::ImageBytes(image), before);
    ASSERT_EQ(table.languages.size(), languages.size());
    EXPECT_EQ(table.languages[0].texts, languages[0].texts);
  }
  // The save of language 7 must fail before any file is made.
  EXPECT_FALSE(std::filesystem::exists(dir.File("x.kxl")));
}

}  // namespace
}  // namespace kestrix
