/*
 * Tests how menu bitmaps are read out of a flash image and written back into it. MakeBitmapImage
 * builds a synthetic image and records where it put the anchor, the table, each picture, each
 * loose entry and each placement. ParseInto or ParseMenuBitmaps fill a MenuBitmapTable, which is
 * checked against those recorded offsets. Rebuild tests parse first, then edit the parsed table in
 * memory, call RebuildMenuBitmaps, and compare the image bytes with a snapshot. A rebuild that is
 * refused must leave every byte as it was, and a rebuild without a parse is refused.
 */
#include <functional>

#include <gtest/gtest.h>

#include "BitmapFixture.h"
#include "core/ModelCases.h"
#include "features/Feature.h"

namespace kestrix {
namespace {

using testing::BitmapImage;
using testing::BitmapImageSpec;
using testing::ImageBytes;
using testing::LooseSpec;
using testing::MakeBitmapImage;

// Copies only the first PictureSize(bitmap) bytes, so comparisons ignore any bytes past the
// picture in pixels, such as the extra bytes left when pixels is resized to PictureCapacity.
std::vector<std::uint8_t> Picture(const MenuBitmap& bitmap) {
  return {bitmap.pixels.begin(), bitmap.pixels.begin() + PictureSize(bitmap)};
}

// The anchor lands a model-specific distance from the matched code pattern, and that distance can
// be negative (-62 for 6250 and 6210). Every model still gets the fixture's default layout: three
// table bitmaps first, then two loose ones.
TEST(ParseMenuBitmaps, AnchorFollowsTheModelsCodePattern) {
  struct Case {
    const char* model;
    std::int32_t adjust;
  };
  for (const Case c : {Case{"3310", 12}, Case{"3210", 28}, Case{"7110", 36}, Case{"6090", 18}, Case{"6250", -62},
                       Case{"6210", -62}, Case{"3410", 12}, Case{"8850", 28}}) {
    SCOPED_TRACE(c.model);
    BitmapImage made = MakeBitmapImage({.model = c.model});
    // ParseInto returns 0 on success and -1 on failure, as the other tests here also expect.
    ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
    EXPECT_EQ(made.bitmaps.bitmapAnchorOffset, testing::kCodeAt + c.adjust);
    EXPECT_EQ(made.bitmaps.bitmapTableOffset, made.table);
    EXPECT_EQ(made.bitmaps.tableBitmapCount, 3);
    ASSERT_EQ(made.bitmaps.menuBitmaps.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(Picture(made.bitmaps.menuBitmaps[i]), made.pictures[i]) << i;
  }
}

// The 12 pattern bytes copied from kCodeAt to offset 0x3000 lie after the original and change
// nothing. The copy to 0x400 lies before it, so the parser takes that copy, and the word behind it
// is erased flash.
TEST(ParseMenuBitmaps, TheFirstOccurrenceOfThePatternCounts) {
  BitmapImage made = MakeBitmapImage({});
  // A later copy of the code changes nothing; an earlier one moves the anchor.
  auto bytes = made.image.data();
  std::copy_n(bytes.begin() + testing::kCodeAt, 12, bytes.begin() + 0x3000);
  ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
  EXPECT_EQ(made.bitmaps.bitmapAnchorOffset, testing::kCodeAt + 12);
  std::copy_n(bytes.begin() + testing::kCodeAt, 12, bytes.begin() + 0x400);
  EXPECT_EQ(testing::ParseInto(made.image, made.bitmaps), -1) << "the anchor behind the first copy is erased flash";
}

// The parse fails in two ways. First, a model with no row fails before any search, so the error
// carries offset -1. Second, the parse goes through the Feature path, where a good parse stores a
// MenuBitmapTable in the Document and a failed parse must remove it.
TEST(ParseMenuBitmaps, FailuresSayWhyAndTheDocumentDropsItsTable) {
  // A product code that is in no model row, then a missing pattern.
  BitmapImage unknown = MakeBitmapImage({.model = "none"});
  const auto unknownModel = ParseMenuBitmaps(unknown.image);
  ASSERT_FALSE(unknownModel.ok());
  EXPECT_EQ(unknownModel.error().code, ErrorCode::NoTable);
  EXPECT_EQ(unknownModel.message(), "the phone model is not known, so its menu bitmaps cannot be found");
  EXPECT_EQ(unknownModel.error().offset, -1);

  BitmapImage made = MakeBitmapImage({});
  Document document(made.image);
  const Feature& bitmaps = *FindFeature("bitmaps");
  ASSERT_TRUE(ParseFeature(bitmaps, document).ok());
  ASSERT_NE(document.Find<MenuBitmapTable>(), nullptr);
  // Flipping one byte inside the pattern at kCodeAt is enough to make the search miss, so the
  // second ParseFeature fails.
  document.image.data()[testing::kCodeAt + 3] ^= 0xFF;
  const Status failed = ParseFeature(bitmaps, document);
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().code, ErrorCode::NoTable);
  EXPECT_EQ(failed.message(), "the 3310 code that points at the menu bitmaps was not found");
  EXPECT_EQ(document.Find<MenuBitmapTable>(), nullptr) << "no stale table stays behind a failed read";
}

// Each case rewrites one pointer word so that it lands past the image end or below the flash base.
// The error offset must be the image offset of that word, not of its target. The message names the
// target as a phone address in hex, with no minus sign, even when the offset would be negative.
TEST(ParseMenuBitmaps, OffsetsOutsideTheImageFailTheParseAtTheWordThatLeadsThere) {
  struct Case {
    const char* what;
    std::function<void(BitmapImage&)> damage;
    // Table entries are 12 bytes apart, and bitmap i's picture word sits at table + 12 * (i + 1),
    // so bitmap 0 uses table + 12 and bitmap 1 uses table + 24.
    std::function<std::int32_t(const BitmapImage&)> at;  // the word the error points at
    const char* address;  // the phone address the message names, never a negative offset
  };
  // Writes a 32-bit word at an image offset through the fixture, in the byte order the parser
  // reads.
  const auto word = [](BitmapImage& made, std::int32_t at, std::uint32_t value) { testing::PutWordAt(made.image, at, value); };
  const Case cases[] = {
      {"anchor word behind the image", [&](BitmapImage& m) { word(m, m.anchor, 0x204000); },
       [](const BitmapImage& m) { return m.anchor; }, "the bitmap table at 0x204000"},
      {"anchor word below the flash base", [&](BitmapImage& m) { word(m, m.anchor, 0x100); },
       [](const BitmapImage& m) { return m.anchor; }, "the bitmap table at 0x000100"},
      {"table entry's picture behind the image", [&](BitmapImage& m) { word(m, m.table + 12, 0x203FFC); },
       [](const BitmapImage& m) { return m.table + 12; }, "table bitmap 0 at 0x203FFC"},
      {"table entry's picture below the flash base", [&](BitmapImage& m) { word(m, m.table + 24, 0x4); },
       [](const BitmapImage& m) { return m.table + 24; }, "table bitmap 1 at 0x000004"},
      {"loose picture address behind the image", [&](BitmapImage& m) { word(m, m.entriesAt[0], 0x210000); },
       [](const BitmapImage& m) { return m.entriesAt[0]; }, "loose bitmap at 0x210000"},
      {"loose picture address below the flash base", [&](BitmapImage& m) { word(m, m.entriesAt[0], 0x10); },
       [](const BitmapImage& m) { return m.entriesAt[0]; }, "loose bitmap at 0x000010"},
      {"placement in the last word of the image",
       [&](BitmapImage& m) { word(m, m.image.size() - 4, testing::AddressAt(m.entriesAt[1])); },
       [](const BitmapImage& m) { return m.image.size() - 4; }, "a placement at 0x2011FC"},
      {"loose entry cut by the image end: its kind word in the last word",
       [&](BitmapImage& m) { word(m, m.image.size() - 4, BitmapImageSpec{}.kindWord); },
       [](const BitmapImage& m) { return m.image.size() - 4; }, "entry at 0x2011F8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BitmapImage made = MakeBitmapImage({});
    // The cases at the image end need the last word inside the scan window.
    if (std::string(c.what).starts_with("placement") || std::string(c.what).starts_with("loose entry cut")) {
      made = MakeBitmapImage({.size = 0x1200});
    }
    c.damage(made);
    const auto parsed = ParseMenuBitmaps(made.image);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error().code, ErrorCode::NoTable);
    EXPECT_TRUE(parsed.message().starts_with("the menu bitmap table could not be read: ")) << parsed.message();
    EXPECT_TRUE(parsed.message().ends_with(std::string(c.address) + " lies outside the image")) << parsed.message();
    EXPECT_EQ(parsed.message().find('-'), std::string::npos) << parsed.message();
    // The lambda is applied to the damaged image, so offsets that depend on the image size, such
    // as size - 4, are taken after the image is rebuilt at 0x1200.
    EXPECT_EQ(parsed.error().offset, c.at(made));
  }
}

// Three cases with model 3410's coded pictures. First, groups that expand past an 8-byte buffer
// are cut at 8 bytes. Second, groups that never end before the image end make the parse fail.
// Third, a longer coded stream keeps only its first 8 decoded bytes.
TEST(ParseMenuBitmaps, CodedPicturesAreCutAtTheirBufferAndAtTheImageEnd) {
  BitmapImage made = MakeBitmapImage({.model = "3410", .table = {{8, 8}}, .loose = {}});
  // Groups that expand far beyond the 8-byte picture (FF FF FF FF, then the
  // padding and the table): cut at the buffer, never written past it.
  auto bytes = made.image.data();
  // Writes four 0xFF bytes over the start of the first coded picture. The expected pixels are
  // exactly 8 bytes of 0xFF, which shows nothing was written past the buffer.
  std::fill_n(bytes.begin() + made.picturesAt[0], 4, std::uint8_t{0xFF});
  ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
  EXPECT_EQ(made.bitmaps.menuBitmaps[0].pixels, std::vector<std::uint8_t>(8, 0xFF));

  BitmapImage endless = MakeBitmapImage({.model = "3410", .table = {{8, 8}}, .loose = {}, .size = 0x1200});
  // Points table bitmap 0 at offset 0x11F0 and fills from there to the end of the 0x1200 image
  // with 0x11. This leaves 16 bytes of groups and no end, so decoding reaches the image end and
  // the parse returns -1.
  testing::PutWordAt(endless.image, endless.table + 12, testing::AddressAt(0x11F0));
  std::fill(endless.image.data().begin() + 0x11F0, endless.image.data().end(), std::uint8_t{0x11});
  EXPECT_EQ(testing::ParseInto(endless.image, endless.bitmaps), -1) << "groups without an end run past the image";

  BitmapImage longer = MakeBitmapImage({.model = "3410", .table = {{8, 8}}, .loose = {}});
  const std::vector<std::uint8_t> groups = {0xFF, 1, 2, 0xFF, 3, 4, 0x10, 5};  // 61 bytes for an 8-byte buffer
  std::copy(groups.begin(), groups.end(), longer.image.data().begin() + 0x3000);
  // The stream is placed at 0x3000, away from the fixture's layout, and table bitmap 0 is pointed
  // at it. The 8-byte result, all 1, shows the rest of the stream is dropped.
  testing::PutWordAt(longer.image, longer.table + 12, testing::AddressAt(0x3000));
  ASSERT_EQ(testing::ParseInto(longer.image, longer.bitmaps), 0);
  EXPECT_EQ(longer.bitmaps.menuBitmaps[0].pixels, std::vector<std::uint8_t>(8, 1));
}

// The table scan goes on while the word at entry + 4 equals the kind word 0x00010203. Adding a
// fourth 12-byte entry with that kind word and a valid picture address, here bitmap 0's picture,
// grows tableBitmapCount from 3 to 4.
TEST(ParseMenuBitmaps, TableEndsAtTheFirstOtherKindWord) {
  BitmapImage made = MakeBitmapImage({.table = {{8, 8}, {8, 8}, {8, 8}}, .loose = {}});
  ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
  EXPECT_EQ(made.bitmaps.tableBitmapCount, 3);
  EXPECT_EQ(made.bitmaps.bitmapKindWord, 0x00010203u);
  // A fourth entry with the kind word joins the table.
  testing::PutWordAt(made.image, made.table + 4 * 12 + 4, 0x00010203);
  testing::PutWordAt(made.image, made.table + 4 * 12, testing::AddressAt(made.picturesAt[0]));
  ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
  EXPECT_EQ(made.bitmaps.tableBitmapCount, 4);
}

// The first loose spec has an extra 8 in its fourth field, so its room is its 8-byte picture plus
// 8. The second has no extra, so its room is PictureCapacity(12, 10). Table bitmaps (indices 0 to
// 2) report room 0 and carry no placements.
TEST(ParseMenuBitmaps, LooseBitmapsRoomAndPlacements) {
  BitmapImage made = MakeBitmapImage({.loose = {{8, 8, {{10, 20}, {10, 30}}, 8}, {12, 10, {{1, 2}}}}});
  ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
  const auto& bitmaps = made.bitmaps.menuBitmaps;
  ASSERT_EQ(bitmaps.size(), 5u);
  EXPECT_EQ(bitmaps[3].dataOffset, made.entriesAt[0]);
  EXPECT_EQ(bitmaps[3].room, 8 + 8);
  EXPECT_EQ(bitmaps[4].room, PictureCapacity(12, 10));
  EXPECT_EQ(bitmaps[0].room, 0);
  ASSERT_EQ(bitmaps[3].placements.size(), 2u);
  EXPECT_EQ(bitmaps[3].placements[0].referenceOffset, made.placementsAt[0]);
  EXPECT_EQ(bitmaps[3].placements[1].y, 30);
  EXPECT_EQ(bitmaps[4].placements[0].x, 1);
  EXPECT_TRUE(bitmaps[0].placements.empty());
}

TEST(ParseMenuBitmaps, AnEntrySharingThePreviousPictureIsFoundInTheSecondPass) {
  // Three loose entries after three table bitmaps give six bitmaps. Redirecting the third entry to
  // the second loose picture (picturesAt[4]) makes the first pass miss it, and the second pass
  // must find it with its pixels and its one placement.
  BitmapImage made = MakeBitmapImage({.loose = {{8, 8, {{1, 1}}}, {8, 8, {{2, 2}}}, {8, 8, {{3, 3}}}}});
  // The third entry takes the second's picture.
  testing::PutWordAt(made.image, made.entriesAt[2], testing::AddressAt(made.picturesAt[4]));
  ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
  const auto& bitmaps = made.bitmaps.menuBitmaps;
  ASSERT_EQ(bitmaps.size(), 6u);
  EXPECT_EQ(bitmaps[5].dataOffset, made.entriesAt[2]);
  EXPECT_EQ(bitmaps[5].pixels, bitmaps[4].pixels);
  EXPECT_EQ(bitmaps[5].placements.size(), 1u);
}

TEST(ParseMenuBitmaps, AnEntryFoundInTheSecondPassInFrontOfTheOthersGetsItsPlacements) {
  // A 32-byte first loose picture leaves room to fake an entry inside it. The fake entry takes the
  // second loose picture, with width 8 at +8 and height 8 at +9. A placement record written after
  // the last entry points back at the fake entry, with x at +4 and y at +5.
  BitmapImage made = MakeBitmapImage({.loose = {{32, 8, {}}, {8, 8, {}}}});
  // Inside the first loose picture, an entry taking the second's picture,
  // and behind everything a placement of it.
  const std::int32_t early = made.picturesAt[3];
  testing::PutWordAt(made.image, early, testing::AddressAt(made.picturesAt[4]));
  made.image.data()[static_cast<std::size_t>(early + 8)] = 8;
  made.image.data()[static_cast<std::size_t>(early + 9)] = 8;
  const std::int32_t placement = made.entriesAt[1] + 12;
  testing::PutWordAt(made.image, placement, testing::AddressAt(early));
  made.image.data()[static_cast<std::size_t>(placement + 4)] = 5;
  made.image.data()[static_cast<std::size_t>(placement + 5)] = 6;
  ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
  const auto& bitmaps = made.bitmaps.menuBitmaps;
  // ASSERT_GE is used because the bytes of the fake entry may add bitmaps beyond the six checked.
  ASSERT_GE(bitmaps.size(), 6u);
  EXPECT_EQ(bitmaps[5].dataOffset, early);
  EXPECT_EQ(bitmaps[5].pixels, bitmaps[4].pixels);
  const auto& placements = bitmaps[5].placements;
  const auto found = std::find_if(placements.begin(), placements.end(),
                                  [&](const Placement& p) { return p.referenceOffset == placement; });
  ASSERT_NE(found, placements.end());
  EXPECT_EQ(found->x, 5);
  EXPECT_EQ(found->y, 6);
}

// Replaces the second loose entry's kind word with the address of entriesAt[1] - 4, which is 8
// bytes before the word itself. Widths 8 and 20 give 8- and 20-byte pictures, and the entry is
// still found, giving six bitmaps. Width 21 rounds to 24 bytes, the entry is lost, and bitmap 4
// becomes the third entry, giving five bitmaps.
TEST(ParseMenuBitmaps, AnEntryFoundByAWordPointingEightBytesBack) {
  // The second loose entry's kind word replaced by the address of the word
  // before the entry: an entry still, when its picture address is within 16.
  struct Case {
    std::uint8_t width;  // 8 rows: the picture (and room) is the width rounded up to 4
    bool found;
  };
  for (const Case c : {Case{8, true}, Case{20, true}, Case{21, false}}) {
    SCOPED_TRACE(c.width);
    BitmapImage made = MakeBitmapImage({.loose = {{8, 8, {{1, 1}}}, {c.width, 8, {{2, 2}}}, {8, 8, {{3, 3}}}}});
    testing::PutWordAt(made.image, made.entriesAt[1] + 4, testing::AddressAt(made.entriesAt[1] - 4));
    ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
    ASSERT_EQ(made.bitmaps.menuBitmaps.size(), c.found ? 6u : 5u);
    EXPECT_EQ(made.bitmaps.menuBitmaps[4].dataOffset, made.entriesAt[c.found ? 1 : 2]);
  }
}

// Nine large table pictures push the one loose entry toward offset 0x10000. A filler table
// picture, 8 rows high, then moves the entry 4 bytes at a time from 0x10004 - 24 to 0x10004 + 32.
// Widening the filler by n bytes moves the entry by n, so width = 4 + entry - base. The asserts
// keep that width within 4 to 252, which a uint8_t holds.
TEST(ParseMenuBitmaps, WordsPointingBackAreFoundAcross64KiBBoundaries) {
  // Large table pictures carry the one loose entry, found only by its word
  // pointing eight bytes back, word by word over the place where that
  // word's upper half changes (the address of image offset 0x10000).
  const auto make = [](std::uint8_t fillerWidth) {
    BitmapImageSpec spec{.table = {}, .loose = {{8, 8, {{4, 5}}}}, .size = 0x20000};
    spec.table.assign(7, {255, 255});
    spec.table.push_back({245, 136});
    spec.table.push_back({fillerWidth, 8});
    return spec;
  };
  const std::int32_t base = MakeBitmapImage(make(4)).entriesAt[0];
  for (std::int32_t shift = -24; shift <= 32; shift += 4) {
    const std::int32_t entry = 0x10000 + 4 + shift;
    SCOPED_TRACE(entry);
    const std::int32_t width = 4 + entry - base;
    ASSERT_GE(width, 4);
    ASSERT_LE(width, 252);
    BitmapImage made = MakeBitmapImage(make(static_cast<std::uint8_t>(width)));
    ASSERT_EQ(made.entriesAt[0], entry);
    testing::PutWordAt(made.image, entry + 4, testing::AddressAt(entry - 4));
    ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
    // Nine table bitmaps plus the loose entry make ten, and the loose entry is found only through
    // its back-pointing word, with its one placement at y = 5.
    ASSERT_EQ(made.bitmaps.menuBitmaps.size(), 10u);
    EXPECT_EQ(made.bitmaps.menuBitmaps[9].dataOffset, entry);
    ASSERT_EQ(made.bitmaps.menuBitmaps[9].placements.size(), 1u);
    EXPECT_EQ(made.bitmaps.menuBitmaps[9].placements[0].y, 5);
  }
}

TEST(ParseMenuBitmaps, EntriesAreFoundAtEveryWordPosition) {
  // Pictures of 4 to 64 bytes move the entries through every alignment the
  // scan steps over.
  BitmapImageSpec spec{.table = {{8, 8}}, .loose = {}};
  // Loose pictures of 4, 8, up to 64 bytes, each 8 rows high. Each one shifts the next entry, and
  // placement x = i gives each entry a distinct mark to check.
  for (std::uint8_t i = 1; i <= 16; ++i) spec.loose.push_back({static_cast<std::uint8_t>(4 * i), 8, {{i, i}}});
  BitmapImage made = MakeBitmapImage(spec);
  ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
  ASSERT_EQ(made.bitmaps.menuBitmaps.size(), 17u);
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(made.bitmaps.menuBitmaps[i + 1].dataOffset, made.entriesAt[i]);
    ASSERT_EQ(made.bitmaps.menuBitmaps[i + 1].placements.size(), 1u);
    EXPECT_EQ(made.bitmaps.menuBitmaps[i + 1].placements[0].x, i + 1);
  }
}

// Forty loose entries are built, but only the first 32 are kept, so there are 33 bitmaps with the
// single table one. Twenty placements on the first loose entry are cut to 16.
TEST(ParseMenuBitmaps, AtMost32LooseBitmapsAnd16Placements) {
  BitmapImageSpec spec{.table = {{8, 8}}, .loose = {}};
  for (int i = 0; i < 40; ++i) spec.loose.push_back({4, 8, {{static_cast<std::uint8_t>(i), 0}}});
  spec.loose[0].placements.assign(20, {7, 7});
  BitmapImage made = MakeBitmapImage(spec);
  ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
  ASSERT_EQ(made.bitmaps.menuBitmaps.size(), 1u + 32u);
  EXPECT_EQ(made.bitmaps.menuBitmaps[1].placements.size(), 16u);
  // menuBitmaps[32] is the 32nd loose entry, entriesAt[31], which keeps its one placement.
  EXPECT_EQ(made.bitmaps.menuBitmaps[32].dataOffset, made.entriesAt[31]);
  EXPECT_EQ(made.bitmaps.menuBitmaps[32].placements.size(), 1u);
}

// A parse followed by a rebuild with no edits must reproduce every byte of the image for each
// model listed, coded or raw.
TEST(RebuildMenuBitmaps, UnchangedTablesRewriteTheSameBytes) {
  for (const char* model : {"3310", "3410", "6210", "7110", "5110"}) {
    SCOPED_TRACE(model);
    BitmapImage made = MakeBitmapImage({.model = model});
    const auto before = ImageBytes(made.image);
    ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
    ASSERT_TRUE(RebuildMenuBitmaps(made.image, made.bitmaps));
    EXPECT_EQ(ImageBytes(made.image), before);
  }
}

// Moving both placements of the first loose bitmap (index 3) changes only the y byte, at +5 of
// each placement record, and nothing else in the image.
TEST(RebuildMenuBitmaps, PlacementsChangeExactlyTheirBytes) {
  BitmapImage made = MakeBitmapImage({});
  ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
  auto expected = ImageBytes(made.image);
  auto& placements = made.bitmaps.menuBitmaps[3].placements;
  ASSERT_EQ(placements.size(), 2u);
  EXPECT_EQ(placements[0].y, 20);
  EXPECT_EQ(placements[1].y, 30);
  placements[0].y = 25;
  placements[1].y = 35;
  expected[static_cast<std::size_t>(made.placementsAt[0] + 5)] = 25;
  expected[static_cast<std::size_t>(made.placementsAt[1] + 5)] = 35;
  ASSERT_TRUE(RebuildMenuBitmaps(made.image, made.bitmaps));
  EXPECT_EQ(ImageBytes(made.image), expected);
}

// The bytes from signatureOffset to the end are filled with 0x11, so no erased room is left.
// Growing bitmap 0 from 8 to 24 rows must then be refused with a message naming the phone code.
// The image bytes and bitmapTableOffset stay as they were.
TEST(RebuildMenuBitmaps, GrowthPastTheOldTableEndIsRefusedWithoutErasedRoom) {
  for (const char* model : {"3310", "6250"}) {
    SCOPED_TRACE(model);
    BitmapImage made = MakeBitmapImage({.model = model});
    ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
    // The erased bytes behind the placements, where a grown picture could go, taken.
    auto bytes = made.image.data();
    std::fill(bytes.begin() + made.image.signatureOffset, bytes.end(), std::uint8_t{0x11});
    const auto before = ImageBytes(made.image);
    MenuBitmap& first = made.bitmaps.menuBitmaps[0];
    first.height = 24;  // two bands more
    // Resized to the capacity of the new size. The new bytes are 0x5A, so the picture is not
    // blank.
    first.pixels.resize(static_cast<std::size_t>(PictureCapacity(first.width, first.height)), 0x5A);
    const Status rebuilt = RebuildMenuBitmaps(made.image, made.bitmaps);
    ASSERT_FALSE(rebuilt);
    EXPECT_NE(rebuilt.message().find("phone code"), std::string::npos) << rebuilt.message();
    EXPECT_EQ(ImageBytes(made.image), before);
    EXPECT_EQ(made.bitmaps.bitmapTableOffset, made.table);
  }
}

// Shrinking bitmap 0 to width 4 with zero pixels lets the later pictures pack down. The table and
// the anchor word keep their places, the gap up to the table becomes zeros, and nothing past the
// table end changes. A fresh parse must then give back the same pictures.
TEST(RebuildMenuBitmaps, ShorterPicturesLeaveTheTableInPlaceWithZerosInFront) {
  for (const char* model : {"3310", "3410"}) {
    SCOPED_TRACE(model);
    BitmapImage made = MakeBitmapImage({.model = model, .table = {{40, 16}, {10, 12}, {5, 5}}});
    ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
    const auto before = ImageBytes(made.image);
    MenuBitmap& first = made.bitmaps.menuBitmaps[0];
    std::fill(first.pixels.begin(), first.pixels.end(), std::uint8_t{0});  // codes short, too
    first.width = 4;
    ASSERT_TRUE(RebuildMenuBitmaps(made.image, made.bitmaps));
    EXPECT_EQ(made.bitmaps.bitmapTableOffset, made.table);
    const auto bytes = made.image.data();
    // The anchor word must still hold the table's phone address, since the table did not move.
    EXPECT_EQ(ReadBE32(&bytes[static_cast<std::size_t>(made.anchor)]), testing::AddressAt(made.table));
    // The last picture, packed down, then zeros up to the table.
    const MenuBitmap& last = made.bitmaps.menuBitmaps[2];
    ASSERT_LT(last.dataOffset, made.picturesAt[2]);
    const std::int32_t lastEnd = last.dataOffset + 8;  // 5 bytes raw, 6 coded: one 8-byte slot either way
    EXPECT_TRUE(std::all_of(bytes.begin() + lastEnd, bytes.begin() + made.table, [](std::uint8_t b) { return b == 0; }));
    // Nothing behind the table changed.
    const std::int32_t tableEnd = made.table + 4 * 12;
    EXPECT_TRUE(std::equal(before.begin() + tableEnd, before.end(), bytes.begin() + tableEnd));

    const auto pictures = made.bitmaps.menuBitmaps;
    ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
    EXPECT_EQ(made.bitmaps.tableBitmapCount, 3);
    ASSERT_EQ(made.bitmaps.menuBitmaps.size(), pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) EXPECT_EQ(Picture(made.bitmaps.menuBitmaps[i]), Picture(pictures[i])) << i;
  }
}

// Real tables hold a few entries whose picture address is 0. Such an entry
// keeps its ID and its sizes, has nothing to pack, and goes back into the
// table exactly as it stood, bytes 10 and 11 included.
TEST(MenuBitmapsWithoutAPicture, ReadKeptAndWrittenBackByteForByte) {
  // Bitmap 2 of four table bitmaps has no picture, and its entry is at table + 3 * 12. Bytes 10
  // and 11 of that entry are set to 0x12 and 0x34 so that a rebuild which rewrites them would show
  // up.
  for (const char* model : {"3310", "3410"}) {
    SCOPED_TRACE(model);
    BitmapImage made = MakeBitmapImage({.model = model, .table = {{40, 16}, {10, 12}, {7, 3}, {5, 5}}, .noPicture = {2}});
    const std::int32_t entry = made.table + 3 * 12;
    made.image.data()[static_cast<std::size_t>(entry + 10)] = 0x12;
    made.image.data()[static_cast<std::size_t>(entry + 11)] = 0x34;
    const auto before = ImageBytes(made.image);
    const std::vector<std::uint8_t> entryBytes(before.begin() + entry, before.begin() + entry + 12);

    ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
    ASSERT_EQ(made.bitmaps.tableBitmapCount, 4);
    // Four table bitmaps plus the fixture's two loose ones give six. The pictureless entry keeps
    // its width and height, and its dataOffset is -1.
    ASSERT_EQ(made.bitmaps.menuBitmaps.size(), 6u);
    const MenuBitmap& empty = made.bitmaps.menuBitmaps[2];
    EXPECT_TRUE(empty.noPicture);
    EXPECT_EQ(empty.width, 7);
    EXPECT_EQ(empty.height, 3);
    EXPECT_EQ(empty.dataOffset, -1);
    for (const std::size_t i : {0u, 1u, 3u, 4u, 5u}) {
      EXPECT_FALSE(made.bitmaps.menuBitmaps[i].noPicture) << i;
      EXPECT_EQ(Picture(made.bitmaps.menuBitmaps[i]), made.pictures[i]) << i;
    }
    EXPECT_EQ(made.bitmaps.menuBitmaps[4].placements.size(), 2u) << "the loose bitmaps behind the table are found";

    // Unchanged: every byte as it was.
    ASSERT_TRUE(RebuildMenuBitmaps(made.image, made.bitmaps));
    EXPECT_EQ(ImageBytes(made.image), before);

    // Packing passes over it: with bitmap 0 smaller, bitmap 3 follows
    // bitmap 1 directly, and the entry stays as it was.
    MenuBitmap& first = made.bitmaps.menuBitmaps[0];
    std::fill(first.pixels.begin(), first.pixels.end(), std::uint8_t{0});
    first.width = 4;
    ASSERT_TRUE(RebuildMenuBitmaps(made.image, made.bitmaps));
    const auto bytes = made.image.data();
    EXPECT_TRUE(std::equal(entryBytes.begin(), entryBytes.end(), bytes.begin() + entry));
    const MenuBitmap& second = made.bitmaps.menuBitmaps[1];
    // Bitmap 3 must start right after bitmap 1's slot. The slot is the coded length for run-length
    // models and the raw picture size otherwise, rounded up to a multiple of 4. Bitmap 2 takes no
    // space between them.
    const std::int32_t secondSlot = UsesRunLengthBitmaps(model)
                                        ? static_cast<std::int32_t>(EncodeRunLength(Picture(second)).size() + 3) / 4 * 4
                                        : (PictureSize(second) + 3) / 4 * 4;
    EXPECT_EQ(made.bitmaps.menuBitmaps[3].dataOffset, second.dataOffset + secondSlot);
    EXPECT_EQ(made.bitmaps.menuBitmaps[2].dataOffset, -1);
    const auto edited = made.bitmaps.menuBitmaps;
    ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
    EXPECT_TRUE(made.bitmaps.menuBitmaps[2].noPicture);
    for (const std::size_t i : {0u, 1u, 3u}) EXPECT_EQ(Picture(made.bitmaps.menuBitmaps[i]), Picture(edited[i])) << i;

    // Its size cannot change: the rebuild refuses and writes nothing.
    const auto kept = ImageBytes(made.image);
    // Changing the size of a pictureless bitmap is refused with a message naming its index, and no
    // byte of the image is written.
    made.bitmaps.menuBitmaps[2].width = 8;
    const Status refused = RebuildMenuBitmaps(made.image, made.bitmaps);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.message().find("bitmap 2 has no picture"), std::string::npos) << refused.message();
    EXPECT_EQ(ImageBytes(made.image), kept);
  }
}

