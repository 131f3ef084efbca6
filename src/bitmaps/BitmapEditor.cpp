/*
 * Keeps the bitmap editor's state and mouse rules over a table it does not own. The pencil writes
 * pixels at once, and a drag joins successive cells with a line. A shape tool copies the picture
 * on a left press. Each later move restores that copy and redraws the shape from the start cell to
 * the mouse, so only the latest shape shows; a right press puts the copy back. The copy is tagged
 * with the bitmap's ID and size, so after a switch or resize it is not written back.
 */
#include "bitmaps/BitmapEditor.h"

#include <algorithm>
#include <cstdlib>

#include "core/ByteOrder.h"
#include "core/HexText.h"

namespace kestrix {

const ShapeTool* ShapeToolFor(EditorTool tool) {
  // One shared instance per shape tool, built on first use. The returned pointers stay valid for
  // the rest of the program.
  static const LineTool line;
  static const RectangleTool rectangle;
  static const DottedRectangleTool dotted;
  switch (tool) {
    case EditorTool::Line: return &line;
    case EditorTool::Rectangle: return &rectangle;
    case EditorTool::DottedRectangle: return &dotted;
    case EditorTool::Pencil: break;
  }
  return nullptr;
}

BitmapEditor::BitmapEditor(const FlashImage& image, MenuBitmapTable& table) : image_(image), table_(table) {}

std::vector<std::string> BitmapEditor::IdNames() const {
  std::vector<std::string> names;
  for (std::size_t id = 0; id < table_.menuBitmaps.size(); ++id) names.push_back(FormatHex(static_cast<std::uint32_t>(id), 3));
  return names;
}

void BitmapEditor::Select(std::int32_t id) {
  // An out-of-range ID is ignored, keeping the current selection.
  if (id >= 0 && id < std::ssize(table_.menuBitmaps)) current_ = id;
}

std::string BitmapEditor::InfoText() const {
  // For a loose bitmap the word at its dataOffset is its picture address, so
  // loose bitmaps sharing a picture are flagged; a table bitmap compares the
  // first word of its picture.
  const auto wordAt = [&](std::int32_t offset) -> std::optional<std::uint32_t> {
    // An offset outside the image gives no word: for the current bitmap there is no warning, and
    // another bitmap never matches.
    if (!image_.Contains(offset, 4)) return std::nullopt;
    return ReadBE32(&image_.data()[static_cast<std::size_t>(offset)]);
  };
  const auto mine = wordAt(current().dataOffset);
  if (!mine) return {};
  for (std::int32_t id = table_.tableBitmapCount; id < std::ssize(table_.menuBitmaps); ++id) {
    if (id == current_) continue;
    // The optionals compare unequal when the other side is empty, so only two real, equal words
    // raise the warning.
    if (wordAt(table_.menuBitmaps[static_cast<std::size_t>(id)].dataOffset) == mine) return std::string(kSharedDataWarning);
  }
  return {};
}

std::optional<Cell> BitmapEditor::CellAt(std::int32_t mx, std::int32_t my) const {
  return CellAtPitch(mx - kGridLeft, my - kGridTop, kGridPitch);
}

std::optional<Cell> BitmapEditor::CellAtPitch(std::int32_t x, std::int32_t y, std::int32_t pitch) const {
  // Negatives are refused before dividing because -3 / 5 truncates to 0 and would land in column
  // 0. Example: the surface point (40, 214) gives (12, 10) and cell (2, 2); x = 10 at pitch 5 goes
  // to cell 2.
  if (current().noPicture || pitch < 1 || x < 0 || y < 0 || x / pitch >= current().width || y / pitch >= current().height) return std::nullopt;
  return Cell{x / pitch, y / pitch};
}

std::string BitmapEditor::SizeText() const {
  const MenuBitmap& bitmap = current();
  if (bitmap.noPicture) return "No picture to draw: its table entry's picture address is 0";
  std::string text = std::to_string(bitmap.width) + " \u00D7 " + std::to_string(bitmap.height) + " pixels, " +
                     std::to_string(PictureSize(bitmap)) + " bytes";
  // A table bitmap (room 0) may take any size.
  if (bitmap.room > 0) text += " of " + std::to_string(bitmap.room) + " bytes of room";
  return text;
}

void BitmapEditor::Restore() {
  MenuBitmap& bitmap = current();
  // Returns if the snapshot belongs to another bitmap or an older size, because the bytes would
  // not fit that layout.
  if (snapshotId_ != current_ || snapshotWidth_ != bitmap.width || snapshotHeight_ != bitmap.height) return;
  // Copies only as many bytes as both buffers hold.
  std::copy_n(snapshot_.begin(), std::min(snapshot_.size(), bitmap.pixels.size()), bitmap.pixels.begin());
}

bool BitmapEditor::Press(Cell cell, MouseButton button) {
  MenuBitmap& bitmap = current();
  if (tool_ == EditorTool::Pencil) {
    dragFrom_ = cell;
    // PutPixel gets true for the left button and false for the right.
    return PutPixel(bitmap, cell, button == MouseButton::Left);
  }
  if (button == MouseButton::Left) {
    shapeStart_ = cell;
    // The picture size is rounded up to whole 4-byte words (13 becomes 16) and capped at the
    // buffer's length.
    const auto size = static_cast<std::size_t>((PictureSize(bitmap) + 3) / 4 * 4);
    snapshot_.assign(bitmap.pixels.begin(), bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(std::min(size, bitmap.pixels.size())));
    snapshotId_ = current_;
    snapshotWidth_ = bitmap.width;
    snapshotHeight_ = bitmap.height;
    shapeInProgress_ = true;
    return false;
  }
  // Any other button ends the shape and puts the snapshot back, provided it belongs to this bitmap
  // and size.
  shapeInProgress_ = false;
  if (snapshotId_ != current_) return false;
  Restore();
  return true;
}

bool BitmapEditor::Move(Cell cell, bool leftHeld, bool rightHeld) {
  hover_ = cell;
  MenuBitmap& bitmap = current();
  if (tool_ == EditorTool::Pencil) {
    if (!leftHeld && !rightHeld) {
      dragFrom_.reset();
      return false;
    }
    // Every cell of the line from the last one, stepped as the line tool
    // steps, so the stroke has no gaps.
    const Cell from = dragFrom_.value_or(cell);
    dragFrom_ = cell;
    // n is at least 1, so the division below is safe when from equals cell. From (2, 3) to (6, 5),
    // n = 4 steps through (3, 3), (4, 4), (5, 4) and (6, 5).
    const std::int32_t n = std::max({std::abs(cell.x - from.x), std::abs(cell.y - from.y), 1});
    bool changed = false;
    for (std::int32_t i = 0; i <= n; ++i) {
      const Cell at{from.x + (cell.x - from.x) * i / n, from.y + (cell.y - from.y) * i / n};
      // PutPixel comes before ||, so short-circuiting never skips a cell.
      changed = PutPixel(bitmap, at, leftHeld) || changed;
    }
    return changed;
  }
  if (!leftHeld || !shapeInProgress_ || snapshotId_ != current_) return false;
  // Restoring first erases the previous frame of the shape, so a drag leaves only its latest
  // outline.
  Restore();
  // The tool is not the pencil here, so ShapeToolFor returns a tool.
  ShapeToolFor(tool_)->Draw(bitmap, shapeStart_, cell);
  return true;
}

}  // namespace kestrix
