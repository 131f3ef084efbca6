#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "FlashImage.h"

namespace kestrix {

// The PPM bytes and directory as they were, for an edit that calls
// ReplaceRange more than once: when a later call is refused, Restore() puts
// the image back exactly, so the edit is all-or-nothing.
class PpmSnapshot {
 public:
  explicit PpmSnapshot(const FlashImage& image)
      : start_(image.ppmOffset), sectionOffset_(image.sectionOffset), sectionLength_(image.sectionLength) {
    if (start_ == -1) return;
    const auto bytes = image.data().subspan(static_cast<std::size_t>(start_),
                                            static_cast<std::size_t>(image.checkEnd - start_));
    bytes_.assign(bytes.begin(), bytes.end());
  }

  void Restore(FlashImage& image) const {
    if (start_ == -1) return;
    std::copy(bytes_.begin(), bytes_.end(), image.data().begin() + start_);
    image.sectionOffset = sectionOffset_;
    image.sectionLength = sectionLength_;
  }

 private:
  std::int32_t start_;
  std::array<std::int32_t, kPpmSectionCount> sectionOffset_;
  std::array<std::int32_t, kPpmSectionCount> sectionLength_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace kestrix
