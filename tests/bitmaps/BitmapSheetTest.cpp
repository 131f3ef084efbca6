/*
 * Tests the bitmap sheet. LayOutSheet places one cell per bitmap on shelves across kSheetWidth.
 * DrawBitmapSheet draws each picture with a dotted frame into one 1-bit picture. FillFromSheet and
 * ReadBitmapSheet take the pictures back from the cells worked out from the current bitmaps'
 * sizes, so a sheet drawn for other sizes is read from wherever its cells now fall. Blank and
 * Random build bitmaps in the banded pixel layout, and SheetPixel reads a drawn sheet.
 */
#include <random>

#include <gtest/gtest.h>

#include "bitmaps/BitmapSheet.h"
#include "BitmapFixture.h"
#include "features/Feature.h"
#include "core/TempDir.h"

namespace kestrix {
namespace {

MenuBitmap Blank(std::uint8_t width, std::uint8_t height) {
  MenuBitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.pixels.assign(static_cast<std::size_t>(PictureCapacity(width, height)), 0);
  return bitmap;
}

MenuBitmap Random(std::mt19937& random, std::uint8_t width, std::uint8_t height) {
  MenuBitmap bitmap = Blank(width, height);
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      // Pixels are stored in bands of 8 rows: byte (y / 8) * width + x, bit y % 8. For example,
      // (3, 10) is bit 2 of byte width + 3.
      if (random() % 2) bitmap.pixels[static_cast<std::size_t>((y / 8) * width + x)] |= static_cast<std::uint8_t>(1u << (y % 8));
    }
  }
  return bitmap;
}

bool SheetPixel(const Bmp1Picture& sheet, std::int32_t x, std::int32_t y) {
  // BMP rows run bottom-up and the leftmost pixel is the top bit, so row y sits at height - 1 - y.
  const auto at = static_cast<std::size_t>((sheet.height - 1 - y) * Bmp1Stride(sheet.width) + x / 8);
  return (sheet.rows[at] >> (7 - x % 8)) & 1;
}

// A bitmap without a picture has no cell: the next one takes its place,
// neither drawing nor reading touches it, and the sheet is the one the
// others alone would make.
TEST(BitmapSheet, ABitmapWithoutAPictureHasNoCell) {
  std::mt19937 random(7);
  MenuBitmap none = Blank(30, 40);
  none.noPicture = true;
  std::vector<MenuBitmap> bitmaps = {Random(random, 10, 8), none, Random(random, 5, 5)};
  const SheetLayout layout = LayOutSheet(bitmaps, kSheetWidth);
  ASSERT_EQ(layout.cells.size(), 3u);
  EXPECT_FALSE(layout.cells[1].onSheet);
  // Bitmap 1 gets no cell, so bitmap 2 follows bitmap 0 directly at 10 + 2 = 12, and the 40-row
  // bitmap does not raise the height above 8 + 2.
  EXPECT_EQ(layout.cells[2].x0, 12);
  EXPECT_EQ(layout.height, 10);
  const auto sheet = DrawBitmapSheet(bitmaps);
  const auto without = DrawBitmapSheet({bitmaps[0], bitmaps[2]});
  ASSERT_TRUE(sheet && without);
  EXPECT_EQ(sheet.value().rows, without.value().rows);

  const auto drawn = bitmaps;
  for (MenuBitmap& bitmap : bitmaps) std::fill(bitmap.pixels.begin(), bitmap.pixels.end(), std::uint8_t{0xFF});
  ASSERT_EQ(FillFromSheet(bitmaps, sheet.value()).outcome, SheetReading::Outcome::Read);
  EXPECT_EQ(bitmaps[0], drawn[0]);
  EXPECT_EQ(bitmaps[2], drawn[2]);
  // FillFromSheet never writes a bitmap without a picture, so its 0xFF fill survives.
  EXPECT_EQ(bitmaps[1].pixels, std::vector<std::uint8_t>(bitmaps[1].pixels.size(), 0xFF)) << "left as it was";
}

