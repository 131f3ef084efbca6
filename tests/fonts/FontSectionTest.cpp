/*
 * Checks the font section of flash images. ParseFonts reads a FontModel from the bytes and
 * RebuildFonts writes a model back, so most tests parse a demo image, change the model or spoil
 * bytes at offsets found through Record and StripTable, then rebuild and parse again to compare
 * glyphs or whole images. Refusals are held to three things: Reparse leaves an empty table, the
 * error carries its exact message and offset, and a rebuild that cannot fit leaves every byte,
 * section offset and section length as it was. The lower helpers, SetBits and GetBits, the strip
 * page routines and DeriveStripOrder, are checked against plain bit-by-bit or hand-worked results.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/ByteOrder.h"
#include "core/ModelCases.h"
#include "core/PhoneModel.h"
#include "fonts/FontFixture.h"
#include "fonts/FontLayout.h"
#include "fonts/PositionalFontReader.h"

namespace kestrix {
namespace {

using testing::Bytes;
using testing::FindChar;
using testing::FontDemoImage;
using testing::FontImage;
using testing::Glyphs;
using testing::Reparse;

// Byte offset of a set's record: the records start kFontRecordsOffset into the section, one
// kFontRecordSize apart.
std::int32_t Record(const FlashImage& image, std::size_t set) {
  return image.sectionOffset[kFontSection] + kFontRecordsOffset + kFontRecordSize * static_cast<std::int32_t>(set);
}

// Start of the strip table, found by stepping back one entry per strip from the first picture; it
// holds only while the table ends where the first picture begins, as in the demo.
std::int32_t StripTable(const FontImage& image) {
  return image.fonts.strips.front().dataPosition - kFontStripEntrySize * static_cast<std::int32_t>(image.fonts.strips.size());
}

TEST(SetBits, PutsTheValueIntoItsFieldOnly) {
  struct Case {
    std::uint32_t word, value;
    unsigned low, high;
    std::uint32_t expected;
  };
  // low and high are inclusive bit numbers. A value wider than its field is cut: 0x7F into bits 5
  // to 9 keeps 0x1F, giving 0x3E0.
  const Case cases[] = {
      {0x00000000, 0x3FFFF, 14, 31, 0xFFFFC000},
      {0xFFFFFFFF, 0, 10, 13, 0xFFFFC3FF},
      {0x00000000, 0x7F, 5, 9, 0x000003E0},  // cut to 5 bits
      {0x12345678, 0x15, 0, 4, 0x12345675},
      {0xAAAAAAAA, 0x12345678, 0, 31, 0x12345678},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetBits(c.word, c.value, c.low, c.high), c.expected) << c.low << "-" << c.high;
    // The mask for a full 32-bit field is spelled out, since shifting 1u by 32 would be undefined.
    EXPECT_EQ(GetBits(SetBits(c.word, c.value, c.low, c.high), c.low, c.high),
              c.value & ((c.high - c.low == 31) ? 0xFFFFFFFFu : ((1u << (c.high - c.low + 1)) - 1)));
  }
}

class FontsOfEveryModel : public ::testing::TestWithParam<PhoneModelEntry> {};

TEST_P(FontsOfEveryModel, ParseThenRebuildGivesBackTheSameBytes) {
  FontImage image = FontDemoImage(std::string(GetParam().model));
  ASSERT_GE(image.fonts.sets.size(), 3u);
  EXPECT_GE(image.fonts.strips.size(), 8u);
  const auto before = Bytes(image);
  // Rebuilding an unchanged model must reproduce the image byte for byte.
  ASSERT_TRUE(RebuildFonts(image, image.fonts));
  EXPECT_EQ(Bytes(image), before);
  // The model now describes the rewritten section exactly as a parse would.
  const auto glyphs = Glyphs(image);
  ASSERT_TRUE(Reparse(image));
  EXPECT_EQ(Glyphs(image), glyphs);
}

TEST_P(FontsOfEveryModel, TheDemoIsBuiltLikeAPhonesOwnSection) {
  const FontImage image = FontDemoImage(std::string(GetParam().model));
  const auto bytes = image.data();
  const auto section = static_cast<std::size_t>(image.sectionOffset[kFontSection]);
  EXPECT_EQ(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(section + 8), bytes.begin() + static_cast<std::ptrdiff_t>(section + 17)),
            "FONTfconv");
  // The gap: 8 bytes for each step of byte 13 of every record, from 1.
  std::int32_t steps = 0;
  // Each record adds byte 13 plus 1 steps, so values 0 to 3 over four sets give 10 steps, or 80
  // bytes.
  for (std::size_t s = 0; s < image.fonts.sets.size(); ++s) steps += bytes[static_cast<std::size_t>(Record(image, s) + 13)] + 1;
  EXPECT_EQ(image.fonts.gap, 8 * steps);
  // A strip for every X size from the smallest to the largest.
  std::vector<int> widths;
  for (const FontStrip& strip : image.fonts.strips) widths.push_back(strip.xSize);
  ASSERT_FALSE(widths.empty());
  // X sizes rise by exactly one from strip to strip, with no gap.
  for (std::size_t i = 0; i < widths.size(); ++i) EXPECT_EQ(widths[i], widths.front() + static_cast<int>(i)) << i;
}

INSTANTIATE_TEST_SUITE_P(AllModels, FontsOfEveryModel, testing::EveryModel(), testing::ModelCaseName());

TEST(ParseFonts, ReadsNamesAndCharactersOfTheDemo) {
  FontImage image = FontDemoImage();
  EXPECT_EQ(image.fonts.sets[0].Title(), "Small/Normal");
  EXPECT_EQ(image.fonts.sets[0].rangeTag, 3);
  EXPECT_EQ(image.fonts.minXSize, 3);
  EXPECT_EQ(image.fonts.maxXSize, 12);
  EXPECT_EQ(image.fonts.gap, 80);  // 8 * (1 + 2 + 3 + 4): byte 13 of the records is 0 to 3
  const FontChar* a = FindChar(image, 0, 'A');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->xSize, 5);
  EXPECT_EQ(a->ySize, 7);
  // '@' lies in none of set 0's ranges, so FindChar gives nullptr.
  EXPECT_EQ(FindChar(image, 0, '@'), nullptr);
}

TEST(ParseFonts, LeavesZeroBytesOutOfNames) {
  FontImage image = FontDemoImage();
  const auto record = static_cast<std::size_t>(Record(image, 1));
  // Zero bytes scattered through the 11-byte size name at record + 24 and the 6-byte weight name
  // at record + 35 are dropped, not taken as the end of the name.
  const std::uint8_t size[11] = {0, 'N', 'o', 0, 'r', 'm', 0, 'a', 'l', 0, 0};
  std::copy(std::begin(size), std::end(size), image.data().begin() + static_cast<std::ptrdiff_t>(record + 24));
  const std::uint8_t weight[6] = {'B', 0, 'o', 'l', 'd', 0};
  std::copy(std::begin(weight), std::end(weight), image.data().begin() + static_cast<std::ptrdiff_t>(record + 35));
  ASSERT_TRUE(Reparse(image));
  EXPECT_EQ(image.fonts.sets[1].sizeName, "Normal");
  EXPECT_EQ(image.fonts.sets[1].weightName, "Bold");
}

TEST(ParseFonts, AnEmptyRangeGivesNoCharacters) {
  FontImage image = FontDemoImage();
  const auto glyphs = Glyphs(image);
  // An entry with first > last in front of set 0's table.
  std::uint8_t entry[8] = {};
  // First and last are big-endian; first 0x0050 above last 0x0040 makes a range that covers no id.
  WriteBE16(entry, 0x0050);
  WriteBE16(entry + 2, 0x0040);
  WriteBE32(entry + 4, 0xFFFFFFE3);
  ASSERT_TRUE(image.ReplaceRange(entry, image.fonts.sets[0].rangeTablePosition, 0, 8));
  auto* record = &image.data()[static_cast<std::size_t>(Record(image, 0))];
  // Record + 14 holds the range count less one; raising it takes in the new entry.
  WriteBE16(record + 14, ReadBE16(record + 14) + 1u);
  // The later sets' range tables moved 8 bytes on, so their pointers at record + 8 follow.
  for (std::size_t s = 1; s < image.fonts.sets.size(); ++s) {
    auto* later = &image.data()[static_cast<std::size_t>(Record(image, s))];
    WriteBE32(later + 8, ReadBE32(later + 8) + 8);
  }
  ASSERT_TRUE(Reparse(image));
  // The empty range adds no character, so the glyphs match the demo's.
  EXPECT_EQ(Glyphs(image), glyphs);
}

TEST(ParseFonts, RefusesSectionsItCannotRead) {
  struct Case {
    const char* what;
    void (*spoil)(FontImage&);
  };
  const Case cases[] = {
      {"no strip table before the PPM's end",
       [](FontImage& image) {
         const auto table = image.fonts.strips.front().dataPosition - kFontStripEntrySize * static_cast<std::int32_t>(image.fonts.strips.size());
         image.data()[static_cast<std::size_t>(table + 5)] = 2;
       }},
      {"a set without characters",
       [](FontImage& image) {
         auto* record = &image.data()[static_cast<std::size_t>(Record(image, 1))];
         auto* table = &image.data()[static_cast<std::size_t>(image.fonts.sets[1].rangeTablePosition)];
         // Count 0 leaves a single range, and first 0x0100 above last 0x00FF empties it, so set 1
         // has no character.
         WriteBE16(record + 14, 0);
         WriteBE16(table, 0x0100);
         WriteBE16(table + 2, 0x00FF);
       }},
      {"no font sets", [](FontImage& image) { WriteBE32(&image.data()[static_cast<std::size_t>(image.sectionOffset[2] + 36)], 0); }},
      {"range table outside the PPM",
       [](FontImage& image) { WriteBE32(&image.data()[static_cast<std::size_t>(Record(image, 0) + 8)], 0x7FFFFFF0); }},
      {"strip picture outside the PPM",
       [](FontImage& image) {
         const auto table = image.fonts.strips.front().dataPosition - kFontStripEntrySize * static_cast<std::int32_t>(image.fonts.strips.size());
         WriteBE32(&image.data()[static_cast<std::size_t>(table + 8)], 0x00FFFFFF);
       }},
      {"strip of X size 0",
       [](FontImage& image) {
         const auto table = image.fonts.strips.front().dataPosition - kFontStripEntrySize * static_cast<std::int32_t>(image.fonts.strips.size());
         image.data()[static_cast<std::size_t>(table + 7)] = 0;
       }},
      // Found by fuzzing: the rebuild wrote set 1's ranges over bytes that
      // were not its table.
      {"range tables not back to back",
       [](FontImage& image) {
         auto* record = &image.data()[static_cast<std::size_t>(Record(image, 1) + 8)];
         // Set 1's table no longer starts where set 0's ends.
         WriteBE32(record, ReadBE32(record) + 8);
       }},
      {"a picture starting inside the strip table",
       [](FontImage& image) {
         const auto table = image.fonts.strips.front().dataPosition - kFontStripEntrySize * static_cast<std::int32_t>(image.fonts.strips.size());
         auto* position = &image.data()[static_cast<std::size_t>(table)];
         // A position 4 lower puts the first picture inside the table.
         WriteBE32(position, ReadBE32(position) - 4);
       }},
      {"pictures out of table order",
       [](FontImage& image) {
         const auto table = image.fonts.strips.front().dataPosition - kFontStripEntrySize * static_cast<std::int32_t>(image.fonts.strips.size());
         // Strip 1's picture at strip 0's.
         WriteBE32(&image.data()[static_cast<std::size_t>(table + kFontStripEntrySize)],
                   ReadBE32(&image.data()[static_cast<std::size_t>(table)]) - kFontStripEntrySize);
       }},
  };
  // Each case spoils a fresh demo; Reparse must fail and leave the empty table it sets on failure.
  for (const Case& c : cases) {
    FontImage image = FontDemoImage();
    c.spoil(image);
    EXPECT_FALSE(Reparse(image)) << c.what;
    EXPECT_TRUE(image.fonts.sets.empty()) << c.what;
  }
}

// A refusal says why, as the main window and `info` show it, and points at
// the bytes at fault where one place is.
TEST(ParseFonts, SaysWhyAndWhere) {
  struct Case {
    const char* why;
    std::int32_t (*spoil)(FontImage&);  // the offset the error must name, -1 for none
  };
  const Case cases[] = {
      {"no PPM area was found",
       [](FontImage& image) {
         // With no PPM area the error points at no offset.
         image.ppmOffset = -1;
         return std::int32_t{-1};
       }},
      {"the font section has no font sets",
       [](FontImage& image) {
         const std::int32_t at = image.sectionOffset[kFontSection] + kFontSetCountOffset;
         WriteBE32(&image.data()[static_cast<std::size_t>(at)], 0);
         return at;
       }},
      {"the font section lies outside the PPM",
       [](FontImage& image) {
         // Puts the records one byte past the PPM's end.
         image.sectionOffset[kFontSection] = image.PpmEnd() - kFontRecordsOffset + 1;
         return image.sectionOffset[kFontSection];
       }},
      {"the font section's 257 font sets do not fit the PPM",
       [](FontImage& image) {
         const std::int32_t at = image.sectionOffset[kFontSection] + kFontSetCountOffset;
         // The offset named is the count word's own.
         WriteBE32(&image.data()[static_cast<std::size_t>(at)], 257);
         return at;
       }},
      {"the range table of font set 1 does not follow the one before it, so it cannot be rewritten safely",
       [](FontImage& image) {
         const std::int32_t at = Record(image, 1) + 8;
         auto* word = &image.data()[static_cast<std::size_t>(at)];
         WriteBE32(word, ReadBE32(word) + 8);
         return at;
       }},
      {"the range table of font set 0 lies outside the PPM",
       [](FontImage& image) {
         const std::int32_t at = Record(image, 0) + 8;
         WriteBE32(&image.data()[static_cast<std::size_t>(at)], 0x7FFFFFF0);
         return at;
       }},
      {"font set 1 has no characters",
       [](FontImage& image) {
         WriteBE16(&image.data()[static_cast<std::size_t>(Record(image, 1) + 14)], 0);
         const std::int32_t at = image.fonts.sets[1].rangeTablePosition;
         WriteBE16(&image.data()[static_cast<std::size_t>(at)], 0x0100);
         WriteBE16(&image.data()[static_cast<std::size_t>(at + 2)], 0x00FF);
         return at;
       }},
      {"no strip table was found behind the range tables in the PPM",
       [](FontImage& image) {
         // No blank group behind the range tables, so nothing can start a strip table.
         const FontSet& last = image.fonts.sets.back();
         // End of the last range table: its position plus one entry per range, the count being
         // held less one.
         const std::int32_t from = last.rangeTablePosition + kFontRangeEntrySize * (last.rangeCountMinus1 + 1);
         std::fill(image.data().begin() + from, image.data().begin() + image.PpmEnd(), std::uint8_t{0x11});
         return std::int32_t{-1};
       }},
      {"the picture of strip 1 is damaged or lies where it cannot be rewritten safely",
       [](FontImage& image) {
         const std::int32_t at = StripTable(image) + kFontStripEntrySize;
         // As in the "strip of X size 0" case, byte 7 of an entry is the strip's X size.
         image.data()[static_cast<std::size_t>(at + 7)] = 0;
         return at;
       }},
  };
  for (const Case& c : cases) {
    FontImage image = FontDemoImage();
    const std::int32_t offset = c.spoil(image);
    const Result<FontModel> parsed = ParseFonts(image);
    ASSERT_FALSE(parsed) << c.why;
    // Every refusal here shares ErrorCode::NoTable; only the message and the offset tell them
    // apart.
    EXPECT_EQ(parsed.error().code, ErrorCode::NoTable) << c.why;
    EXPECT_EQ(parsed.message(), c.why);
    EXPECT_EQ(parsed.error().offset, offset) << c.why;
  }
}

TEST(RebuildFonts, ReplacesBytesBetweenTheStripTableAndThePictures) {
  FontImage image = FontDemoImage();
  const auto demo = Bytes(image);
  const auto glyphs = Glyphs(image);
  const auto strips = static_cast<std::int32_t>(image.fonts.strips.size());
  const std::int32_t table = image.fonts.strips.front().dataPosition - kFontStripEntrySize * strips;
  const std::uint8_t filler[4] = {0xA5, 0xA5, 0xA5, 0xA5};
  // Four filler bytes go between the strip table and the pictures; each picture position then
  // grows by 4 to keep pointing at its picture.
  ASSERT_TRUE(image.ReplaceRange(filler, table + kFontStripEntrySize * strips, 0, 4));
  for (std::int32_t k = 0; k < strips; ++k) {
    auto* position = &image.data()[static_cast<std::size_t>(table + kFontStripEntrySize * k)];
    WriteBE32(position, ReadBE32(position) + 4);
  }
  ASSERT_TRUE(Reparse(image));
  ASSERT_EQ(Glyphs(image), glyphs);
  ASSERT_TRUE(RebuildFonts(image, image.fonts));
  // The rebuild drops the filler and gives back the demo exactly.
  EXPECT_EQ(Bytes(image), demo);
}

TEST(RebuildFonts, NewAndVanishingXSizesAddAndRemoveStrips) {
  FontImage image = FontDemoImage();
  const auto strips = image.fonts.strips.size();

  ASSERT_EQ(image.fonts.strips.back().xSize, 12);
  FindChar(image, 0, 'B')->xSize = 16;  // no character had 13 to 16 before
  auto glyphs = Glyphs(image);
  ASSERT_TRUE(RebuildFonts(image, image.fonts));
  ASSERT_TRUE(Reparse(image));
  // 16 gets a strip, and so do 13 to 15, empty: strips go by position.
  EXPECT_EQ(image.fonts.strips.size(), strips + 4);
  for (std::size_t k = 0; k < image.fonts.strips.size(); ++k) {
    EXPECT_EQ(image.fonts.strips[k].xSize, image.fonts.strips.front().xSize + static_cast<int>(k)) << k;
    // Only the added strips 13 to 15 hold no rows; the last one, X size 16, holds 'B'.
    EXPECT_EQ(image.fonts.strips[k].rows == 0, k >= strips && k + 1 < image.fonts.strips.size()) << k;
  }
  EXPECT_EQ(Glyphs(image), glyphs);

  // Every character of X size 3 becomes 4: that strip goes, the later ones move down.
  for (FontSet& set : image.fonts.sets) {
    for (FontChar& ch : set.chars) {
      if (ch.xSize == 3) ch.xSize = 4;
    }
  }
  glyphs = Glyphs(image);
  ASSERT_TRUE(RebuildFonts(image, image.fonts));
  ASSERT_TRUE(Reparse(image));
  // Net gain 3: four strips added before, one for X size 3 removed now.
  EXPECT_EQ(image.fonts.strips.size(), strips + 3);
  EXPECT_EQ(image.fonts.strips.front().xSize, 4);
  EXPECT_EQ(image.fonts.minXSize, 4);
  EXPECT_EQ(Glyphs(image), glyphs);
}

TEST(RebuildFonts, RangesMergeAndSplitWithTheXSize) {
  FontImage image = FontDemoImage();
  const int ranges = image.fonts.sets[0].rangeCountMinus1 + 1;
  // 'i' (X size 3) stands between 'h' and 'j' (5): one range becomes three and back.
  FindChar(image, 0, 'i')->xSize = 5;
  ASSERT_TRUE(RebuildFonts(image, image.fonts));
  // 'h', 'i' and 'j' merge into one range, two fewer.
  EXPECT_EQ(image.fonts.sets[0].rangeCountMinus1 + 1, ranges - 2);
  // 'C' at 9 splits its range into three, giving the two back.
  FindChar(image, 0, 'C')->xSize = 9;
  ASSERT_TRUE(RebuildFonts(image, image.fonts));
  EXPECT_EQ(image.fonts.sets[0].rangeCountMinus1 + 1, ranges);
  const auto glyphs = Glyphs(image);
  ASSERT_TRUE(Reparse(image));
  EXPECT_EQ(Glyphs(image), glyphs);
}

TEST(RebuildFonts, ADifferentYSizeAlsoClosesARange) {
  FontImage image = FontDemoImage();
  FontChar* d = FindChar(image, 0, 'D');
  d->ySize = 9;
  // Nine rows for Y size 9, so rows stay matched to ySize.
  d->rows.assign(9, 0x11);
  const auto glyphs = Glyphs(image);
  ASSERT_TRUE(RebuildFonts(image, image.fonts));
  ASSERT_TRUE(Reparse(image));
  EXPECT_EQ(Glyphs(image), glyphs);
}

TEST(RebuildFonts, PixelsShareThePagesOfTheirNeighbours) {
  FontImage image = FontDemoImage();
  FontSet& set = image.fonts.sets[0];
  // Blanking the set leaves only the two pixels set below.
  for (FontChar& ch : set.chars) std::fill(ch.rows.begin(), ch.rows.end(), std::uint16_t{0});
  // The second character of X size 5 starts at row 7 (Y size 7): its row 0
  // is bit 7 of page 0, its row 1 bit 0 of page 1.
  FontChar* second = nullptr;
  int seen = 0;
  // The second character of X size 5 is found in set order.
  for (FontChar& ch : set.chars) {
    if (ch.xSize == 5 && ++seen == 2) second = &ch;
  }
  ASSERT_NE(second, nullptr);
  second->rows[0] = 0x0001;  // column 0
  second->rows[1] = 0x0010;  // column 4
  ASSERT_TRUE(RebuildFonts(image, image.fonts));
  ASSERT_EQ(second->startRow, 7);
  const FontStrip& strip = image.fonts.strips[second->stripIndex];
  ASSERT_EQ(strip.xSize, 5);
  const auto* pixels = &image.data()[static_cast<std::size_t>(strip.dataPosition)];
  // Pages are 8 rows deep with one byte per column: row 7 is bit 7 of page 0, column 0, so byte 0
  // is 0x80.
  EXPECT_EQ(pixels[0], 0x80);
  // Row 8 falls in page 1, which starts 5 bytes on for X size 5; column 4 gives byte 9, bit 0.
  EXPECT_EQ(pixels[5 + 4], 0x01);
  for (int k : {1, 2, 3, 4, 5, 6, 7, 8}) EXPECT_EQ(pixels[k], 0) << k;
}

TEST(RebuildFonts, BitsBeyondTheXSizeAreNotWritten) {
  FontImage image = FontDemoImage();
  FontChar* a = FindChar(image, 0, 'A');
  const auto rows = a->rows;
  // Bits 5 to 15 lie beyond 'A's X size of 5.
  for (auto& row : a->rows) row = static_cast<std::uint16_t>(row | 0xFFE0);
  ASSERT_TRUE(RebuildFonts(image, image.fonts));
  ASSERT_TRUE(Reparse(image));
  EXPECT_EQ(FindChar(image, 0, 'A')->rows, rows);
}

TEST(RebuildFonts, IsRefusedWholeWhenTheSectionDoesNotFit) {
  FontImage image = FontDemoImage();
  // The check block behind the PPM is kept, so only 4 bytes are free for growth.
  image.checkEnd = image.PpmEnd() + kCheckBlockSize + 4;  // 4 free bytes
  for (FontSet& set : image.fonts.sets) {
    // id % 16 + 1 scatters X sizes from 1 to 16, splitting ranges and adding strips far beyond 4
    // bytes.
    for (FontChar& ch : set.chars) ch.xSize = static_cast<std::uint8_t>(ch.id % 16 + 1);
  }
  const auto before = Bytes(image);
  const auto directory = image.sectionOffset;
  const Status status = RebuildFonts(image, image.fonts);
  ASSERT_FALSE(status);
  EXPECT_NE(status.message().find("not enough free space"), std::string::npos) << status.message();
  EXPECT_EQ(Bytes(image), before);
  EXPECT_EQ(image.sectionOffset, directory);
}

// A refusal after some of the section has already been written: the range
// tables fit, the strip table or the pictures do not. The bytes behind the
// PPM are not erased here, so a restore that only wrote 0xFF back would show.
TEST(RebuildFonts, IsUndoneExactlyWhenALaterStepDoesNotFit) {
  FontImage grown = FontDemoImage();
  FindChar(grown, 0, 'A')->xSize = 13;  // a new X size: a split range and a new strip
  const std::int32_t endBefore = grown.PpmEnd();
  ASSERT_TRUE(RebuildFonts(grown, grown.fonts));
  // The growth the change needs, measured on a copy with room to spare.
  const std::int32_t needed = grown.PpmEnd() - endBefore;
  ASSERT_GT(needed, 16);

  // 16 bytes: the two new range entries fit, the new strip entry does not.
  for (const std::int32_t free : {0, 8, 16, 24, needed - 1}) {
    FontImage image = FontDemoImage();
    FindChar(image, 0, 'A')->xSize = 13;
    image.checkEnd = image.PpmEnd() + kCheckBlockSize + free;
    // Fills the room with k * 7 cut to a byte, so a rollback that wrote any fixed value would
    // differ.
    for (std::int32_t k = image.PpmEnd(); k < image.checkEnd; ++k) {
      image.data()[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k * 7);
    }
    const auto before = Bytes(image);
    const auto directory = image.sectionOffset;
    const auto lengths = image.sectionLength;
    EXPECT_FALSE(RebuildFonts(image, image.fonts)) << free;
    EXPECT_EQ(Bytes(image), before) << free;
    EXPECT_EQ(image.sectionOffset, directory) << free;
    EXPECT_EQ(image.sectionLength, lengths) << free;
  }

  // Exactly the room the result needs is enough, though the range tables
  // and the strip table alone need more than that.
  FontImage image = FontDemoImage();
  FindChar(image, 0, 'A')->xSize = 13;
  // Room of exactly the measured growth.
  image.checkEnd = image.PpmEnd() + kCheckBlockSize + needed;
  ASSERT_TRUE(RebuildFonts(image, image.fonts));
  ASSERT_EQ(image.PpmEnd(), grown.PpmEnd());
  const auto tight = Bytes(image);
  const auto roomy = Bytes(grown);
  const auto from = static_cast<std::ptrdiff_t>(image.ppmOffset);
  const auto to = static_cast<std::ptrdiff_t>(image.PpmEnd());
  // The PPM bytes match the roomy rebuild, so fitting tightly changes no layout.
  EXPECT_TRUE(std::equal(tight.begin() + from, tight.begin() + to, roomy.begin() + from));
  ASSERT_TRUE(Reparse(image));
  EXPECT_EQ(Glyphs(image), Glyphs(grown));
}

TEST(RebuildFonts, RefusesModelsTheSectionCannotHold) {
  struct Case {
    const char* what;
    void (*spoil)(FontModel&);
  };
  const Case cases[] = {
      {"X size 0", [](FontModel& m) { m.sets[0].chars[0].xSize = 0; }},
      {"X size 17", [](FontModel& m) { m.sets[0].chars[0].xSize = 17; }},
      {"Y size 32", [](FontModel& m) { m.sets[0].chars[0].ySize = 32; }},
      {"set without characters", [](FontModel& m) { m.sets[1].chars.clear(); }},
      {"strip order with a repeat", [](FontModel& m) { m.stripOrder[1] = m.stripOrder[0]; }},
  };
  // Each spoiled model must be refused before any byte is written.
  for (const Case& c : cases) {
    FontImage image = FontDemoImage();
    const auto before = Bytes(image);
    c.spoil(image.fonts);
    EXPECT_FALSE(RebuildFonts(image, image.fonts)) << c.what;
    EXPECT_EQ(Bytes(image), before) << c.what;
  }
}

// The whole-row page code held against reading and writing one bit at a
// time, at the widths where a page's two words meet and with fewer bytes
// than columns (the end of a picture).
TEST(StripPage, RowsMoveInAndOutOfPagesAsBitByBit) {
  struct Case {
    std::size_t columns, bytes;
  };
  // Widths 8, 9, 15 and 16 meet the join of a page's two words; fewer bytes than columns stand for
  // a picture's end, and 0 bytes for none.
  const Case cases[] = {{1, 1}, {1, 24}, {7, 3}, {8, 8}, {8, 24}, {9, 9}, {9, 5}, {15, 15}, {16, 16}, {16, 0}, {16, 40}};
  std::mt19937 random(7);
  const auto randomBytes = [&](std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
  };
  for (const Case& c : cases) {
    // Only min(columns, bytes) columns exist; the rest are neither read nor written.
    const std::size_t present = std::min(c.columns, c.bytes);
    const auto picture = randomBytes(c.bytes);
    const StripPage loaded = LoadStripPage(picture, c.columns);
    std::vector<std::uint16_t> rows(8);
    for (unsigned bit = 0; bit < 8; ++bit) {
      std::uint32_t expected = 0;
      // Bit bit of byte col becomes bit col of row bit.
      for (std::size_t col = 0; col < present; ++col) expected |= ((static_cast<unsigned>(picture[col]) >> bit) & 1u) << col;
      EXPECT_EQ(StripPageRow(loaded, bit), expected) << c.columns << " columns, " << c.bytes << " bytes, row " << bit;
      // The row is masked to the page's columns, at most 16.
      rows[bit] = static_cast<std::uint16_t>(random() & ((1u << c.columns) - 1u));
    }

    StripPage written;
    for (unsigned bit = 0; bit < 8; ++bit) AddStripPageRow(written, rows[bit], bit);
    auto out = randomBytes(c.bytes);
    // The expected bytes keep their random contents and only gain the rows' bits, so OrStripPage
    // must only add bits and leave bytes past the present columns alone.
    auto expected = out;
    for (std::size_t col = 0; col < present; ++col) {
      for (unsigned bit = 0; bit < 8; ++bit) {
        if ((static_cast<unsigned>(rows[bit]) >> col) & 1u) expected[col] = static_cast<std::uint8_t>(expected[col] | (1u << bit));
      }
    }
    OrStripPage(written, out, c.columns);
    EXPECT_EQ(out, expected) << c.columns << " columns, " << c.bytes << " bytes";
  }
}

// Every X size from 1 to 16 and Y sizes that start and end inside pages,
// span several, or hold no row: what the rebuild writes reads back the
// same, through the parse and through a reader that knows none of its code.
TEST(RebuildFonts, CharactersOfEverySizeReadBackAsWritten) {
  FontImage image = FontDemoImage();
  std::mt19937 random(11);
  // 0 holds no row, 1 and 7 end inside a page, 8 fills one, 9 and 31 cross into later pages.
  const int ySizes[] = {0, 1, 7, 8, 9, 31, 3};
  std::size_t k = 0;
  for (FontSet& set : image.fonts.sets) {
    for (FontChar& ch : set.chars) {
      // k runs over every character of every set, cycling X sizes 1 to 16.
      ch.xSize = static_cast<std::uint8_t>(1 + k % 16);
      ch.ySize = static_cast<std::uint8_t>(ySizes[k % std::size(ySizes)]);
      ch.rows.resize(ch.ySize);
      // Bits beyond the X size too: they are not written.
      for (auto& row : ch.rows) row = static_cast<std::uint16_t>(random());
      ++k;
    }
  }
  auto expected = Glyphs(image);
  for (auto& [id, x, y, rows] : expected) {
    // Keeps the low x bits; for X size 16 the mask is 0xFFFF.
    for (auto& row : rows) row = static_cast<std::uint16_t>(row & ((1u << x) - 1u));
  }
  ASSERT_TRUE(RebuildFonts(image, image.fonts));
  ASSERT_TRUE(Reparse(image));
  EXPECT_EQ(Glyphs(image), expected);
  // Reads the rebuilt section by position alone, without the parse's code.
  const auto positional =
      testing::ReadGlyphsByPosition(image.data(), static_cast<std::size_t>(image.sectionOffset[kFontSection]));
  ASSERT_TRUE(positional.has_value());
  EXPECT_EQ(*positional, expected);
}

TEST(DeriveStripOrder, MovesASetBehindOneWhoseRowsComeFirst) {
  FontSet a, b, c;
  a.chars.push_back({.id = 1, .startRow = 20, .xSize = 5, .ySize = 8, .rows = {}});
  b.chars.push_back({.id = 1, .startRow = 0, .xSize = 5, .ySize = 8, .rows = {}});
  c.chars.push_back({.id = 1, .startRow = 0, .xSize = 7, .ySize = 8, .rows = {}});
  // a and b share X size 5 and b's rows start at 0, before a's 20, so b comes first: 1, 0, 2; c's
  // X size 7 leaves it in place.
  EXPECT_EQ(DeriveStripOrder({a, b, c}), (std::vector<std::uint8_t>{1, 0, 2}));
  // Already in row order, the sets keep their order.
  EXPECT_EQ(DeriveStripOrder({b, a, c}), (std::vector<std::uint8_t>{0, 1, 2}));
}

}  // namespace
}  // namespace kestrix
