#pragma once

// Where RebuildFonts puts everything, worked out without touching an image:
// a strip for every X size from the smallest in use to the largest (empty
// where no character has that size), rows allocated set by set in strip order,
// ranges split where the X size, the Y size or the ID succession changes,
// strip data 4-aligned from the start of the strip table. The demo images
// are laid out by the same plan, so that parse and rebuild give them back.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "core/Status.h"
#include "fonts/FontModel.h"

namespace kestrix {

struct FontLayoutPlan {
  std::vector<std::vector<std::uint8_t>> rangeTables;  // per set, the bytes of its table
  std::vector<std::vector<std::int32_t>> startRows;    // per set, per character
  std::vector<std::vector<std::uint8_t>> stripIndices;  // per set, per character
  // Data positions relative to the start of the strip table.
  std::vector<FontStrip> strips;
  std::vector<std::uint8_t> stripTable;
  // Everything from the first strip's data to the end of the last one,
  // padding zero; it begins right behind the strip table.
  std::vector<std::uint8_t> bitmapArea;
};

// Refuses a model the section cannot hold: a set without characters, an X
// size outside 1-16, a Y size above 31, a start row beyond 18 bits, more
// than 65536 ranges in a set, or a strip order that is no permutation.
Result<FontLayoutPlan> PlanFontLayout(const std::vector<FontSet>& sets, const std::vector<std::uint8_t>& stripOrder);

// The strip order the parse derives from the start rows (kept exactly as
// the phone's tools lay sections out: a set moves behind a later one when,
// at some X size, its first row lies further down).
std::vector<std::uint8_t> DeriveStripOrder(const std::vector<FontSet>& sets);

// Bytes of one strip picture: X size per page of 8 rows.
constexpr std::int64_t StripBytes(int xSize, std::int64_t rows) { return xSize * ((rows + 7) / 8); }

// One page of a strip picture (8 rows, byte c holding column c, bit r row
// r of the page), up to 16 columns as two words: column c is byte c mod 8
// of `low` (columns 0-7) or of `high` (8-15). Rows move between row masks
// and pages a whole row at a time: a large image's fonts hold hundreds of
// thousands of pixels, read on every open and written on every rebuild.
struct StripPage {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
};

// The first min(columns, 16) bytes of bytes as a page, missing ones clear.
inline StripPage LoadStripPage(std::span<const std::uint8_t> bytes, std::size_t columns) {
  // Byte c to bits 8c..8c+7 whatever the machine's byte order.
  const auto word = [](const std::uint8_t* from) {
    std::uint64_t value;
    std::memcpy(&value, from, sizeof value);
    if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
    return value;
  };
  // Bytes 0 .. n - 1 of a word, n from 0 to 8.
  const auto first = [](std::size_t n) { return n >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n)) - 1; };
  columns = std::min(columns, std::size_t{16});
  if (bytes.size() >= 16) {
    // Most pages: two loads straight from the picture, the columns past the
    // page cut off.
    return {word(bytes.data()) & first(columns), columns > 8 ? word(bytes.data() + 8) & first(columns - 8) : 0};
  }
  std::uint8_t page[16] = {};
  std::copy_n(bytes.begin(), std::min(columns, bytes.size()), page);
  return {word(page), word(page + 8)};
}

// The page's bytes ORed into the first min(columns, 16) bytes of out; the
// page's bytes past `columns` must be clear.
inline void OrStripPage(const StripPage& page, std::span<std::uint8_t> out, std::size_t columns) {
  if (out.size() >= 16) {
    // ORing the clear bytes past the columns changes nothing.
    for (std::size_t half = 0; half < 2; ++half) {
      std::uint64_t word = half == 0 ? page.low : page.high;
      if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
      std::uint64_t stored;
      std::memcpy(&stored, out.data() + 8 * half, sizeof stored);
      stored |= word;
      std::memcpy(out.data() + 8 * half, &stored, sizeof stored);
    }
    return;
  }
  const std::size_t n = std::min({columns, out.size(), std::size_t{16}});
  for (std::size_t c = 0; c < n; ++c) {
    const std::uint64_t word = c < 8 ? page.low : page.high;
    out[c] = static_cast<std::uint8_t>(out[c] | (word >> (8 * (c % 8))));
  }
}

// Row `bit` (0-7) of the page as a row mask, bit c for column c: bit `bit`
// of each byte gathered by one multiplication, whose partial products
// never overlap.
constexpr std::uint16_t StripPageRow(const StripPage& page, unsigned bit) {
  constexpr std::uint64_t kBit0OfEachByte = 0x0101010101010101u;
  constexpr std::uint64_t kGather = 0x0102040810204080u;  // byte c's bit 0 to bit 56 + c
  const auto gather = [&](std::uint64_t word) { return (((word >> bit) & kBit0OfEachByte) * kGather) >> 56; };
  // Most characters are at most 8 columns wide.
  if (page.high == 0) return static_cast<std::uint16_t>(gather(page.low));
  return static_cast<std::uint16_t>(gather(page.low) | gather(page.high) << 8);
}

// Bit c of a byte to bit 0 of byte c.
inline constexpr std::array<std::uint64_t, 256> kStripPageSpread = [] {
  std::array<std::uint64_t, 256> spread{};
  for (unsigned m = 0; m < 256; ++m) {
    for (unsigned c = 0; c < 8; ++c) spread[m] |= std::uint64_t{(m >> c) & 1u} << (8 * c);
  }
  return spread;
}();

// Sets the columns of the row mask `row` in row `bit` (0-7) of the page.
constexpr void AddStripPageRow(StripPage& page, std::uint16_t row, unsigned bit) {
  constexpr const auto& kSpread = kStripPageSpread;
  page.low |= kSpread[row & 0xFFu] << bit;
  if (row > 0xFFu) page.high |= kSpread[row >> 8] << bit;
}

}  // namespace kestrix
