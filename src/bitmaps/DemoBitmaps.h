#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/DemoImage.h"

namespace kestrix {

// Where a demo image keeps its menu bitmaps.
constexpr DemoMcuRegion kDemoBitmapRegion{0x30000, 0x90000};

// Lays menu bitmaps for the demo image of `model` into [start, end) of the
// MCU code: the model's code pattern and anchor word, the table pictures
// (run-length coded where the model codes them) packed as
// RebuildMenuBitmaps packs them, the table right behind them, then loose
// bitmaps with their placements, so that the screen view has fixed icons
// and, where the model's rules make them, animation frames. As in a
// phone's own software, a drawing routine (kDemoDrawingRoutine) loads the
// table's phone address and the address behind the table from literals
// that follow it. A model without a code pattern gets nothing.
void AddDemoBitmaps(std::span<std::uint8_t> image, const std::string& model, std::int32_t start, std::int32_t end);

// Where the drawing routine starts, from `start`.
constexpr std::int32_t kDemoDrawingRoutineAt = 0x200;
// The bytes a phone's drawing routine is known by; the last one begins the
// Thumb load (48xx) of the table's address.
constexpr std::uint8_t kDemoDrawingRoutine[] = {0x0C, 0xD1, 0x07, 0x1C, 0x01, 0x1C, 0x48};

// The kind word of the demo tables.
constexpr std::uint32_t kDemoBitmapKindWord = 0x5AC30001;

}  // namespace kestrix
