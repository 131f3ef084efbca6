#pragma once

// The Fonts editor's rules without the dialogs: what a typed X size does,
// which grid cell a mouse point hits, how a pixel is set, and how a
// character rendered from a system font becomes rows. The Qt dialogs call
// these; the tests drive them directly.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "fonts/FontModel.h"

namespace kestrix {

// The character grid of the dialog, in client pixels: 8 pixels per cell.
constexpr int kFontGridLeft = 105;
constexpr int kFontGridTop = 180;
constexpr int kFontGridCell = 8;

// The result of reading the X Size field: the size, or the dialog
// framework's message ("Please enter an integer." or "Please enter an
// integer between 1 and 16.").
struct XSizeInput {
  std::optional<int> size;
  std::string message;
};
XSizeInput ReadXSizeText(std::string_view text);

// Applies a typed X size to the character: on success the character takes
// it and the message is empty; otherwise the character keeps its X size.
std::string ApplyXSizeText(FontChar& ch, std::string_view text);

struct GridCell {
  int column;
  int row;
};
// The cell under a client point, only when it belongs to the character
// (column below its X size, row below its Y size); the right and bottom
// border lines lie outside.
std::optional<GridCell> CellAt(const FontChar& ch, int x, int y);

// The same rule for a grid drawn from (0, 0) at any pitch (the zoomed view).
std::optional<GridCell> CellAtPitch(const FontChar& ch, int x, int y, int pitch);

// Sets (dark) or clears a pixel of the character; true when its row changed.
bool SetPixel(FontChar& ch, GridCell cell, bool dark);

// Every pixel of the line between two cells (both included, stepped evenly
// along the longer axis), so that a fast drag leaves no gaps; true when a
// row changed.
bool SetPixelLine(FontChar& ch, GridCell from, GridCell to, bool dark);

// --- import of a system font ---
// The first character code and the last one that are rendered.
constexpr std::uint16_t kImportFirstId = 0x20;
constexpr std::uint16_t kImportLastId = 0x7A;

// A font fits a set when half its cell height is at most the Y size of the
// set's first character.
bool ImportFits(int cellHeight, int firstYSize);

// The X size a character takes from a rendered advance width: the model
// holds 1 to 16, so 0 gives 1 and widths above 16 give 16.
std::uint8_t ImportedXSize(int renderedWidth);

// Rows of a rendered character: black(k, j) tells whether the pixel at
// column k of the cell, row j below the internal leading, is pure black.
// Rows from 0 to H - L - 1 and columns below the advance width are read;
// only the character's Y size rows and 16 columns are kept.
void ImportRenderedCharacter(FontChar& ch, bool changeXSize, int advanceWidth, int cellHeight, int internalLeading,
                             const std::function<bool(int column, int row)>& black);

}  // namespace kestrix