// With no table bitmaps there are only the two loose ones. Flipping bits in the first loose
// picture must change exactly that byte, with the table offset and the anchor left alone.
TEST(RebuildMenuBitmaps, WithoutTableBitmapsTheTableAndAnchorStay) {
  BitmapImage made = MakeBitmapImage({.table = {}});
  ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
  ASSERT_EQ(made.bitmaps.tableBitmapCount, 0);
  ASSERT_EQ(made.bitmaps.menuBitmaps.size(), 2u);
  const auto before = ImageBytes(made.image);
  made.bitmaps.menuBitmaps[0].pixels[0] ^= 0x81;
  ASSERT_TRUE(RebuildMenuBitmaps(made.image, made.bitmaps));
  auto expected = before;
  expected[static_cast<std::size_t>(made.picturesAt[0])] ^= 0x81;
  EXPECT_EQ(ImageBytes(made.image), expected);
  EXPECT_EQ(made.bitmaps.bitmapTableOffset, made.table);
}

// A default MenuBitmapTable that has not been filled by a parse is refused, even with an allocated
// image.
TEST(RebuildMenuBitmaps, RefusesWithoutAParse) {
  FlashImage image;
  image.AllocateData(64);
  MenuBitmapTable bitmaps;
  EXPECT_FALSE(RebuildMenuBitmaps(image, bitmaps));
}

