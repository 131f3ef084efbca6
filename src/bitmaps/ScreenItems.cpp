/*
 * Builds and edits a phone-screen preview of where the loose bitmaps are placed.
 * CollectScreenItems uses the model's rule to pick placements as fixed icons, kept at the front,
 * and animation frames, appended after them. OrderScreenItems ranks the icons from the third one
 * on by screen position and moves the frames so that frame j pairs with icon j+2. ScreenView
 * writes placements straight into the bitmaps it was given and moves an icon's paired frame along
 * with it. It draws the icons plus a Tick-driven number of frames, pixel by pixel, through a
 * callback.
 */
#include "bitmaps/ScreenItems.h"

#include <algorithm>
#include <cstdio>

#include "core/PhoneModel.h"

namespace kestrix {
namespace {

constexpr std::string_view kNoFramesNote =
    "Now there's no support for this mobile. If you move the icons there will be some scrambled pixel on the LCD!";

// Appends items while the list has room; an item whose placement the
// bitmap does not have is left out.
class Collector {
 public:
  Collector(ScreenItems& list, const std::vector<MenuBitmap>& bitmaps) : list_(list), bitmaps_(bitmaps) {}

  void Fixed(std::int32_t id, std::int32_t placement) {
    if (!Fits(id, placement)) return;
    // Inserting at fixedCount keeps every fixed item ahead of the frames, whatever the order of
    // the calls.
    list_.items.insert(list_.items.begin() + list_.fixedCount, ScreenItem{id, placement});
    ++list_.fixedCount;
  }
  void Frame(std::int32_t id, std::int32_t placement) {
    if (!Fits(id, placement)) return;
    list_.items.push_back(ScreenItem{id, placement});
    ++list_.frameCount;
  }

 private:
  // The cap counts icons and frames together. A placement index past the bitmap's placements, such
  // as start + 2 on a short last bitmap, is dropped without notice.
  bool Fits(std::int32_t id, std::int32_t placement) const {
    return std::ssize(list_.items) < kMaxScreenItems &&
           placement < std::ssize(bitmaps_[static_cast<std::size_t>(id)].placements);
  }

