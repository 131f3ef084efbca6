#pragma once

// Where RebuildFonts puts everything, worked out without touching an image:
// a strip for every X size from the smallest in use to the largest (empty
// where no character has that size), rows allocated set by set in strip order,
// ranges split where the X size, the Y size or the ID succession changes,
// strip data 4-aligned from the start of the strip table. The demo images
// are laid out by the same plan, so that parse and rebuild give them back.

#include <cstdint>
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

}  // namespace kestrix
