#pragma once

// The state and rules of the "Menu bitmaps" dialog without widgets: the
// chosen bitmap, the tool, the shape being drawn and its snapshot, the
// shared-data warning and the mouse rules in grid cells. The dialog turns
// mouse positions into cells, calls these, and paints what they leave.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bitmaps/BitmapTools.h"
#include "bitmaps/MenuBitmap.h"
#include "core/FlashImage.h"

namespace kestrix {

enum class EditorTool { Pencil = 1, Line = 2, Rectangle = 3, DottedRectangle = 4 };
enum class MouseButton { Left, Right };

constexpr std::string_view kSharedDataWarning = "WARNING!!! This bitmap has the same data with an other.";

// The enlarged grid on the dialog surface: cell (x, y) is the 6 x 6 square
// at (28 + 5x, 204 + 5y); the preview draws pixel (x, y) as the 2 x 2
// square at (156 + 2x, 16 + 2y).
constexpr std::int32_t kGridLeft = 28;
constexpr std::int32_t kGridTop = 204;
constexpr std::int32_t kGridPitch = 5;
constexpr std::int32_t kPreviewLeft = 156;
constexpr std::int32_t kPreviewTop = 16;

// The tool behind a shape button; nothing for the pencil.
const ShapeTool* ShapeToolFor(EditorTool tool);

class BitmapEditor {
 public:
  // table was parsed from image; both must outlive the editor.
  BitmapEditor(const FlashImage& image, MenuBitmapTable& table);

  // "000", "001", ... "00A", ...: the drop-down list.
  std::vector<std::string> IdNames() const;
  void Select(std::int32_t id);
  // current() needs at least one bitmap; a parse may find none.
  bool HasBitmaps() const { return !table_.menuBitmaps.empty(); }
  std::int32_t currentId() const { return current_; }
  MenuBitmap& current() { return table_.menuBitmaps[static_cast<std::size_t>(current_)]; }
  const MenuBitmap& current() const { return table_.menuBitmaps[static_cast<std::size_t>(current_)]; }

  // The shared-data warning or "".
  std::string InfoText() const;
  // The picture's size and the bytes it takes, with the room a loose
  // bitmap has: "16 × 8 pixels, 16 bytes of 40 bytes of room"; for a
  // bitmap without a picture, why there is nothing to draw. The dialog
  // shows the same sentences through its translations
  // (BitmapsDialog::ShowInfo), and its tests hold its English to these:
  // a change of wording goes into both.
  std::string SizeText() const;

  EditorTool tool() const { return tool_; }
  void SetTool(EditorTool tool) { tool_ = tool; }

  // The picture cell under a dialog-surface position, if any (none on a
  // bitmap without a picture).
  std::optional<Cell> CellAt(std::int32_t mx, std::int32_t my) const;
  // The cell under a point of a grid drawn from (0, 0) at any pitch (cell
  // (x, y) from pitch·x to pitch·(x + 1) inclusive, neighbours sharing the
  // border line): the same rule as CellAt at its pitch of 5.
  std::optional<Cell> CellAtPitch(std::int32_t x, std::int32_t y, std::int32_t pitch) const;

  // Mouse rules; each returns true when the picture may have changed.
  bool Press(Cell cell, MouseButton button);
  bool Move(Cell cell, bool leftHeld, bool rightHeld);
  // The cell last moved over (shown as column, row).
  Cell hover() const { return hover_; }
  // The mouse left the grid: a pencil drag coming back in starts afresh
  // rather than joining across the outside.
  void LeaveGrid() { dragFrom_.reset(); }

  // The size edits; false when the room refuses the value (show the old one).
  bool SetWidth(std::int32_t typed) { return ChangeWidth(current(), typed); }
  bool SetHeight(std::int32_t typed) { return ChangeHeight(current(), typed); }

 private:
  void Restore();

  const FlashImage& image_;
  MenuBitmapTable& table_;
  std::int32_t current_ = 0;
  EditorTool tool_ = EditorTool::Pencil;
  Cell hover_;
  // The pencil's last cell while a button is held: the next move joins it
  // with a line, so a fast drag leaves no gaps.
  std::optional<Cell> dragFrom_;
  Cell shapeStart_;
  bool shapeInProgress_ = false;
  // The picture when the shape began, with the bitmap and size it belongs to.
  std::vector<std::uint8_t> snapshot_;
  std::int32_t snapshotId_ = -1;
  std::uint8_t snapshotWidth_ = 0;
  std::uint8_t snapshotHeight_ = 0;
};

}  // namespace kestrix
