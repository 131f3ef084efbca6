#pragma once

// What ParseMenuBitmaps needs to know per phone model, shared with the demo
// image and the tests.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrix {

// A piece of MCU code known for a model and where the anchor word stands
// relative to its first occurrence m: m + anchorAdjust.
struct BitmapCodePattern {
  std::string_view hex;  // upper-case hexadecimal text, two digits a byte
  std::int32_t anchorAdjust;
};

// The model's code pattern; nothing for a model without one (also "").
std::optional<BitmapCodePattern> BitmapCodePatternFor(std::string_view model);

// True for the models whose table bitmaps are run-length coded (RunLength.h):
// the 6210, 6250 and 3410. Loose bitmaps are always raw.
bool UsesRunLengthBitmaps(std::string_view model);

}  // namespace kestrix
