/*
 * Exercises the font file and character picture paths end to end. EncodeFontFile turns a font
 * table into bytes, MatchingFontBlocks lists which of its blocks fit which sets of a target table,
 * and LoadFontBlocks copies the chosen blocks' characters in, so each load test calls the three in
 * that order. Damaged files are built by cutting the bytes or patching little-endian words at
 * known offsets. The layout is a 12-byte version-1 header holding magic, total length and block
 * count, then blocks whose 30-byte head keeps the block length at 24 and a 16-bit record count at
 * 28. The character picture tests save and load a 1-bit picture with its .ids companion, and drive
 * PaintCharacters directly with hand-made rows.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "bitmaps/Bmp1.h"
#include "core/FlashFile.h"
#include "core/TempDir.h"
#include "fonts/FontFiles.h"
#include "fonts/FontFixture.h"

namespace kestrix {
namespace {

using testing::FindChar;
using testing::FontDemoImage;
using testing::FontImage;
using testing::Glyphs;
using testing::TempDir;

// Stores value as four little-endian bytes at at to at + 3, the order the font file uses for its
// words; the vector must already hold those bytes, since nothing here grows it.
void PutLE32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) bytes[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(value >> (8 * k));
}

TEST(FontFile, SaveThenLoadIntoTheSameImageChangesNothing) {
  FontImage image = FontDemoImage();
  const auto file = EncodeFontFile(image.fonts);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), std::string("KXF\1"));
  // The header's length word counts the whole file, header included.
  EXPECT_EQ(file[4] | file[5] << 8 | file[6] << 16 | file[7] << 24, static_cast<int>(file.size()));
  const auto glyphs = Glyphs(image);
  // Blanking every glyph after encoding means only a load that writes the characters back can make
  // the final comparison pass.
  for (FontSet& set : image.fonts.sets) {
    for (FontChar& ch : set.chars) std::fill(ch.rows.begin(), ch.rows.end(), std::uint16_t{0});
  }
  auto blocks = MatchingFontBlocks(file, image.fonts);
  ASSERT_TRUE(blocks) << blocks.message();
  ASSERT_EQ(blocks.value().size(), image.fonts.sets.size());
  // The block text takes the set title's form, size name and weight name joined by a slash.
  EXPECT_EQ(blocks.value()[1].text, "Normal/Normal");
  ASSERT_TRUE(LoadFontBlocks(file, blocks.value(), image.fonts));
  EXPECT_EQ(Glyphs(image), glyphs);
}

TEST(FontFile, LoadsIntoTheSetWithTheSameNamesOfAnotherImage) {
  FontImage from = FontDemoImage("3310");
  FontImage into = FontDemoImage("5110");  // one set fewer: no "Normal/Bold"
  FontChar* a = FindChar(from, 3, 'A');
  ASSERT_EQ(from.fonts.sets[3].Title(), "Large/Normal");
  // Set 3 of the source is "Large/Normal"; the target lacks "Normal/Bold", so that title sits at
  // index 2 there, and the match must go by title and not by index.
  a->xSize = 11;
  a->rows.assign(a->rows.size(), 0x0505);
  FindChar(from, 0, 'B')->ySize = 3;  // Y size differs: the record is skipped
  FindChar(from, 0, 'B')->rows = {1, 2, 3};
  const auto file = EncodeFontFile(from.fonts);
  auto blocks = MatchingFontBlocks(file, into.fonts);
  ASSERT_TRUE(blocks);
  ASSERT_EQ(blocks.value().size(), 3u);
  // The third matched block maps into target set 2, not into set 3 as its source index would.
  EXPECT_EQ(blocks.value()[2].targetSet, 2u);
  // Copied before the load, so the skipped "B" record can be shown to leave the target's rows as
  // they were.
  const FontChar oldB = *FindChar(into, 0, 'B');
  ASSERT_TRUE(LoadFontBlocks(file, blocks.value(), into.fonts));
  EXPECT_EQ(FindChar(into, 2, 'A')->xSize, 11);
  EXPECT_EQ(FindChar(into, 2, 'A')->rows, a->rows);
  EXPECT_EQ(FindChar(into, 0, 'B')->rows, oldB.rows);
  // The loaded X size of 11 must still be one the section rebuild accepts.
  ASSERT_TRUE(RebuildFonts(into, into.fonts));
}

TEST(FontFile, WalksHeadersToVersionOneAndRefusesDamage) {
  const FontImage image = FontDemoImage();
  const auto plain = EncodeFontFile(image.fonts);
  // A header of version 2 with its own 20 bytes in front.
  std::vector<std::uint8_t> prefixed{'K', 'X', 'F', 2, 20, 0, 0, 0};
  // Pads the version-2 header to its declared 20 bytes with filler; the walker has to step by that
  // length to reach the plain file behind it.
  prefixed.resize(20, 0xEE);
  prefixed.insert(prefixed.end(), plain.begin(), plain.end());
  auto walked = MatchingFontBlocks(prefixed, image.fonts);
  ASSERT_TRUE(walked) << walked.message();
  EXPECT_EQ(walked.value().size(), image.fonts.sets.size());
  // 20 bytes of the outer header plus the 12-byte version-1 header put the first block at 32.
  EXPECT_EQ(walked.value()[0].position, 32);

  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
  };
  auto zeroLength = prefixed;
  // A length of 0 in the outer header cannot step past it, and must be refused.
  PutLE32(zeroLength, 4, 0);
  auto noVersionOne = prefixed;
  // Byte 23 is the inner header's version byte (20 + 3), so no version-1 header remains.
  noVersionOne[23] = 3;
  auto badBlock = plain;
  // Offset 36 is the first block's length word (12 + 24); 5 is below the 30-byte head.
  PutLE32(badBlock, 12 + 24, 5);
  auto pastEnd = plain;
  // Offset 8 is the block count; 1000 blocks cannot fit in the file.
  PutLE32(pastEnd, 8, 1000);
  const Case cases[] = {
      {"empty file", {}},
      {"header of another version with length 0", zeroLength},
      {"no version-1 header", noVersionOne},
      {"block length below its head", badBlock},
      {"more blocks than the file holds", pastEnd},
  };
  for (const Case& c : cases) EXPECT_FALSE(MatchingFontBlocks(c.file, image.fonts)) << c.what;
}

// Which check refuses a damaged file decides the message; both stay as they are.
TEST(FontFile, EachDamageGetsItsOwnMessage) {
  const FontImage image = FontDemoImage();
  const auto plain = EncodeFontFile(image.fonts);
  const auto plainBlocks = MatchingFontBlocks(plain, image.fonts);
  ASSERT_TRUE(plainBlocks);
  const FontFileBlock last = plainBlocks.value().back();
  const auto lastAt = static_cast<std::size_t>(last.position);
  // Bytes from the last block to the file's end; the cases below treat this as that block's exact
  // length.
  const std::uint32_t lastLength = static_cast<std::uint32_t>(plain.size() - lastAt);
  // The record-past message names the offending block by its text.
  const std::string recordPast = "the font file has a character record past its block (" + last.text + ")";

  struct Case {
    const char* what;
    std::size_t at;  // the little-endian word changed, or SIZE_MAX for none
    std::uint32_t value;
    int bytes;
    std::size_t cutTo;  // the file's length
    const char* message;  // empty: loaded
  };
  const std::size_t all = plain.size();
  // Offsets: 8 is the block count, lastAt + 24 the last block's length and lastAt + 28 its 16-bit
  // record count. A cut at 11 stops inside the 12-byte header, one at lastAt + 29 leaves 29 bytes
  // of the 30-byte head. Raising the block count by one makes the reader look for a block past the
  // end, which fails like a cut head.
  const Case cases[] = {
      {"unchanged", SIZE_MAX, 0, 0, all, ""},
      {"cut inside the header", SIZE_MAX, 0, 0, 11, "the font file ends inside its header"},
      {"cut inside a block's head", SIZE_MAX, 0, 0, lastAt + 29, "the font file ends inside a font set block"},
      {"one block more than there are", 8, static_cast<std::uint32_t>(plainBlocks.value().size() + 1), 4, all,
       "the font file ends inside a font set block"},
      {"a block length one short of its head", lastAt + 24, 29, 4, all,
       "the font file has a font set block of a wrong length"},
      {"a block length one past the file", lastAt + 24, lastLength + 1, 4, all,
       "the font file has a font set block of a wrong length"},
      {"a block length that cuts its last record", lastAt + 24, lastLength - 1, 4, all, recordPast.c_str()},
      {"one record more than the block holds", lastAt + 28, 0, 2, all, recordPast.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh copy cut to cutTo; the cut cases patch nothing.
    std::vector<std::uint8_t> file(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(c.cutTo));
    if (c.bytes == 4) PutLE32(file, c.at, c.value);
    if (c.bytes == 2) {  // one more record than the block holds
      // Reads the little-endian count and writes count + 1 into the same two bytes; 0x00FF, for
      // one, becomes 0x0100 with the carry in the high byte.
      const std::uint32_t count = std::uint32_t{file[c.at]} | (std::uint32_t{file[c.at + 1]} << 8);
      file[c.at] = static_cast<std::uint8_t>(count + 1);
      file[c.at + 1] = static_cast<std::uint8_t>((count + 1) >> 8);
    }
    FontModel fonts = image.fonts;
    auto blocks = MatchingFontBlocks(file, fonts);
    // A matching failure is turned into the Status it carries, so both stages are compared by
    // message alone.
    const Status loaded = blocks ? LoadFontBlocks(file, blocks.value(), fonts) : Status(blocks.error());
    EXPECT_EQ(loaded.ok() ? "" : loaded.message(), c.message);
  }

  // A chosen block the file does not hold, or one for a set the image lacks.
  FontModel fonts = image.fonts;
  // Position -1, a target set index one past the last set, and a position only 29 bytes from the
  // end, too few for a 30-byte head: each is refused with the same message.
  for (const FontFileBlock& block : {FontFileBlock{last.text, -1, 0}, FontFileBlock{last.text, 0, fonts.sets.size()},
                                     FontFileBlock{last.text, static_cast<std::int64_t>(plain.size()) - 29, 0}}) {
    const FontFileBlock chosen[] = {block};
    EXPECT_EQ(LoadFontBlocks(plain, chosen, fonts).message(), "the font file does not hold the chosen block");
  }
  // A block shorter than its head loads when it claims no records.
  auto shortBlock = plain;
  // Length 12 and record count 0 for the last block, handed straight to LoadFontBlocks without
  // matching: it loads and changes no character.
  PutLE32(shortBlock, lastAt + 24, 12);
  shortBlock[lastAt + 28] = 0;
  shortBlock[lastAt + 29] = 0;
  const FontFileBlock shortChosen[] = {last};
  EXPECT_TRUE(LoadFontBlocks(shortBlock, shortChosen, fonts));
  EXPECT_EQ(fonts, image.fonts);
  // One record claimed in a 12-byte block gives the record-past message.
  shortBlock[lastAt + 28] = 1;
  EXPECT_EQ(LoadFontBlocks(shortBlock, shortChosen, fonts).message(), recordPast);
}

TEST(FontFile, ADamagedRecordChangesNothing) {
  FontImage image = FontDemoImage();
  auto file = EncodeFontFile(image.fonts);
  // 12 + 30 is where set 0's first record starts, behind the header and the first block's head;
  // its X size byte sits 2 bytes in.
  file[12 + 30 + 2] = 0;  // X size 0 for the first character of set 0
  // Marked after encoding, so any character the load did write would lose these rows; the load
  // must write nothing when one record is bad.
  for (FontSet& set : image.fonts.sets) set.chars[0].rows.assign(set.chars[0].rows.size(), 0x3);
  const auto glyphs = Glyphs(image);
  auto blocks = MatchingFontBlocks(file, image.fonts);
  ASSERT_TRUE(blocks);
  EXPECT_FALSE(LoadFontBlocks(file, blocks.value(), image.fonts));
  EXPECT_EQ(Glyphs(image), glyphs);
}

TEST(FontFile, OffersEveryMatchingBlockBeyondSixtyFour) {
  const FontImage image = FontDemoImage();
  FontModel many;
  // Seventy copies of set 0 share its title, so each block matches the target's set 0.
  for (int k = 0; k < 70; ++k) many.sets.push_back(image.fonts.sets[0]);
  const auto file = EncodeFontFile(many);
  auto blocks = MatchingFontBlocks(file, image.fonts);
  ASSERT_TRUE(blocks);
  EXPECT_EQ(blocks.value().size(), 70u);
}

TEST(FontFile, MissingFileIsAClearFailure) {
  TempDir dir;
  FontImage image = FontDemoImage();
  const Status status = LoadFontFile(dir.File("none.kxf"), image.fonts, {});
  ASSERT_FALSE(status);
  // The failure message must name the file that was not found.
  EXPECT_NE(status.message().find("none.kxf"), std::string::npos);
  EXPECT_FALSE(SaveFontFile(image.fonts, dir.File("no/such/folder/x.kxf")));
}

TEST(CharacterFiles, KindComesFromTheExactLowerCaseExtension) {
  // Only the last path component counts, and only a lowercase ".bmp" at its very end: "/x.bmp/a"
  // has it in a folder, and "a.bmp.kxf" ends in ".kxf".
  const std::pair<const char*, bool> cases[] = {
      {"a.bmp", true}, {"a.BMP", false}, {"a.kxf", false}, {"/x.y/a.bmp", true}, {"/x.bmp/a", false}, {"a.bmp.kxf", false}};
  for (const auto& [path, picture] : cases) EXPECT_EQ(IsCharacterPictureName(path), picture) << path;
}

// The Fonts dialog's type list, byte for byte, and the files a character
// picture comes with, from the format rows.
TEST(CharacterFiles, DialogListAndCompanionNamesComeFromTheFormats) {
  // Each format adds its description and pattern; an "All files" entry and a closing double bar
  // end the list.
  EXPECT_EQ(FileFilterList({&kFontFileFormat, &kBmpFileFormat}),
            "Kestrix files (*.kxf)|*.kxf|BMP files (*.bmp)|*.bmp|All files (*.*)|*.*||");
  // The extension is appended to a base lying in a dotted folder, leaving the folder as it is.
  EXPECT_EQ(kCharacterIdsFormat.FileName("/x.y/chars"), "/x.y/chars.ids");
  EXPECT_EQ(kBmpFileFormat.FileName("/x.y/chars"), "/x.y/chars.bmp");
}

TEST(CharacterFiles, IdsLinesAreFourHexDigitsAndCrLf) {
  const std::uint16_t ids[] = {0x20, 0xABCD};
  const auto bytes = EncodeIds(ids);
  // Uppercase hex, zero-padded to four digits, each line ending in CR LF.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0020\r\nABCD\r\n");
  const std::string text = "0041\r\nzz12\r\n0042\r\n00";
  const std::vector<std::uint8_t> file(text.begin(), text.end());
  // A line that is not hex decodes to -1, so the later ids keep their places; the unfinished "00"
  // without a line end yields no entry.
  EXPECT_EQ(DecodeIds(file), (std::vector<std::int64_t>{0x41, -1, 0x42}));
}

TEST(CharacterFiles, PictureRoundTripsAndTheBaseNameStaysInTheChosenFolder) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "my.fonts");
  FontImage image = FontDemoImage();
  FontSet& set = image.fonts.sets[0];
  const std::vector<std::size_t> chosen{33, 34, 35};  // 'A' 'B' 'C'
  const std::string chosenPath = (dir.path() / "my.fonts" / "small.bmp").string();
  ASSERT_TRUE(SaveCharacterPicture(set, chosen, chosenPath));
  // A "." in the folder name does not cut the base: the files land beside
  // the chosen one.
  const std::string base = (dir.path() / "my.fonts" / "small").string();
  // Had the base been cut at the first dot of the whole path, the companion would land one folder
  // up as "my.ids".
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "my.ids"));
  EXPECT_TRUE(std::filesystem::exists(base + ".ids"));
  ASSERT_TRUE(std::filesystem::exists(base + ".bmp"));
  auto picture = ReadBmp1(base + ".bmp");
  ASSERT_TRUE(picture);
  // The picture lays the chosen characters side by side, so its width is their X sizes summed and
  // its height their Y size of 7.
  EXPECT_EQ(picture.value().width, set.chars[33].xSize + set.chars[34].xSize + set.chars[35].xSize);
  EXPECT_EQ(picture.value().height, 7);

  FontImage cleared = FontDemoImage();
  for (FontChar& ch : cleared.fonts.sets[0].chars) std::fill(ch.rows.begin(), ch.rows.end(), std::uint16_t{0});
  // A copy under another name, so loading must find its companion from the picture's path.
  std::filesystem::copy_file(base + ".bmp", base + ".pic.bmp");
  // Loading reads base + ".ids" beside the chosen picture.
  ASSERT_TRUE(LoadCharacterPicture(cleared.fonts.sets[0], base + ".pic.bmp"));
  for (std::size_t k : chosen) EXPECT_EQ(cleared.fonts.sets[0].chars[k].rows, set.chars[k].rows) << k;
  // Character 36 was not in the picture, so it stays blank.
  EXPECT_EQ(cleared.fonts.sets[0].chars[36].rows, std::vector<std::uint16_t>(7, 0));

  // No other.ids exists beside this name, so the load must fail on the companion.
  const Status missing = LoadCharacterPicture(set, dir.File("other.bmp"));
  ASSERT_FALSE(missing);
  // The fixed words, then the reason, which names the file.
  EXPECT_EQ(missing.message().rfind(".ids file isn't exist: cannot open ", 0), 0u) << missing.message();
  EXPECT_NE(missing.message().find("other.ids"), std::string::npos) << missing.message();
}

TEST(CharacterFiles, AnEmptySelectionWritesAnEmptyIdsFileAndAnEmptyPicture) {
  TempDir dir;
  FontImage image = FontDemoImage();
  ASSERT_TRUE(SaveCharacterPicture(image.fonts.sets[0], {}, dir.File("none.bmp")));
  EXPECT_EQ(std::filesystem::file_size(dir.File("none.ids")), 0u);
  const auto picture = testing::ReadAll(dir.File("none.bmp"));
  ASSERT_GE(picture.size(), 26u);
  // Offsets 18 and 22 of a BMP file hold the info header's width and height; their low bytes must
  // both be zero.
  EXPECT_EQ(picture[18] | picture[22], 0);
}

TEST(CharacterFiles, AMissingIdShiftsTheFollowingCharactersAndDarkPixelsStay) {
  FontSet set;
  for (int id : {1, 2}) {
    FontChar ch;
    ch.id = static_cast<std::uint16_t>(id);
    ch.xSize = 2;
    ch.ySize = 1;
    ch.rows = {0};
    set.chars.push_back(ch);
  }
  set.chars[1].rows = {0x2};  // already dark at column 1
  // Picture 1 x 6: columns 0 1 | 2 3 | 4 5 with only column 3 dark.
  const std::vector<std::uint8_t> rows{0x10, 0, 0, 0};
  // ID 9 is missing: the character 2 reads columns 2 and 3.
  const std::int64_t ids[] = {1, 9, 2};
  // Width 6, height 1, the row taking 4 bytes; 0x10 is column 3 when column 0 is the top bit.
  PaintCharacters(set, ids, 6, 1, rows);
  // Character 1 reads columns 0 and 1, both clear.
  EXPECT_EQ(set.chars[0].rows[0], 0);
  // Column 3 lands on character 2's column 1, bit 0x2.
  EXPECT_EQ(set.chars[1].rows[0], 0x2);
  const std::int64_t shifted[] = {9, 2};
  // Now character 2 takes the clear columns 0 and 1, yet its dark column 1 stays: painting only
  // adds dark pixels.
  PaintCharacters(set, shifted, 6, 1, rows);
  EXPECT_EQ(set.chars[1].rows[0], 0x2);
  const std::int64_t outside[] = {1, 1, 1, 2};  // columns 6 and 7 lie outside: clear
  set.chars[1].rows = {0};
  // Character 1 is painted from columns 0-1, 2-3 and 4-5 in turn and keeps column 3's pixel as
  // 0x2; character 2 then falls on columns 6 and 7.
  PaintCharacters(set, outside, 6, 1, rows);
  EXPECT_EQ(set.chars[0].rows[0], 0x2);
  EXPECT_EQ(set.chars[1].rows[0], 0);
}

}  // namespace
}  // namespace kestrix
