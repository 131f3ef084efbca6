#pragma once

// The pixel rules of the Bitmaps editor, without widgets: pixels, the shape
// tools, and laying a picture out again for a new width or height within a
// loose bitmap's room.

#include <cstdint>

#include "bitmaps/MenuBitmap.h"

namespace kestrix {

struct Cell {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

bool GetPixel(const MenuBitmap& bitmap, Cell cell);
// Sets (dark) or clears one pixel; false when the byte did not change, the
// cell lies outside the picture, or the bitmap has no picture.
bool PutPixel(MenuBitmap& bitmap, Cell cell, bool dark);

// A shape drawn from the cell where the left button went down to the cell
// under the mouse. Shapes only ever set pixels.
class ShapeTool {
 public:
  virtual ~ShapeTool() = default;
  virtual void Draw(MenuBitmap& bitmap, Cell from, Cell to) const = 0;
};

// n = max(|dx|, |dy|) (1 when both are 0) steps; point i at
// from + d * i / n, divisions truncating toward zero.
class LineTool final : public ShapeTool {
 public:
  void Draw(MenuBitmap& bitmap, Cell from, Cell to) const override;
};

// The outline of the rectangle with the two cells as corners.
class RectangleTool final : public ShapeTool {
 public:
  void Draw(MenuBitmap& bitmap, Cell from, Cell to) const override;
};

// The outline, but the top and bottom rows leave out every x that is a
// multiple of 3 and the side columns every y that is a multiple of 3
// (picture coordinates), so corners on such places stay clear.
class DottedRectangleTool final : public ShapeTool {
 public:
  void Draw(MenuBitmap& bitmap, Cell from, Cell to) const override;
};

// True when a loose bitmap's room holds a picture of this size (table
// bitmaps, room 0, hold any size). A bitmap without a picture keeps the
// size its entry has.
bool FitsRoom(const MenuBitmap& bitmap, std::int32_t width, std::int32_t height);

// The width as typed (its low 8 bits count). Band b of the new picture
// takes the first min(w, w') bytes of old band b; new columns are clear.
// A new capacity gets a new zero-filled buffer; otherwise the bytes after
// the picture keep their values. False, nothing changed, when the room
// does not hold the new size.
bool ChangeWidth(MenuBitmap& bitmap, std::int32_t typed);

// The height as typed (low 8 bits). The bands stay where they are; a new
// capacity gets a buffer starting with as many old bytes as both hold, the
// rest zero. False, nothing changed, when the room does not hold the new size.
bool ChangeHeight(MenuBitmap& bitmap, std::int32_t typed);

}  // namespace kestrix