class DemoBitmapsForEveryModel : public ::testing::TestWithParam<PhoneModelEntry> {};

// Each model's demo image has 10 table bitmaps, or 11 for 5110 and 6250, where the second to last
// has no picture. It has 10 loose bitmaps, or 14 for 7110. The last loose bitmap carries 8
// placements and the other loose ones 2 each. Parse then rebuild must give the same bytes.
TEST_P(DemoBitmapsForEveryModel, ParseThenRebuildGivesTheSameBytes) {
  const std::string model(GetParam().model);
  auto made = MakeDemoImage({.model = model});
  ASSERT_TRUE(made) << made.message();
  FlashImage& image = made.value();
  const auto before = ImageBytes(image);
  MenuBitmapTable bitmaps;
  ASSERT_EQ(testing::ParseInto(image, bitmaps), 0);
  // Two models' tables hold an entry without a picture, second to last.
  const bool pictureless = model == "5110" || model == "6250";
  const std::size_t table = pictureless ? 11 : 10;
  EXPECT_EQ(bitmaps.tableBitmapCount, static_cast<std::int32_t>(table));
  const std::size_t loose = model == "7110" ? 14 : 10;
  ASSERT_EQ(bitmaps.menuBitmaps.size(), table + loose);
  for (std::size_t i = 0; i < table; ++i) EXPECT_EQ(bitmaps.menuBitmaps[i].noPicture, pictureless && i == table - 2) << i;
  EXPECT_EQ(bitmaps.menuBitmaps.back().placements.size(), 8u);
  for (std::size_t i = table; i + 1 < bitmaps.menuBitmaps.size(); ++i) EXPECT_EQ(bitmaps.menuBitmaps[i].placements.size(), 2u);
  // Every picture has its frame: the top-left and bottom-right pixels are set.
  for (const MenuBitmap& bitmap : bitmaps.menuBitmaps) {
    if (bitmap.noPicture) continue;
    const int last = bitmap.height - 1;
    EXPECT_TRUE(bitmap.pixels[0] & 1);
    // Pixel rows sit in 8-row bands, with bit 0 as a band's top row. For height 12, last = 11, so
    // the bottom-right pixel is bit 3 of band 1, at byte 1 * width + width - 1.
    EXPECT_TRUE(bitmap.pixels[static_cast<std::size_t>((last / 8) * bitmap.width + bitmap.width - 1)] & (1 << (last % 8)));
  }
  ASSERT_TRUE(RebuildMenuBitmaps(image, bitmaps));
  EXPECT_EQ(ImageBytes(image), before);
}

// Runs the suite once per entry of testing::EveryModel(), and names each case through
// testing::ModelCaseName().
INSTANTIATE_TEST_SUITE_P(AllModels, DemoBitmapsForEveryModel, testing::EveryModel(), testing::ModelCaseName());

}  // namespace
}  // namespace kestrix
