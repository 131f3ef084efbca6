#pragma once

// The menu pictures and screen icons of the MCU software, as plain data.
// `MenuBitmapTable::menuBitmaps` owns the list; ParseMenuBitmaps reads the
// table and RebuildMenuBitmaps writes it back (MenuBitmaps.cpp).
//
// Picture layout ("band order"), shared with the font strips: rows come in
// bands of eight, band b is `width` bytes (one per column) starting at byte
// b * width, and bit r of a byte is row 8b + r. A set bit is a dark pixel.
//
//   pixel (x, y)  ->  bit (y % 8) of byte (y / 8) * width + x

#include <cstdint>
#include <vector>

namespace kestrix {

// A word in the MCU area that points at a loose bitmap's entry, with the
// display position (column, row) the phone draws that bitmap at.
struct Placement {
  std::int32_t referenceOffset = -1;  // image offset r of the pointing word; x at r + 4, y at r + 5
  std::uint8_t x = 0;
  std::uint8_t y = 0;
  friend bool operator==(const Placement&, const Placement&) = default;
};

struct MenuBitmap {
  std::uint8_t width = 0;
  std::uint8_t height = 0;
  // Table bitmap: image offset of its picture. Loose bitmap: image offset of
  // its 12-byte entry, whose first word holds the picture's phone address.
  std::int32_t dataOffset = -1;
  // Loose bitmap: bytes between its picture and its entry, the most the
  // picture may take. Table bitmap: 0, meaning no limit.
  std::int32_t room = 0;
  // A table entry whose picture address is 0, as real tables hold a few:
  // it keeps its ID and its entry bytes, but has no picture to show, edit,
  // export or pack (dataOffset -1, pixels zero).
  bool noPicture = false;
  std::vector<Placement> placements;  // loose bitmaps only, at most kMaxPlacements
  // The picture in its first PictureSize bytes; size() is the capacity,
  // never below the picture size.
  std::vector<std::uint8_t> pixels;
  friend bool operator==(const MenuBitmap&, const MenuBitmap&) = default;
};

// The menu bitmaps of one image. Found through the model's code pattern and
// the anchor word behind it, which points at the bitmap table; loose bitmaps
// and their placements follow the table. IDs are indices into menuBitmaps:
// the tableBitmapCount table bitmaps first, then at most 32 loose ones.
// NEWBITMAPFIELD: a new piece of the table goes here (or into MenuBitmap, for one picture).
struct MenuBitmapTable {
  std::int32_t bitmapAnchorOffset = -1;
  std::int32_t bitmapTableOffset = -1;
  std::uint32_t bitmapKindWord = 0;
  std::int32_t tableBitmapCount = 0;
  std::vector<MenuBitmap> menuBitmaps;
  friend bool operator==(const MenuBitmapTable&, const MenuBitmapTable&) = default;
};

constexpr int kMaxLooseBitmaps = 32;
constexpr int kMaxPlacements = 16;

// Bands of eight rows a picture of this height needs.
constexpr std::int32_t BandCount(std::int32_t height) { return (height + 7) / 8; }

// P: the bytes of a width x height picture.
constexpr std::int32_t PictureSize(std::int32_t width, std::int32_t height) { return BandCount(height) * width; }

// C: the buffer a picture of this size gets, each band padded to a multiple
// of four bytes; the room check of a loose bitmap uses the same number.
constexpr std::int32_t PictureCapacity(std::int32_t width, std::int32_t height) {
  return BandCount(height) * ((width + 3) / 4 * 4);
}

inline std::int32_t PictureSize(const MenuBitmap& bitmap) { return PictureSize(bitmap.width, bitmap.height); }

}  // namespace kestrix
