/*
 * Holds the pixel rules of the bitmap editor and works directly on a MenuBitmap's band-ordered
 * picture bytes, where pixel (x, y) is bit y % 8 of byte (y / 8) * width + x. GetPixel and
 * PutPixel check bounds against both the size and the buffer. The shape tools draw only by calling
 * PutPixel with dark set to true. FitsRoom guards ChangeWidth and ChangeHeight, which rearrange or
 * resize the buffer for a new size.
 */
#include "bitmaps/BitmapTools.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kestrix {
namespace {

struct Corners {
  std::int32_t xa, xb, ya, yb;
};

// Orders the two dragged corners so that the outline loops run from low to high, whichever way the
// mouse moved.
Corners Sorted(Cell from, Cell to) {
  return {std::min(from.x, to.x), std::max(from.x, to.x), std::min(from.y, to.y), std::max(from.y, to.y)};
}

// Each corner is drawn by both loops. In the dotted form, a corner stays clear only when its x and
// y are both multiples of 3.
void Outline(MenuBitmap& bitmap, Cell from, Cell to, bool dotted) {
  const Corners c = Sorted(from, to);
  for (std::int32_t x = c.xa; x <= c.xb; ++x) {
    if (dotted && x % 3 == 0) continue;
    PutPixel(bitmap, {x, c.ya}, true);
    PutPixel(bitmap, {x, c.yb}, true);
  }
  for (std::int32_t y = c.ya; y <= c.yb; ++y) {
    if (dotted && y % 3 == 0) continue;
    PutPixel(bitmap, {c.xa, y}, true);
    PutPixel(bitmap, {c.xb, y}, true);
  }
}

}  // namespace

bool GetPixel(const MenuBitmap& bitmap, Cell cell) {
  if (cell.x < 0 || cell.y < 0 || cell.x >= bitmap.width || cell.y >= bitmap.height) return false;
  const auto at = static_cast<std::size_t>((cell.y / 8) * bitmap.width + cell.x);
  return at < bitmap.pixels.size() && ((bitmap.pixels[at] >> (cell.y % 8)) & 1) != 0;
}

bool PutPixel(MenuBitmap& bitmap, Cell cell, bool dark) {
  // A bitmap without a picture never changes, even where its size would allow the cell.
  if (bitmap.noPicture) return false;
  if (cell.x < 0 || cell.y < 0 || cell.x >= bitmap.width || cell.y >= bitmap.height) return false;
  const auto at = static_cast<std::size_t>((cell.y / 8) * bitmap.width + cell.x);
  // A buffer shorter than the size claims also refuses the cell.
  if (at >= bitmap.pixels.size()) return false;
  const auto bit = static_cast<std::uint8_t>(1u << (cell.y % 8));
  const std::uint8_t before = bitmap.pixels[at];
  bitmap.pixels[at] = dark ? static_cast<std::uint8_t>(before | bit) : static_cast<std::uint8_t>(before & ~bit);
  // Reports a change only when the byte really differs, so setting a pixel that is already dark
  // returns false.
  return bitmap.pixels[at] != before;
}

void LineTool::Draw(MenuBitmap& bitmap, Cell from, Cell to) const {
  const std::int32_t dx = to.x - from.x, dy = to.y - from.y;
  // When both cells are the same, n is still 1, so the same cell is put twice and no division by
  // zero happens.
  const std::int32_t n = std::max({std::abs(dx), std::abs(dy), 1});
  // From (0, 0) to (5, 2), n is 5 and y = 2 * i / 5 gives 0, 0, 0, 1, 1, 2. With negative steps
  // the division truncates toward zero, so -2 / 5 gives 0.
  for (std::int32_t i = 0; i <= n; ++i) PutPixel(bitmap, {from.x + dx * i / n, from.y + dy * i / n}, true);
}

void RectangleTool::Draw(MenuBitmap& bitmap, Cell from, Cell to) const { Outline(bitmap, from, to, false); }

void DottedRectangleTool::Draw(MenuBitmap& bitmap, Cell from, Cell to) const { Outline(bitmap, from, to, true); }

bool FitsRoom(const MenuBitmap& bitmap, std::int32_t width, std::int32_t height) {
  if (bitmap.noPicture) return width == bitmap.width && height == bitmap.height;
  // Room 0 marks a bitmap that may take any size. Otherwise the capacity needed for the new size
  // must fit in the room.
  return bitmap.room == 0 || bitmap.room >= PictureCapacity(width, height);
}

bool ChangeWidth(MenuBitmap& bitmap, std::int32_t typed) {
  const std::int32_t w = bitmap.width, h = bitmap.height;
  // Only the low byte counts, so a typed 300 becomes 44. The room check and the no-change shortcut
  // both use that value.
  const std::int32_t newWidth = typed & 0xFF;
  if (!FitsRoom(bitmap, newWidth, h)) return false;
  if (newWidth == w) return true;

  const std::int32_t bands = BandCount(h);
  // The new picture is built in a separate vector because the buffer may be replaced below while
  // the old bytes are still being read. For example, from width 10 to width 6, byte x = 3 of band
  // 1 moves from 13 to 9.
  std::vector<std::uint8_t> picture(static_cast<std::size_t>(bands * newWidth), 0);
  for (std::int32_t b = 0; b < bands; ++b) {
    for (std::int32_t x = 0; x < std::min(w, newWidth); ++x) {
      const auto from = static_cast<std::size_t>(b * w + x);
      if (from < bitmap.pixels.size()) picture[static_cast<std::size_t>(b * newWidth + x)] = bitmap.pixels[from];
    }
  }
  const auto capacity = static_cast<std::size_t>(PictureCapacity(newWidth, h));
  // When the capacity is the same and the buffer is large enough, the buffer is kept, so bytes
  // after the new picture keep their old values.
  if (capacity != static_cast<std::size_t>(PictureCapacity(w, h)) || bitmap.pixels.size() < capacity) {
    bitmap.pixels.assign(capacity, 0);
  }
  std::copy(picture.begin(), picture.end(), bitmap.pixels.begin());
  bitmap.width = static_cast<std::uint8_t>(newWidth);
  return true;
}

bool ChangeHeight(MenuBitmap& bitmap, std::int32_t typed) {
  const std::int32_t newHeight = typed & 0xFF;
  if (!FitsRoom(bitmap, bitmap.width, newHeight)) return false;
  const auto capacity = static_cast<std::size_t>(PictureCapacity(bitmap.width, newHeight));
  // Resizing keeps the leading bytes. Each band keeps its offset b * width, so a taller picture
  // gains zero bands and a shorter one loses its last bands.
  if (capacity != bitmap.pixels.size()) bitmap.pixels.resize(capacity, 0);
  bitmap.height = static_cast<std::uint8_t>(newHeight);
  return true;
}

}  // namespace kestrix
