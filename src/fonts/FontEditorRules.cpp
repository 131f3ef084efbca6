/*
 * The Fonts editor's rules with no widgets: reading the X Size field, mapping a point to a grid
 * cell, setting pixels and lines, and copying a rendered system-font character into rows. Every
 * pixel edit goes through SetPixel, which works on each row's 16-bit word with bit n as column n.
 * CellAt is CellAtPitch shifted to the dialog's fixed grid.
 */
#include "fonts/FontEditorRules.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace kestrix {

XSizeInput ReadXSizeText(std::string_view text) {
  // Leading and trailing blanks are allowed, as the field exchange allows them.
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  long long value = 0;
  const auto* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars takes a leading minus but no plus or inner blank. Anything left unread counts as
  // not an integer, as in "12a" or "1 2".
  if (text.empty() || error == std::errc::invalid_argument || stop != end) return {std::nullopt, "Please enter an integer."};
  // An overflowing number gets the range message, as 0 or 17 do.
  if (error == std::errc::result_out_of_range || value < 1 || value > kFontMaxXSize) {
    return {std::nullopt, "Please enter an integer between 1 and 16."};
  }
  return {static_cast<int>(value), {}};
}

std::string ApplyXSizeText(FontChar& ch, std::string_view text) {
  XSizeInput input = ReadXSizeText(text);
  if (input.size) ch.xSize = static_cast<std::uint8_t>(*input.size);
  return input.message;
}

std::optional<GridCell> CellAt(const FontChar& ch, int x, int y) {
  return CellAtPitch(ch, x - kFontGridLeft, y - kFontGridTop, kFontGridCell);
}

std::optional<GridCell> CellAtPitch(const FontChar& ch, int x, int y, int pitch) {
  // Negative points are refused before dividing, since division truncates toward zero and -3 / 8
  // would give cell 0.
  if (pitch < 1 || x < 0 || y < 0) return std::nullopt;
  const GridCell cell{x / pitch, y / pitch};
  // At pitch 8, x 40 gives column 5, which misses a character of X size 5. The 16 bound also stops
  // columns of an X size above 16.
  if (cell.column >= ch.xSize || cell.column >= kFontMaxXSize || cell.row >= ch.ySize) return std::nullopt;
  return cell;
}

bool SetPixelLine(FontChar& ch, GridCell from, GridCell to, bool dark) {
  // n is the distance along the longer axis, at least 1 so that one cell divides too. Point i lies
  // i/n of the way with truncating division: (0,0) to (4,2) sets (0,0), (1,0), (2,1), (3,1),
  // (4,2).
  const int n = std::max({std::abs(to.column - from.column), std::abs(to.row - from.row), 1});
  bool changed = false;
  for (int i = 0; i <= n; ++i) {
    const GridCell at{from.column + (to.column - from.column) * i / n, from.row + (to.row - from.row) * i / n};
    // SetPixel comes first in the ||, so every point is set.
    changed = SetPixel(ch, at, dark) || changed;
  }
  return changed;
}

bool SetPixel(FontChar& ch, GridCell cell, bool dark) {
  // The limit is the stored rows, not the Y size, so any row the vector holds can be set.
  if (cell.column < 0 || cell.column >= kFontMaxXSize || cell.row < 0 || static_cast<std::size_t>(cell.row) >= ch.rows.size()) {
    return false;
  }
  auto& row = ch.rows[static_cast<std::size_t>(cell.row)];
  const auto bit = static_cast<std::uint16_t>(1u << cell.column);
  const auto changed = static_cast<std::uint16_t>(dark ? row | bit : row & ~bit);
  // The row is left untouched when the bit already has the wanted value. The false result lets
  // callers skip repaints and signals.
  if (changed == row) return false;
  row = changed;
  return true;
}

// Halving truncates: a cell height of 17 gives 8, which fits a first Y size of 8.
bool ImportFits(int cellHeight, int firstYSize) { return cellHeight / 2 <= firstYSize; }

std::uint8_t ImportedXSize(int renderedWidth) {
  return static_cast<std::uint8_t>(std::clamp(renderedWidth, 1, kFontMaxXSize));
}

void ImportRenderedCharacter(FontChar& ch, bool changeXSize, int advanceWidth, int cellHeight, int internalLeading,
                             const std::function<bool(int column, int row)>& black) {
  if (changeXSize) ch.xSize = ImportedXSize(advanceWidth);
  // All rows are cleared first, so rows and columns the rendering does not reach stay empty.
  std::fill(ch.rows.begin(), ch.rows.end(), std::uint16_t{0});
  // A cell height of 16 with a leading of 3 reads 13 rows, but only 10 when 10 rows are stored.
  const int rows = std::min<int>(cellHeight - internalLeading, static_cast<int>(ch.rows.size()));
  // A row holds 16 columns; pixels further right are lost.
  const int columns = std::min(advanceWidth, kFontMaxXSize);
  for (int j = 0; j < rows; ++j) {
    for (int k = 0; k < columns; ++k) {
      if (black(k, j)) SetPixel(ch, {k, j}, true);
    }
  }
}

}  // namespace kestrix
