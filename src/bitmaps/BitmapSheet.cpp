/*
 * Draws every menu bitmap onto one 1-bit BMP sheet and reads the pictures back from such a sheet.
 * LayOutSheet places the cells, and both directions use it, so one bitmap lands on the same pixels
 * when it is written and when it is read. SheetRows holds the packed BMP rows and turns top-down
 * sheet coordinates into bytes. DrawBitmapSheet and FillFromSheet convert between those rows and
 * the band layout that MenuBitmap pictures use: byte (y / 8) * width + x, bit y % 8.
 */
#include "bitmaps/BitmapSheet.h"

#include <algorithm>

namespace kestrix {
namespace {

// Packs one bit per pixel, most significant bit first, so sheet column x is bit 0x80 >> (x % 8) of
// byte x / 8. Rows are stored bottom-up: with height 10, sheet row 0 is buffer row 9.
class SheetRows {
 public:
  // A blank sheet: height rows of Bmp1Stride(width) bytes, all zero.
  SheetRows(std::int32_t width, std::int32_t height)
      : stride_(Bmp1Stride(width)), height_(height), rows_(static_cast<std::size_t>(stride_ * height), 0) {}
  // Wraps rows that were already read, which must be height rows of Bmp1Stride(width) bytes each.
  SheetRows(std::int32_t height, std::vector<std::uint8_t> rows, std::int32_t width)
      : stride_(Bmp1Stride(width)), height_(height), rows_(std::move(rows)) {}