  ScreenItems& list_;
  const std::vector<MenuBitmap>& bitmaps_;
};

std::int32_t Key(const ScreenItem& item, const std::vector<MenuBitmap>& bitmaps) {
  const Placement& placement =
      bitmaps[static_cast<std::size_t>(item.bitmapId)].placements[static_cast<std::size_t>(item.placementIndex)];
  // Positions compare row by row: y dominates because x stays below 256, so (x 10, y 2) keys 522
  // and comes before (x 0, y 3) at 768.
  return placement.y * 256 + placement.x;
}

}  // namespace

static_assert(PhoneModelEntry{}.maxFixedIcons >= kMaxScreenItems,
              "a model without its own limit must not cut the list short");

DisplayGeometry DisplayGeometryFor(std::string_view model) {
  const PhoneModelEntry& facts = PhoneModelFacts(model);
  // The large phone picture is taller above its display.
  return {facts.displayWidth, facts.displayHeight, 162, facts.largePhone ? 110 : 90, facts.largePhone};
}

ScreenItems CollectScreenItems(const std::vector<MenuBitmap>& bitmaps, std::int32_t tableBitmapCount,
                               std::string_view model) {
  ScreenItems list;
  Collector add(list, bitmaps);
  const PhoneModelEntry& facts = PhoneModelFacts(model);
  const std::int32_t first = tableBitmapCount;
  const auto n = static_cast<std::int32_t>(bitmaps.size());
  for (std::int32_t i = first; i < n; ++i) {
    const auto c = static_cast<std::int32_t>(bitmaps[static_cast<std::size_t>(i)].placements.size());
    if (c == 0) continue;
    // A full list refuses every item anyway, so the default limit (the
    // list's own) changes nothing.
    if (list.fixedCount >= facts.maxFixedIcons || i >= n - facts.hiddenLastBitmaps) continue;
    if (facts.screenItems == ScreenItemRule::EveryPlacement) {
      for (std::int32_t j = 0; j < c; ++j) {
        // Under this rule the last bitmap's placements are the frames, and every earlier bitmap's
        // placements are icons.
        if (i < n - 1) add.Fixed(i, j);
        else add.Frame(i, j);
      }
    } else if (facts.screenItems == ScreenItemRule::AllButThird) {
      // The third loose bitmap is left out, and the first two give only placement 0.
      if (i == first + 2) continue;
      if (i > first + 2) {
        for (std::int32_t j = 0; j < c; ++j) add.Fixed(i, j);
      } else {
        add.Fixed(i, 0);
      }
    } else if (facts.screenItems == ScreenItemRule::FirstTwo) {
      add.Fixed(i, 0);
      // From the third loose bitmap on, placement 1 is added as a second icon.
      if (i > first + 1) add.Fixed(i, 1);
    } else if (i < n - 2) {
      add.Fixed(i, 0);
      // The second icon is the middle placement, rounded up: 5 placements give index 3.
      if (i > first + 1) add.Fixed(i, (c + 1) / 2);
    } else {
      // The last two bitmaps give frames that start at 0 and at the middle. The last one also adds
      // the two placements after each start, so with 6 placements it gives 0 to 5, while the one
      // before it gives 0 and 3.
      for (const std::int32_t start : {0, c / 2}) {
        add.Frame(i, start);
        if (i == n - 1) {
          add.Frame(i, start + 1);
          add.Frame(i, start + 2);
        }
      }
    }
  }
  return list;
}

void OrderScreenItems(ScreenItems& list, const std::vector<MenuBitmap>& bitmaps) {
  const std::int32_t fixed = list.fixedCount;
  const std::int32_t frames = list.frameCount;
  auto& items = list.items;
  for (auto& item : items) item.rank = -1;

  // A selection sort by Key over the icons from index 2 on gives rank 0 to the top-left one. The
  // first two icons keep rank -1 and never pair with a frame.
  for (std::int32_t rank = 0; rank < fixed - 2; ++rank) {
    std::int32_t best = -1;
    for (std::int32_t k = 2; k < fixed; ++k) {
      const auto& item = items[static_cast<std::size_t>(k)];
      if (item.rank != -1) continue;
      if (best == -1 || Key(item, bitmaps) < Key(items[static_cast<std::size_t>(best)], bitmaps)) best = k;
    }
    items[static_cast<std::size_t>(best)].rank = rank;
  }

  const auto frame = [&](std::int32_t j) -> ScreenItem& { return items[static_cast<std::size_t>(fixed + j)]; };
  std::vector<char> picked(static_cast<std::size_t>(frames), 0);
  // For each rank, the unpicked frame nearest the top-left moves into slot k - 2 of the icon with
  // that rank, so frames follow screen order. The picked flags are swapped along with the frames
  // so they stay with them.
  for (std::int32_t rank = 0; rank < frames; ++rank) {
    std::int32_t best = -1;
    for (std::int32_t j = 0; j < frames; ++j) {
      if (picked[static_cast<std::size_t>(j)]) continue;
      if (best == -1 || Key(frame(j), bitmaps) < Key(frame(best), bitmaps)) best = j;
    }
    picked[static_cast<std::size_t>(best)] = 1;
    for (std::int32_t k = 2; k < fixed; ++k) {
      if (items[static_cast<std::size_t>(k)].rank != rank || k - 2 >= frames) continue;
      std::swap(frame(best), frame(k - 2));
      std::swap(picked[static_cast<std::size_t>(best)], picked[static_cast<std::size_t>(k - 2)]);
      break;
    }
  }
}

ScreenView::ScreenView(std::vector<MenuBitmap>& bitmaps, std::int32_t tableBitmapCount, std::string_view model)
    : bitmaps_(bitmaps), geometry_(DisplayGeometryFor(model)),
      list_(CollectScreenItems(bitmaps, tableBitmapCount, model)) {
  OrderScreenItems(list_, bitmaps_);
  if (list_.fixedCount > 0) Select(0);
}

std::vector<std::string> ScreenView::IconNames() const {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < list_.fixedCount; ++i) {
    char name[16];
    // Each icon gets a three-digit, zero-padded name in list order; icon 7 is "007".
    std::snprintf(name, sizeof name, "%03d", i);
    names.emplace_back(name);
  }
  return names;
}

std::string ScreenView::Note() const { return CanAnimate() ? std::string() : std::string(kNoFramesNote); }

