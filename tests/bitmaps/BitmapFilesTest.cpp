/*
 * Tests the file side of menu bitmaps: the default file names, taking a 1-bit BMP picture into a
 * MenuBitmap under its size and room checks, the save-all and load-all passes that go on past a
 * missing or unwritable file, and a save-then-load round trip. Filled and Picture build the
 * inputs. LoadFromBmp chains ReadBmp1 and TakeBmpPicture the way the editor's Load does.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "bitmaps/BitmapFiles.h"
#include "bitmaps/BitmapTools.h"
#include "core/TempDir.h"

namespace kestrix {
namespace {

// A file's picture into a bitmap, as the editor's Load and the load
// command take it.
Status LoadFromBmp(MenuBitmap& bitmap, const std::string& fileName) {
  const auto picture = ReadBmp1(fileName);
  // A read error returns before TakeBmpPicture runs, so the bitmap is never touched by a file that
  // cannot be read.
  if (!picture) return picture.error();
  return TakeBmpPicture(bitmap, picture.value());
}

// The pixels are sized to the full capacity and zeroed, then only the first PictureSize bytes get
// value, so any spare capacity stays 0; room 0 is what the cases below call a table bitmap.
MenuBitmap Filled(std::uint8_t width, std::uint8_t height, std::uint8_t value, std::int32_t room = 0) {
  MenuBitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.room = room;
  bitmap.pixels.assign(static_cast<std::size_t>(PictureCapacity(width, height)), 0);
  std::fill_n(bitmap.pixels.begin(), PictureSize(width, height), value);
  return bitmap;
}

Bmp1Picture Picture(std::int32_t width, std::int32_t height) {
  // Stride times height bytes of 0xFF; these read back as set pixels, which the corner check in
  // TakingAPictureChecksSizeAndRoom relies on.
  return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(Bmp1Stride(width) * height), 0xFF)};
}

TEST(BitmapFiles, DefaultNames) {
  struct Case {
    const char* image;
    std::int32_t id;
    const char* expected;
  };
  // Ids are padded to three digits but never cut (1234 stays whole), and everything from the file
  // name's first dot on is dropped ("a.b.fls" gives "a_"), for both backslash and slash paths.
  const Case cases[] = {
      {"C:\\fls\\3310.fls", 299, "C:\\fls\\3310_bitmap299.bmp"},
      {"C:\\fls\\3310.fls", 5, "C:\\fls\\3310_bitmap005.bmp"},
      {"/tmp/a.b.fls", 12, "/tmp/a_bitmap012.bmp"},
      {"noext", 1234, "noext_bitmap1234.bmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(DefaultBitmapFileName(c.image, c.id), c.expected);
  EXPECT_EQ(DefaultSheetFileName("/tmp/a.b.fls"), "/tmp/a_bitmaps.bmp");
  // BitmapFileName takes a ready prefix and strips nothing from it.
  EXPECT_EQ(BitmapFileName("out/x", 7), "out/x_bitmap007.bmp");
}

TEST(BitmapFiles, TakingAPictureChecksSizeAndRoom) {
  struct Case {
    const char* what;
    std::int32_t room, width, height;
    bool taken;
  };
  // Room 0 allows any width and height up to 255, while a nonzero room caps the picture's
  // capacity: 20 x 16 fits in 40 bytes, but 21 x 16 needs more.
  const Case cases[] = {
      {"table bitmap, any size up to 255", 0, 255, 255, true},
      {"width 256", 0, 256, 8, false},
      {"height 300", 0, 8, 300, false},
      {"loose bitmap within its room (2 bands of 20)", 40, 20, 16, true},
      {"loose bitmap beyond its room (2 bands of 24)", 40, 21, 16, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuBitmap bitmap = Filled(8, 8, 0x81, c.room);
    const MenuBitmap before = bitmap;
    const Status taken = TakeBmpPicture(bitmap, Picture(c.width, c.height));
    EXPECT_EQ(taken.ok(), c.taken) << taken.message();
    if (taken) {
      EXPECT_EQ(bitmap.width, c.width);
      EXPECT_EQ(bitmap.height, c.height);
      EXPECT_EQ(bitmap.pixels.size(), static_cast<std::size_t>(PictureCapacity(c.width, c.height)));
      // The all-0xFF picture must reach the last pixel of the new size, which shows the capacity
      // was taken from the new width and height.
      EXPECT_TRUE(GetPixel(bitmap, {c.width - 1, c.height - 1}));
    } else {
      EXPECT_FALSE(taken.message().empty());
      // A refusal leaves both the pixels and the size exactly as they were.
      EXPECT_EQ(bitmap.pixels, before.pixels);
      EXPECT_EQ(bitmap.width, before.width);
    }
  }
}

TEST(BitmapFiles, LoadAllTakesOnlyTheFilesThereAre) {
  testing::TempDir dir;
  const std::string prefix = dir.File("p");
  // Bitmap 3 has room 4, so it can hold only a small picture.
  std::vector<MenuBitmap> bitmaps = {Filled(8, 8, 0x01), Filled(9, 5, 0x02), Filled(10, 12, 0x03), Filled(4, 8, 0x04, 4)};
  const std::vector<MenuBitmap> before = bitmaps;
  ASSERT_TRUE(SaveAllBitmaps({Filled(8, 8, 0x10), Filled(1, 1, 0), Filled(3, 3, 0x05), Filled(16, 8, 0xFF)}, prefix));
  // With file 1 removed, bitmap 1 must be reported as skipped, not as refused.
  std::filesystem::remove(BitmapFileName(prefix, 1));

  const LoadAllReport report = LoadAllBitmaps(bitmaps, prefix);
  EXPECT_EQ(report.loaded, (std::vector<std::int32_t>{0, 2}));
  EXPECT_EQ(report.skipped, (std::vector<std::int32_t>{1}));
  // A file that is present but refused counts as neither loaded nor skipped, and the bitmap keeps
  // its picture.
  ASSERT_EQ(report.refusals.size(), 1u) << "16 x 8 does not fit bitmap 3's 4 bytes";
  EXPECT_EQ(bitmaps[0].pixels, Filled(8, 8, 0x10).pixels);
  EXPECT_EQ(bitmaps[1].pixels, before[1].pixels);
  // A table bitmap takes the file's size (3 x 3) along with its pixels.
  EXPECT_EQ(bitmaps[2].width, 3);
  EXPECT_EQ(bitmaps[3].pixels, before[3].pixels);
}

TEST(BitmapFiles, SaveAllGoesOnPastFilesItCannotWrite) {
  testing::TempDir dir;
  const std::string prefix = dir.File("p");
  const std::vector<MenuBitmap> bitmaps = {Filled(8, 8, 0x01), Filled(8, 8, 0x22), Filled(8, 8, 0x0F), Filled(8, 8, 0x04)};
  // A folder where the first and the last file go.
  std::filesystem::create_directory(BitmapFileName(prefix, 0));
  std::filesystem::create_directory(BitmapFileName(prefix, 3));
  const SaveAllReport report = SaveAllBitmaps(bitmaps, prefix);
  EXPECT_FALSE(report);
  EXPECT_EQ(report.written, 2);
  ASSERT_EQ(report.failures.size(), 2u);
  EXPECT_NE(report.failures[0].find(BitmapFileName(prefix, 0)), std::string::npos) << report.failures[0];
  EXPECT_NE(report.failures[1].find(BitmapFileName(prefix, 3)), std::string::npos) << report.failures[1];
  // Failures come in id order, and message() joins them with "; ".
  EXPECT_EQ(report.message(), report.failures[0] + "; " + report.failures[1]);
  for (std::int32_t id : {1, 2}) {
    MenuBitmap loaded = Filled(1, 1, 0);
    ASSERT_TRUE(LoadFromBmp(loaded, BitmapFileName(prefix, id)));
    EXPECT_EQ(loaded.pixels, bitmaps[static_cast<std::size_t>(id)].pixels);
  }
}

TEST(BitmapFiles, SavedBitmapLoadsBack) {
  testing::TempDir dir;
  MenuBitmap bitmap = Filled(13, 10, 0);
  // 13 x 10 is a whole multiple of 8 in neither direction, and the three pixels hit both corners
  // and one inner spot.
  PutPixel(bitmap, {12, 9}, true);
  PutPixel(bitmap, {0, 0}, true);
  PutPixel(bitmap, {5, 7}, true);
  ASSERT_TRUE(SaveBitmapToBmp(bitmap, dir.File("b.bmp")));
  // Starting as a 2 x 2 bitmap of 0xFF shows that loading replaces the size as well as the pixels.
  MenuBitmap loaded = Filled(2, 2, 0xFF);
  ASSERT_TRUE(LoadFromBmp(loaded, dir.File("b.bmp")));
  EXPECT_EQ(loaded.pixels, bitmap.pixels);
  EXPECT_FALSE(LoadFromBmp(loaded, dir.File("none.bmp")));
}

}  // namespace
}  // namespace kestrix
