#pragma once

// The font section read the way tools written against phones' own sections
// read it, on purpose without any of Kestrix's font code: the strip table
// is found behind the range tables, and strip i is taken to hold X size
// (X size of strip 0) + i, whatever its own entry says. A section whose
// strips skip an X size reads back wrong here although ParseFonts, which
// takes each strip's own X size, would read it right.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

namespace kestrix::testing {

// Every set's characters as (id, x, y, rows), sets in record order; nothing
// when the section cannot be walked.
using PositionalGlyphs = std::vector<std::tuple<std::uint16_t, int, int, std::vector<std::uint16_t>>>;

inline std::optional<PositionalGlyphs> ReadGlyphsByPosition(std::span<const std::uint8_t> image, std::size_t section) {
  const auto be16 = [&](std::size_t at) -> std::optional<std::uint32_t> {
    if (at + 2 > image.size()) return std::nullopt;
    return std::uint32_t{image[at]} << 8 | image[at + 1];
  };
  const auto be32 = [&](std::size_t at) -> std::optional<std::uint32_t> {
    const auto high = be16(at);
    const auto low = be16(at + 2);
    if (!high || !low) return std::nullopt;
    return *high << 16 | *low;
  };

  const auto sets = be32(section + 36);
  if (!sets || *sets == 0 || *sets > 64) return std::nullopt;
  struct Range {
    std::size_t set;
    std::uint32_t first, last, packed;
  };
  std::vector<Range> ranges;
  std::size_t rangesEnd = 0;
  std::uint32_t highestStrip = 0;
  for (std::size_t s = 0; s < *sets; ++s) {
    const std::size_t record = section + 40 + 44 * s;
    const auto offset = be32(record + 8);
    const auto countMinus1 = be16(record + 14);
    if (!offset || !countMinus1) return std::nullopt;
    const std::size_t table = record + *offset;
    for (std::size_t e = 0; e <= *countMinus1; ++e) {
      const auto first = be16(table + 8 * e);
      const auto last = be16(table + 8 * e + 2);
      const auto packed = be32(table + 8 * e + 4);
      if (!first || !last || !packed) return std::nullopt;
      ranges.push_back({s, *first, *last, *packed});
      if (*first <= *last) highestStrip = std::max(highestStrip, *packed >> 10 & 0xF);
    }
    rangesEnd = table + 8 * (std::size_t{*countMinus1} + 1);
  }

  // The strip table: the first group of four words "0000 ???? 0001 ????"
  // that follows a blank group (every word 0000 or FFFF).
  std::optional<std::size_t> stripTable;
  bool blankSeen = false;
  for (std::size_t at = rangesEnd; at + 8 <= image.size() && !stripTable; at += 8) {
    bool blank = true;
    for (std::size_t w = 0; w < 4; ++w) blank = blank && (*be16(at + 2 * w) == 0 || *be16(at + 2 * w) == 0xFFFF);
    if (blankSeen && *be16(at) == 0 && *be16(at + 4) == 1) stripTable = at;
    blankSeen = blankSeen || blank;
  }
  if (!stripTable || *stripTable + 8 > image.size()) return std::nullopt;
  const int firstXSize = image[*stripTable + 7];

  PositionalGlyphs glyphs;
  for (const Range& range : ranges) {
    const std::uint32_t strip = range.packed >> 10 & 0xF;
    const std::size_t entry = *stripTable + 12 * std::size_t{strip};
    const auto data = be32(entry);
    const auto stripRows = be32(entry + 8);
    if (!data || !stripRows) return std::nullopt;
    const int xSize = firstXSize + static_cast<int>(strip);
    const int ySize = static_cast<int>(range.packed >> 5 & 0x1F);
    for (std::uint32_t id = range.first; id <= range.last; ++id) {
      const std::uint32_t start = (range.packed >> 14) + static_cast<std::uint32_t>(ySize) * (id - range.first);
      std::vector<std::uint16_t> rows(static_cast<std::size_t>(ySize), 0);
      for (int r = 0; r < ySize; ++r) {
        const std::uint32_t row = start + static_cast<std::uint32_t>(r);
        if (row >= *stripRows) return std::nullopt;
        for (int c = 0; c < xSize && c < 16; ++c) {
          const std::size_t at = entry + *data + row / 8 * static_cast<std::size_t>(xSize) + static_cast<std::size_t>(c);
          if (at >= image.size()) return std::nullopt;
          if (image[at] >> (row % 8) & 1) rows[static_cast<std::size_t>(r)] = static_cast<std::uint16_t>(rows[static_cast<std::size_t>(r)] | 1u << c);
        }
      }
      glyphs.emplace_back(static_cast<std::uint16_t>(id), xSize, ySize, std::move(rows));
    }
  }
  return glyphs;
}

}  // namespace kestrix::testing
