#include "bitmaps/BitmapEditor.h"

#include <algorithm>

#include "core/ByteOrder.h"
#include "core/HexText.h"

namespace kestrix {

const ShapeTool* ShapeToolFor(EditorTool tool) {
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

BitmapEditor::BitmapEditor(FlashImage& image) : image_(image) {}

std::vector<std::string> BitmapEditor::IdNames() const {
  std::vector<std::string> names;
  for (std::size_t id = 0; id < image_.menuBitmaps.size(); ++id) names.push_back(FormatHex(static_cast<std::uint32_t>(id), 3));
  return names;
}

void BitmapEditor::Select(std::int32_t id) {
  if (id >= 0 && id < std::ssize(image_.menuBitmaps)) current_ = id;
}

std::string BitmapEditor::InfoText() const {
  // For a loose bitmap the word at its dataOffset is its picture address, so
  // loose bitmaps sharing a picture are flagged; a table bitmap compares the
  // first word of its picture.
  const auto wordAt = [&](std::int32_t offset) -> std::optional<std::uint32_t> {
    if (!image_.Contains(offset, 4)) return std::nullopt;
    return ReadBE32(&image_.data()[static_cast<std::size_t>(offset)]);
  };
  const auto mine = wordAt(current().dataOffset);
  if (!mine) return {};
  for (std::int32_t id = image_.tableBitmapCount; id < std::ssize(image_.menuBitmaps); ++id) {
    if (id == current_) continue;
    if (wordAt(image_.menuBitmaps[static_cast<std::size_t>(id)].dataOffset) == mine) return std::string(kSharedDataWarning);
  }
  return {};
}

std::optional<Cell> BitmapEditor::CellAt(std::int32_t mx, std::int32_t my) const {
  const std::int32_t dx = mx - kGridLeft, dy = my - kGridTop;
  if (dx < 0 || dy < 0 || dx / kGridPitch >= current().width || dy / kGridPitch >= current().height) return std::nullopt;
  return Cell{dx / kGridPitch, dy / kGridPitch};
}

void BitmapEditor::Restore() {
  MenuBitmap& bitmap = current();
  if (snapshotId_ != current_ || snapshotWidth_ != bitmap.width || snapshotHeight_ != bitmap.height) return;
  std::copy_n(snapshot_.begin(), std::min(snapshot_.size(), bitmap.pixels.size()), bitmap.pixels.begin());
}

bool BitmapEditor::Press(Cell cell, MouseButton button) {
  MenuBitmap& bitmap = current();
  if (tool_ == EditorTool::Pencil) return PutPixel(bitmap, cell, button == MouseButton::Left);
  if (button == MouseButton::Left) {
    shapeStart_ = cell;
    const auto size = static_cast<std::size_t>((PictureSize(bitmap) + 3) / 4 * 4);
    snapshot_.assign(bitmap.pixels.begin(), bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(std::min(size, bitmap.pixels.size())));
    snapshotId_ = current_;
    snapshotWidth_ = bitmap.width;
    snapshotHeight_ = bitmap.height;
    shapeInProgress_ = true;
    return false;
  }
  shapeInProgress_ = false;
  if (snapshotId_ != current_) return false;
  Restore();
  return true;
}

bool BitmapEditor::Move(Cell cell, bool leftHeld, bool rightHeld) {
  hover_ = cell;
  MenuBitmap& bitmap = current();
  if (tool_ == EditorTool::Pencil) {
    if (leftHeld) return PutPixel(bitmap, cell, true);
    if (rightHeld) return PutPixel(bitmap, cell, false);
    return false;
  }
  if (!leftHeld || !shapeInProgress_ || snapshotId_ != current_) return false;
  Restore();
  ShapeToolFor(tool_)->Draw(bitmap, shapeStart_, cell);
  return true;
}

}  // namespace kestrix