void ScreenView::Select(std::int32_t s) {
  if (s < 0 || s >= list_.fixedCount) return;
  selected_ = s;
  // Applying the icon's own position brings its paired frame to it, so the
  // animation starts where the icon stands.
  SetX(X());
  SetY(Y());
}

Placement& ScreenView::PlacementOf(const ScreenItem& item) const {
  return bitmaps_[static_cast<std::size_t>(item.bitmapId)].placements[static_cast<std::size_t>(item.placementIndex)];
}

std::int32_t ScreenView::SelectedBitmapId() const {
  return selected_ < 0 ? -1 : list_.items[static_cast<std::size_t>(selected_)].bitmapId;
}

std::int32_t ScreenView::X() const {
  return selected_ < 0 ? 0 : PlacementOf(list_.items[static_cast<std::size_t>(selected_)]).x;
}

std::int32_t ScreenView::Y() const {
  return selected_ < 0 ? 0 : PlacementOf(list_.items[static_cast<std::size_t>(selected_)]).y;
}

std::int32_t ScreenView::MaxX() const {
  // This is the largest x that keeps the bitmap inside the display; a 20-wide bitmap on an 84-wide
  // display gives 64.
  return selected_ < 0 ? 0 : geometry_.width - bitmaps_[static_cast<std::size_t>(SelectedBitmapId())].width;
}

std::int32_t ScreenView::MaxY() const {
  return selected_ < 0 ? 0 : geometry_.height - bitmaps_[static_cast<std::size_t>(SelectedBitmapId())].height;
}

void ScreenView::SetX(std::int32_t value) {
  if (selected_ < 0) return;
  // Only the low byte is kept, so 300 is stored as 44; the value is not clamped to MaxX.
  const auto x = static_cast<std::uint8_t>(value & 0xFF);
  PlacementOf(list_.items[static_cast<std::size_t>(selected_)]).x = x;
  // An icon s from index 2 on moves its frame at fixedCount + s - 2 with it, the pairing
  // OrderScreenItems set up.
  if (selected_ >= 2 && selected_ - 2 < list_.frameCount) {
    PlacementOf(list_.items[static_cast<std::size_t>(list_.fixedCount + selected_ - 2)]).x = x;
  }
}

void ScreenView::SetY(std::int32_t value) {
  if (selected_ < 0) return;
  const auto y = static_cast<std::uint8_t>(value & 0xFF);
  PlacementOf(list_.items[static_cast<std::size_t>(selected_)]).y = y;
  if (selected_ >= 2 && selected_ - 2 < list_.frameCount) {
    PlacementOf(list_.items[static_cast<std::size_t>(list_.fixedCount + selected_ - 2)]).y = y;
  }
}

// Counts step_ down through frameCount..0 and wraps: with 3 frames, 0 goes to 3, then 2, 1, 0.
void ScreenView::Tick() { step_ = (list_.frameCount + step_) % (list_.frameCount + 1); }

void ScreenView::Draw(const std::function<void(std::int32_t, std::int32_t, ScreenShade)>& paint) const {
  // All icons are drawn, plus the first step_ frames in list order.
  const std::int32_t shown = list_.fixedCount + step_;
  for (std::int32_t i = 0; i < shown; ++i) {
    const ScreenItem& item = list_.items[static_cast<std::size_t>(i)];
    const MenuBitmap& bitmap = bitmaps_[static_cast<std::size_t>(item.bitmapId)];
    const Placement& placement = PlacementOf(item);
    const bool selected = i == selected_;
    for (std::int32_t row = 0; row < bitmap.height; ++row) {
      // Columns past the display width are clipped; rows are not.
      for (std::int32_t column = 0; column < bitmap.width && placement.x + column < geometry_.width; ++column) {
        // Pixels are packed in bytes of eight rows per column: row 10, column 3 of a 20-wide
        // bitmap is bit 2 of byte 23. Bytes past the pixel data count as light.
        const auto at = static_cast<std::size_t>((row / 8) * bitmap.width + column);
        const bool dark = at < bitmap.pixels.size() && ((bitmap.pixels[at] >> (row % 8)) & 1) != 0;
        const ScreenShade shade = selected ? (dark ? ScreenShade::SelectedDark : ScreenShade::SelectedLight)
                                           : (dark ? ScreenShade::Dark : ScreenShade::Light);
        paint(placement.x + column, placement.y + row, shade);
      }
    }
  }
}

}  // namespace kestrix