TEST(BitmapSheet, CellsDotsAndHeightOfThreeBitmaps) {
  const std::vector<MenuBitmap> bitmaps = {Blank(10, 8), Blank(20, 16), Blank(5, 5)};
  const SheetLayout layout = LayOutSheet(bitmaps, kSheetWidth);
  ASSERT_EQ(layout.cells.size(), 3u);
  EXPECT_EQ(layout.cells[0].x0, 0);
  // Each cell is 2 wider than its picture: 0, then 10 + 2 = 12, then 12 + 20 + 2 = 34. The shelf
  // is as tall as its tallest bitmap plus 2, so 16 + 2 = 18.
  EXPECT_EQ(layout.cells[1].x0, 12);
  EXPECT_EQ(layout.cells[2].x0, 34);
  EXPECT_EQ(layout.cells[2].y0, 0);
  EXPECT_EQ(layout.height, 18);

  const auto sheet = DrawBitmapSheet(bitmaps);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet.value().width, 640);
  EXPECT_EQ(sheet.value().height, 18);
  // First bitmap's top line over columns 1..10, and its left line over rows 0..9.
  std::vector<std::int32_t> top, left;
  for (std::int32_t x = 1; x <= 10; ++x) {
    if (SheetPixel(sheet.value(), x, 0)) top.push_back(x);
  }
  for (std::int32_t y = 0; y <= 9; ++y) {
    if (SheetPixel(sheet.value(), 0, y)) left.push_back(y);
  }
  // The frame lines are dotted: two dots on, one off.
  EXPECT_EQ(top, (std::vector<std::int32_t>{1, 2, 4, 5, 7, 8, 10}));
  EXPECT_EQ(left, (std::vector<std::int32_t>{0, 1, 3, 4, 6, 7, 9}));
  // Its bottom line lies on row 10; the tallest one's (row 18) is not on the sheet.
  EXPECT_TRUE(SheetPixel(sheet.value(), 1, 10));
  EXPECT_FALSE(SheetPixel(sheet.value(), 3, 10));
  // Nothing inside a blank picture.
  for (std::int32_t y = 1; y <= 8; ++y) {
    for (std::int32_t x = 1; x <= 10; ++x) EXPECT_FALSE(SheetPixel(sheet.value(), x, y)) << x << "," << y;
  }
}

TEST(BitmapSheet, ShelfBreaksAt640) {
  struct Case {
    std::uint8_t width;
    std::int32_t x0, y0;
  };
  // Two 248-wide bitmaps bring X0 to 500: 137 + 500 + 2 = 639 stays, 138 breaks.
  for (const Case c : {Case{137, 500, 0}, Case{138, 0, 12}}) {
    SCOPED_TRACE(c.width);
    const std::vector<MenuBitmap> bitmaps = {Blank(248, 10), Blank(248, 6), Blank(c.width, 4)};
    const SheetLayout layout = LayOutSheet(bitmaps, kSheetWidth);
    EXPECT_EQ(layout.cells[2].x0, c.x0);
    EXPECT_EQ(layout.cells[2].y0, c.y0);
    EXPECT_TRUE(DrawBitmapSheet(bitmaps)) << "every line stays inside the 640 columns";
  }
}

TEST(BitmapSheet, MoreThan13107RowsAreRefused) {
  // Two 255 x 255 bitmaps a shelf of 257 rows: 51 shelves fit (13107 rows), 52 do not.
  std::vector<MenuBitmap> bitmaps(102, Blank(255, 255));
  EXPECT_EQ(LayOutSheet(bitmaps, kSheetWidth).height, 51 * 257);
  EXPECT_TRUE(DrawBitmapSheet(bitmaps));
  bitmaps.push_back(Blank(255, 255));
  const auto refused = DrawBitmapSheet(bitmaps);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.message().find("13107"), std::string::npos);
}

TEST(BitmapSheet, WriteThenReadLeavesEveryPictureUnchanged) {
  auto demo = MakeDemoImage({.model = "3410"});
  ASSERT_TRUE(demo);
  FlashImage& image = demo.value();
  MenuBitmapTable bitmaps;
  ASSERT_EQ(testing::ParseInto(image, bitmaps), 0);
  std::mt19937 random(9);
  // The two added bitmaps test the extremes: the widest allowed and a single pixel.
  bitmaps.menuBitmaps.push_back(Random(random, 255, 3));
  bitmaps.menuBitmaps.push_back(Random(random, 1, 1));
  const std::vector<MenuBitmap> before = bitmaps.menuBitmaps;

  testing::TempDir dir;
  ASSERT_TRUE(WriteBitmapSheet(bitmaps, dir.File("sheet.bmp")));
  // Overwriting with 0x55 makes any byte the read failed to restore show up.
  for (MenuBitmap& bitmap : bitmaps.menuBitmaps) std::fill(bitmap.pixels.begin(), bitmap.pixels.end(), std::uint8_t{0x55});
  const SheetReading read = ReadBitmapSheet(bitmaps, dir.File("sheet.bmp"));
  ASSERT_EQ(read.outcome, SheetReading::Outcome::Read);
  for (std::size_t i = 0; i < before.size(); ++i) {
    // Only the picture bytes are compared; any spare capacity is not part of the sheet.
    const auto size = static_cast<std::size_t>(PictureSize(before[i]));
    EXPECT_TRUE(std::equal(before[i].pixels.begin(), before[i].pixels.begin() + static_cast<std::ptrdiff_t>(size),
                           bitmaps.menuBitmaps[i].pixels.begin()))
        << i;
  }
}

