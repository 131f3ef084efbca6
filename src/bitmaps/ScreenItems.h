#pragma once

// The phone screen view without widgets: which placements of the loose
// bitmaps are shown for a phone model, which of them are animation frames,
// how they are ordered and paired, and how moving an icon and the animation
// behave. The "View phone's screen" dialog only shows this state.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bitmaps/MenuBitmap.h"

namespace kestrix {

// Where and how large the display is on the dialog surface, by model. The
// phone picture's top-left corner is always at (134, 12).
struct DisplayGeometry {
  std::int32_t width = 84;
  std::int32_t height = 48;
  std::int32_t originX = 162;
  std::int32_t originY = 90;
  bool largePhone = false;  // 152 x 350 picture, window at (28, 98); else 140 x 305, window at (28, 78)
};

DisplayGeometry DisplayGeometryFor(std::string_view model);

// One shown placement: a loose bitmap's ID and the index of its placement.
struct ScreenItem {
  std::int32_t bitmapId = 0;
  std::int32_t placementIndex = 0;
  std::int32_t rank = -1;  // only used while ordering
};

constexpr int kMaxScreenItems = 64;

// The fixed icons (first fixedCount items), then the animation frames.
// Fixed icon 2 + j and frame j move together.
struct ScreenItems {
  std::vector<ScreenItem> items;
  std::int32_t fixedCount = 0;
  std::int32_t frameCount = 0;
};

// The model's rules over the loose bitmaps (IDs from tableBitmapCount on),
// at most kMaxScreenItems items (further ones are ignored), not yet ordered.
ScreenItems CollectScreenItems(const std::vector<MenuBitmap>& bitmaps, std::int32_t tableBitmapCount,
                               std::string_view model);

// Pairs the frames with the fixed icons: fixed icons from 2 on are ranked by
// y * 256 + x; the frames are then arranged so that frame j is the one whose
// key has the rank of fixed icon 2 + j.
void OrderScreenItems(ScreenItems& list, const std::vector<MenuBitmap>& bitmaps);

// How a display pixel is painted.
enum class ScreenShade { Dark, Light, SelectedDark, SelectedLight };

// The dialog's state and rules.
class ScreenView {
 public:
  // Collects and orders the items of the image's bitmaps and selects the
  // first fixed icon, if any. bitmaps must outlive the view; positions are
  // changed in its placements at once.
  ScreenView(std::vector<MenuBitmap>& bitmaps, std::int32_t tableBitmapCount, std::string_view model);

  const DisplayGeometry& geometry() const { return geometry_; }
  const ScreenItems& list() const { return list_; }
  std::int32_t selected() const { return selected_; }
  std::int32_t animationStep() const { return step_; }

  // "000", "001", ... one per fixed icon.
  std::vector<std::string> IconNames() const;
  // The note shown when the model has no animation frames, else "".
  std::string Note() const;
  bool CanAnimate() const { return list_.frameCount > 0; }

  // Selects fixed icon s (ignored outside 0 .. fixedCount - 1) and applies
  // its x and y, which moves its paired frame onto it.
  void Select(std::int32_t s);
  // The selected icon's bitmap ID, x and y; the spin ranges 0 .. max.
  std::int32_t SelectedBitmapId() const;
  std::int32_t X() const;
  std::int32_t Y() const;
  std::int32_t MaxX() const;
  std::int32_t MaxY() const;
  // Only the low 8 bits of a value count; the paired frame moves along.
  void SetX(std::int32_t value);
  void SetY(std::int32_t value);

  // One 500 ms tick: the step runs 0, A, A - 1, ..., 1, 0, ...
  void Tick();
  // Unticking Animate stops at step 0.
  void StopAnimation() { step_ = 0; }

  // Items 0 .. fixedCount + step - 1 in list order, each pixel of each
  // item's picture at (x + column, y + row) relative to the display origin.
  // Columns at or beyond the display width are left out; rows are not cut.
  void Draw(const std::function<void(std::int32_t x, std::int32_t y, ScreenShade shade)>& paint) const;

 private:
  Placement& PlacementOf(const ScreenItem& item) const;

  std::vector<MenuBitmap>& bitmaps_;
  DisplayGeometry geometry_;
  ScreenItems list_;
  std::int32_t selected_ = -1;
  std::int32_t step_ = 0;
};

}  // namespace kestrix
