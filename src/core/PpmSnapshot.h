#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "FlashImage.h"
#include "Status.h"

namespace kestrix {

// The PPM bytes and directory as they were, for an edit that calls
// ReplaceRange more than once: when a later call is refused, Restore() puts
// the image back exactly, so the edit is all-or-nothing.
class PpmSnapshot {
 public:
  explicit PpmSnapshot(const FlashImage& image) : PpmSnapshot(image, image.ppmOffset, Till{image.checkEnd}) {}

  // Only the bytes an edit can reach: from `from` (a position ReplaceRange
  // is given, or the start of the section whose length it rewrites) to the
  // PPM's end plus the most the edit can grow it. Copying the erased space
  // behind that would cost more than the edit itself.
  PpmSnapshot(const FlashImage& image, std::int32_t from, std::int64_t growth)
      : PpmSnapshot(image, from,
                    Till{static_cast<std::int32_t>(std::min<std::int64_t>(
                        image.checkEnd, std::int64_t{image.PpmEnd()} + std::max<std::int64_t>(growth, 0)))}) {}

  // Whether the image still holds what was kept: the same directory and
  // the same bytes where they were copied from.
  bool Matches(const FlashImage& image) const {
    if (image.sectionOffset != sectionOffset_ || image.sectionLength != sectionLength_) return false;
    if (start_ == -1 || bytes_.empty()) return true;
    if (!image.Contains(start_, std::ssize(bytes_))) return false;
    return std::equal(bytes_.begin(), bytes_.end(), image.data().begin() + start_);
  }

  void Restore(FlashImage& image) const {
    if (start_ == -1) return;
    std::copy(bytes_.begin(), bytes_.end(), image.data().begin() + start_);
    image.sectionOffset = sectionOffset_;
    image.sectionLength = sectionLength_;
  }

 private:
  struct Till {
    std::int32_t end;
  };
  PpmSnapshot(const FlashImage& image, std::int32_t from, Till till)
      : start_(image.ppmOffset == -1 ? -1 : std::max(from, image.ppmOffset)),
        sectionOffset_(image.sectionOffset),
        sectionLength_(image.sectionLength) {
    if (start_ == -1 || till.end <= start_) return;
    const auto bytes =
        image.data().subspan(static_cast<std::size_t>(start_), static_cast<std::size_t>(till.end - start_));
    bytes_.assign(bytes.begin(), bytes.end());
  }

  std::int32_t start_;
  std::array<std::int32_t, kPpmSectionCount> sectionOffset_;
  std::array<std::int32_t, kPpmSectionCount> sectionLength_;
  std::vector<std::uint8_t> bytes_;
};

// An edit of the image alone, in several steps (ReplaceRange calls, a parse
// of the result, a file write): when edit() fails, the PPM goes back to
// what `before` holds. Every multi-step edit goes through here, so no
// feature keeps its own way of undoing one.
template <typename Edit>
Status EditAllOrNothing(FlashImage& image, const PpmSnapshot& before, Edit&& edit) {
  Status status = std::forward<Edit>(edit)();
  if (!status) before.Restore(image);
  return status;
}

// The same for an edit that also changes the feature's table: edit(working)
// gets a working copy, which becomes the table only when every step
// succeeds; otherwise the table stays as it was.
template <typename Table, typename Edit>
Status EditAllOrNothing(FlashImage& image, const PpmSnapshot& before, Table& table, Edit&& edit) {
  Table working = table;
  Status status = EditAllOrNothing(image, before, [&] { return std::forward<Edit>(edit)(working); });
  if (status) table = std::move(working);
  return status;
}

// The same with a snapshot of the whole PPM.
template <typename Table, typename Edit>
Status EditAllOrNothing(FlashImage& image, Table& table, Edit&& edit) {
  return EditAllOrNothing(image, PpmSnapshot(image), table, std::forward<Edit>(edit));
}

}  // namespace kestrix