TEST(BitmapSheet, ASheetForOtherSizesFillsUntilABitmapFallsBelowIt) {
  std::mt19937 random(5);
  std::vector<MenuBitmap> bitmaps = {Random(random, 10, 8), Random(random, 20, 16), Random(random, 5, 5)};
  const auto sheet = DrawBitmapSheet(bitmaps);
  ASSERT_TRUE(sheet);

  // The second grows to 18 rows: its last row, Y0 + 18, is not a row of the 18-row sheet.
  std::vector<MenuBitmap> current = {Blank(10, 8), Blank(20, 18), Blank(5, 5)};
  current[1].pixels.assign(current[1].pixels.size(), 0x77);
  current[2].pixels.assign(current[2].pixels.size(), 0x77);
  const SheetReading read = FillFromSheet(current, sheet.value());
  EXPECT_EQ(read.outcome, SheetReading::Outcome::DoesNotFit);
  EXPECT_EQ(read.stoppedAt, 1);
  EXPECT_EQ(read.message, "File isn't valid!");
  EXPECT_EQ(current[0].pixels, bitmaps[0].pixels);
  EXPECT_EQ(current[1].pixels, std::vector<std::uint8_t>(current[1].pixels.size(), 0x77)) << "kept its old picture";
  EXPECT_EQ(current[2].pixels, std::vector<std::uint8_t>(current[2].pixels.size(), 0x77));

  // 17 rows still end on the sheet's last row.
  std::vector<MenuBitmap> boundary = {Blank(10, 8), Blank(20, 17)};
  EXPECT_EQ(FillFromSheet(boundary, sheet.value()).outcome, SheetReading::Outcome::Read);

  // A narrower first bitmap shifts the cells: the pictures are taken from where they fall.
  std::vector<MenuBitmap> shifted = {Blank(9, 8)};
  ASSERT_EQ(FillFromSheet(shifted, sheet.value()).outcome, SheetReading::Outcome::Read);
  // The 9-wide cell starts at x0 0 like the old 10-wide one, so its first 9 columns of band 0
  // match the drawn picture.
  for (std::int32_t x = 0; x < 9; ++x) EXPECT_EQ(shifted[0].pixels[static_cast<std::size_t>(x)], bitmaps[0].pixels[static_cast<std::size_t>(x)]);

  // A sheet narrower than a bitmap cannot hold it.
  Bmp1Picture narrow{8, 40, std::vector<std::uint8_t>(160, 0xFF)};
  std::vector<MenuBitmap> wide = {Blank(10, 8)};
  EXPECT_EQ(FillFromSheet(wide, narrow).outcome, SheetReading::Outcome::DoesNotFit);
}

TEST(BitmapSheet, AFileThatIsNoBmpChangesNothing) {
  auto demo = MakeDemoImage({.model = "3310"});
  ASSERT_TRUE(demo);
  MenuBitmapTable bitmaps;
  ASSERT_EQ(testing::ParseInto(demo.value(), bitmaps), 0);
  const auto before = bitmaps.menuBitmaps[0].pixels;
  testing::TempDir dir;
  // "BM" and one more byte is too short to be a BMP: the read reports NotABmp before any bitmap
  // changes.
  testing::WriteAll(dir.File("x.bmp"), {'B', 'M', 0});
  const SheetReading read = ReadBitmapSheet(bitmaps, dir.File("x.bmp"));
  EXPECT_EQ(read.outcome, SheetReading::Outcome::NotABmp);
  EXPECT_EQ(bitmaps.menuBitmaps[0].pixels, before);
}

}  // namespace
}  // namespace kestrix
