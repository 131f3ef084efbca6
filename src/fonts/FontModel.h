#pragma once

// The editable model of the font section (PPM section 2): plain data, no Qt.
//
// Font section, offsets from S = sectionOffset[2], big-endian:
//   S+8       9   "FONTfconv" in a phone's own section; never read or written
//   S+36      4   number of font sets N
//   S+40   44·N   set records: +8 u32 range table position (from the record),
//                 +14 u16 range entries - 1, +24 size name (11), +35 weight (6)
//   range tables, one per set, back to back: {u16 first, u16 last, u32 packed}
//     packed: bits 14-31 start row, 10-13 strip, 5-9 Y size, 0-4 tag
//   a gap (kept by the rebuild; real sections: 8 × Σ(record byte 13 + 1)),
//   the strip table (12 bytes per strip:
//     u32 data position from the entry, 00 01, 00, X size, u32 rows),
//   then the strips' pictures in pages of 8 rows, one byte per column.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrix {

constexpr int kFontSection = 2;
constexpr std::int32_t kFontSetCountOffset = 36;
constexpr std::int32_t kFontRecordsOffset = 40;
constexpr std::int32_t kFontRecordSize = 44;
constexpr std::int32_t kFontRangeEntrySize = 8;
// Real font sections carry this text at section offset 8 (the demos do too);
// the parse does not rely on it.
constexpr std::int32_t kFontDescriptorOffset = 8;
constexpr std::string_view kFontDescriptor = "FONTfconv";
constexpr std::int32_t kFontStripEntrySize = 12;
constexpr int kFontMaxXSize = 16;  // a row is a 16-bit mask
constexpr int kFontMaxYSize = 31;  // 5 bits of the packed word
constexpr int kFontMaxStrips = 16;  // 4 bits of the packed word
constexpr std::int32_t kFontMaxStartRow = (1 << 18) - 1;
// More characters than IDs exist can only come from a damaged range table.
constexpr std::int64_t kFontMaxCharsPerSet = 0x10000;

struct FontChar {
  std::uint16_t id = 0;
  std::int32_t startRow = 0;
  std::uint8_t stripIndex = 0;
  std::uint8_t xSize = 1;
  std::uint8_t ySize = 0;
  // ySize masks, row 0 at the top; bit c is column c, bit 0 the leftmost.
  std::vector<std::uint16_t> rows;
  friend bool operator==(const FontChar&, const FontChar&) = default;
};

struct FontSet {
  std::string sizeName;    // 8-bit text as stored, zero bytes left out
  std::string weightName;
  std::uint16_t rangeCountMinus1 = 0;
  std::int32_t rangeTablePosition = -1;  // absolute image offset
  std::vector<FontChar> chars;           // in range order
  std::uint8_t rangeTag = 0;             // tag of the last range entry

  std::string Title() const { return sizeName + "/" + weightName; }
  friend bool operator==(const FontSet&, const FontSet&) = default;
};

struct FontStrip {
  std::int32_t dataPosition = -1;  // absolute image offset
  std::uint8_t xSize = 1;
  std::int32_t rows = 0;
  friend bool operator==(const FontStrip&, const FontStrip&) = default;
};

struct FontModel {
  std::vector<FontSet> sets;  // record order
  std::vector<FontStrip> strips;
  std::vector<std::uint8_t> stripOrder;  // a permutation of the set indices
  std::int32_t gap = 0;  // bytes between the last range table and the strip table
  int minXSize = 1;      // bounds of the X size spin
  int maxXSize = kFontMaxXSize;
  friend bool operator==(const FontModel&, const FontModel&) = default;
};

// value, shifted to bit low and cut to high - low + 1 bits, in place of
// bits low..high of word; the other bits of word stay.
constexpr std::uint32_t SetBits(std::uint32_t word, std::uint32_t value, unsigned low, unsigned high) {
  const unsigned width = high - low + 1;
  const std::uint32_t mask = (width >= 32 ? 0xFFFFFFFFu : ((1u << width) - 1u)) << low;
  return (word & ~mask) | ((value << low) & mask);
}

}  // namespace kestrix
