#pragma once

// The bitmap sheet: every menu bitmap on one 640-pixel-wide 1-bit BMP, in
// ID order, each framed by dotted lines, for editing them together in a
// paint program.
//
// Shelves from left to right; sheet Y runs down from the top line:
//   cell corner (X0, Y0); picture pixel (x, y) at (X0 + 1 + x, Y0 + 1 + y)
//   next cell on the shelf at X0 + w + 2; a new shelf when w + X0 + 2 >= 640,
//   at Y0 + M + 2 (M the tallest height on the shelf that ends), X0 = 0
//   vertical dots at X0 and X0 + w + 2, rows Y0 .. Y0 + h + 1, where (Y + 1) % 3 != 0
//   horizontal dots at Y0 and Y0 + h + 2, columns X0 + 1 .. X0 + w, where X % 3 != 0
//   sheet height H = Y0 + M + 2 after the last bitmap; dots on row H or below are dropped
//
// Reading uses the same positions for the bitmaps' current sizes and never
// changes a size; the frame lines are not read. A bitmap without a picture
// has no cell: the next one takes its place on the shelf.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bitmaps/Bmp1.h"
#include "bitmaps/MenuBitmap.h"
#include "core/FlashImage.h"
#include "core/Status.h"

namespace kestrix {

constexpr std::int32_t kSheetWidth = 640;
constexpr std::int32_t kSheetMaxRows = 13107;  // 1 MiB of 80-byte rows
// What the editor shows when a bitmap falls outside the sheet it reads.
constexpr std::string_view kSheetInvalidMessage = "File isn't valid!";

struct SheetCell {
  std::int32_t x0 = 0;
  std::int32_t y0 = 0;
  bool onSheet = true;  // false for a bitmap without a picture
};

// The cell corners of the bitmaps on a sheet this wide, and the height the
// sheet needs.
struct SheetLayout {
  std::vector<SheetCell> cells;
  std::int32_t height = 0;
};
SheetLayout LayOutSheet(const std::vector<MenuBitmap>& bitmaps, std::int32_t sheetWidth);

// The sheet of the bitmaps as BMP rows (640 wide). Refused when it would
// need more than kSheetMaxRows rows.
Result<Bmp1Picture> DrawBitmapSheet(const std::vector<MenuBitmap>& bitmaps);

// DrawBitmapSheet of the table's menu bitmaps, written with WriteBmp1.
Status WriteBitmapSheet(const MenuBitmapTable& table, const std::string& fileName);

struct SheetReading {
  enum class Outcome {
    Read,        // every bitmap took its picture from the sheet
    NotABmp,     // ReadBmp1 refused the file: nothing changed, no message
    DoesNotFit,  // bitmap `stoppedAt` falls outside the sheet: the ones before it changed
  };
  Outcome outcome = Outcome::Read;
  std::int32_t stoppedAt = -1;
  std::string message;  // why, for NotABmp; kSheetInvalidMessage for DoesNotFit
};

// Fills the pictures from a sheet read by ReadBmp1, at the bitmaps' sizes.
SheetReading FillFromSheet(std::vector<MenuBitmap>& bitmaps, const Bmp1Picture& sheet);
// ReadBmp1, then FillFromSheet into the table's menu bitmaps.
SheetReading ReadBitmapSheet(MenuBitmapTable& table, const std::string& fileName);

}  // namespace kestrix