  // Top-down Y; the buffer is bottom-up, as BMP rows are.
  void Set(std::int32_t x, std::int32_t y) {
    // Only y is checked here. The dotted bottom line of a shelf's tallest bitmap at Y0 + M + 2
    // reaches the layout's height on the last shelf and is lost there.
    if (y < 0 || y >= height_) return;  // below the sheet: dropped
    rows_[Index(x, y)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
  }
  bool Get(std::int32_t x, std::int32_t y) const { return (rows_[Index(x, y)] & (0x80u >> (x % 8))) != 0; }
  std::vector<std::uint8_t>& bytes() { return rows_; }

 private:
  std::size_t Index(std::int32_t x, std::int32_t y) const {
    return static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(stride_) + static_cast<std::size_t>(x / 8);
  }

  std::int32_t stride_;
  std::int32_t height_;
  std::vector<std::uint8_t> rows_;
};

// Band layout: pixel (3, 9) of a 10-wide picture is bit 1 of byte (9 / 8) * 10 + 3 = 13. A byte
// past the buffer reads as clear.
bool PixelSet(const MenuBitmap& bitmap, std::int32_t x, std::int32_t y) {
  const auto at = static_cast<std::size_t>((y / 8) * bitmap.width + x);
  return at < bitmap.pixels.size() && ((bitmap.pixels[at] >> (y % 8)) & 1) != 0;
}

}  // namespace

// Example at width 640 with widths 300, 300, 50: the first cell goes at 0 and x0 becomes 302; 300
// + 302 + 2 = 604 < 640, so the second goes at 302 and x0 becomes 604; 50 + 604 + 2 = 656 >= 640,
// so the third opens a shelf at y0 = 302's shelf height + 2.
SheetLayout LayOutSheet(const std::vector<MenuBitmap>& bitmaps, std::int32_t sheetWidth) {
  SheetLayout layout;
  std::int32_t x0 = 0, y0 = 0, tallest = 0;
  for (const MenuBitmap& bitmap : bitmaps) {
    if (bitmap.noPicture) {
      // A bitmap without a picture records the current corner only to keep cells indexed by ID. It
      // does not advance x0 or change the shelf height, so the next bitmap takes that place.
      layout.cells.push_back({x0, y0, false});
      continue;
    }
    if (bitmap.width + x0 + 2 >= sheetWidth) {
      y0 += tallest + 2;
      tallest = 0;
      x0 = 0;
    }
    tallest = std::max<std::int32_t>(tallest, bitmap.height);
    layout.cells.push_back({x0, y0});
    x0 += bitmap.width + 2;
  }
  // Adds the last shelf's tallest bitmap plus its two frame rows. On earlier shelves the bottom
  // dots of the tallest bitmap fall on the next shelf's top line, because that shelf starts at y0
  // + tallest + 2.
  layout.height = y0 + tallest + 2;
  return layout;
}

Result<Bmp1Picture> DrawBitmapSheet(const std::vector<MenuBitmap>& bitmaps) {
  const SheetLayout layout = LayOutSheet(bitmaps, kSheetWidth);
  // The height limit is checked before any rows are allocated.
  if (layout.height > kSheetMaxRows) {
    return Error{ErrorCode::NoRoom, "the bitmaps need " + std::to_string(layout.height) +
                                        " rows on a sheet; at most " + std::to_string(kSheetMaxRows) + " fit"};
  }
  SheetRows sheet(kSheetWidth, layout.height);
  for (std::size_t i = 0; i < bitmaps.size(); ++i) {
    const MenuBitmap& bitmap = bitmaps[i];
    const auto [x0, y0, onSheet] = layout.cells[i];
    if (!onSheet) continue;
    const std::int32_t w = bitmap.width, h = bitmap.height;
    for (std::int32_t y = 0; y < h; ++y) {
      for (std::int32_t x = 0; x < w; ++x) {
        if (PixelSet(bitmap, x, y)) sheet.Set(x0 + 1 + x, y0 + 1 + y);
      }
    }
    // Vertical dots cover rows Y0 through Y0 + h + 1 at columns X0 and X0 + w + 2. Each row whose
    // (Y + 1) is a multiple of 3 is skipped, so with y0 = 0 the rows 2, 5 and 8 stay clear.
    for (std::int32_t j = 0; j <= h + 1; ++j) {
      if ((y0 + j + 1) % 3 == 0) continue;
      sheet.Set(x0, y0 + j);
      sheet.Set(x0 + w + 2, y0 + j);
    }
    // Horizontal dots cover only the columns inside the frame, X0 + 1 through X0 + w, and skip
    // each column that is a multiple of 3.
    for (std::int32_t k = 0; k < w; ++k) {
      if ((x0 + 1 + k) % 3 == 0) continue;
      sheet.Set(x0 + 1 + k, y0);
      sheet.Set(x0 + 1 + k, y0 + h + 2);
    }
  }
  Bmp1Picture picture;
  picture.width = kSheetWidth;
  picture.height = layout.height;
  picture.rows = std::move(sheet.bytes());
  return picture;
}

Status WriteBitmapSheet(const MenuBitmapTable& table, const std::string& fileName) {
  auto sheet = DrawBitmapSheet(table.menuBitmaps);
  if (!sheet) return sheet.error();
  return WriteBmp1(fileName, sheet.value().rows, sheet.value().width, sheet.value().height);
}

SheetReading FillFromSheet(std::vector<MenuBitmap>& bitmaps, const Bmp1Picture& picture) {
  // The layout is computed at the sheet's own width and at the bitmaps' current sizes. A sheet of
  // another width or drawn for other sizes therefore puts the cells elsewhere.
  const SheetLayout layout = LayOutSheet(bitmaps, picture.width);
  const SheetRows sheet(picture.height, picture.rows, picture.width);
  for (std::size_t i = 0; i < bitmaps.size(); ++i) {
    MenuBitmap& bitmap = bitmaps[i];
    const auto [x0, y0, onSheet] = layout.cells[i];
    if (!onSheet) continue;
    // Rows below the sheet, or (on a sheet narrower than a bitmap) columns
    // beyond its right edge: the sheet was made for other sizes.
    if (y0 + bitmap.height >= picture.height || x0 + bitmap.width >= picture.width) {
      // Returns at once, so the bitmaps before index i have already taken their pictures.
      return {SheetReading::Outcome::DoesNotFit, static_cast<std::int32_t>(i), std::string(kSheetInvalidMessage)};
    }
    if (std::ssize(bitmap.pixels) < PictureSize(bitmap)) {
      // A buffer shorter than the picture grows to the full capacity and zero-fills the new bytes.
      bitmap.pixels.resize(static_cast<std::size_t>(PictureCapacity(bitmap.width, bitmap.height)), 0);
    }
    // The picture size is rounded up to a multiple of 4 and capped at the buffer, then cleared
    // before the pixels are set. A 30-byte picture clears 32 bytes; any bytes beyond those keep
    // their values.
    const auto padded = static_cast<std::size_t>((PictureSize(bitmap) + 3) / 4 * 4);
    std::fill_n(bitmap.pixels.begin(), std::min(padded, bitmap.pixels.size()), std::uint8_t{0});
    for (std::int32_t y = 0; y < bitmap.height; ++y) {
      for (std::int32_t x = 0; x < bitmap.width; ++x) {
        // Only picture pixels are read, at the offset (1, 1) inside the cell, so the dotted frame
        // never reaches a picture.
        if (!sheet.Get(x0 + 1 + x, y0 + 1 + y)) continue;
        bitmap.pixels[static_cast<std::size_t>((y / 8) * bitmap.width + x)] |= static_cast<std::uint8_t>(1u << (y % 8));
      }
    }
  }
  return {};
}

SheetReading ReadBitmapSheet(MenuBitmapTable& table, const std::string& fileName) {
  const auto sheet = ReadBmp1(fileName);
  // Fails before any bitmap is touched and reports stoppedAt as -1.
  if (!sheet) return {SheetReading::Outcome::NotABmp, -1, sheet.message()};
  return FillFromSheet(table.menuBitmaps, sheet.value());
}

}  // namespace kestrix
