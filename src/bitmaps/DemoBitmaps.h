#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kestrix {

// Lays menu bitmaps for the demo image of `model` into [start, end) of the
// MCU code: the model's code pattern and anchor word, the table pictures
// (run-length coded where the model codes them) packed as
// RebuildMenuBitmaps packs them, the table right behind them, then loose
// bitmaps with their placements, so that the screen view has fixed icons
// and, where the model's rules make them, animation frames. A model
// without a code pattern gets nothing.
void AddDemoBitmaps(std::span<std::uint8_t> image, const std::string& model, std::int32_t start, std::int32_t end);

// The kind word of the demo tables.
constexpr std::uint32_t kDemoBitmapKindWord = 0x5AC30001;

}  // namespace kestrix
