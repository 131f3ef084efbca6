#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/DemoImage.h"

namespace kestrix {

// Where a demo image keeps its menu bitmaps.
constexpr DemoMcuRegion kDemoBitmapRegion{0x30000, 0x90000};

// Lays menu bitmaps for the demo image of `model` into [start, end) of the
// MCU code: the model's code pattern and anchor word (a 4-aligned literal,
// as in real code), the table pictures (run-length coded where the model
// codes them) packed as RebuildMenuBitmaps packs them, the table right
// behind them, then loose bitmaps with their placements, so that the screen
// view has fixed icons and, where the model's rules make them, animation
// frames, each frame on the icon it moves with. As in a phone's own
// software, a drawing routine (big-endian Thumb, at kDemoDrawingRoutineAt
// from start) loads the address behind the table and the table's address
// from literals behind it, and the entries' kind word points just behind
// the literal of the table's address. The 5110 and 6250 tables hold an
// entry without a picture near their end, as real tables do. A model
// without a code pattern gets nothing.
void AddDemoBitmaps(std::span<std::uint8_t> image, const std::string& model, std::int32_t start, std::int32_t end);

// Where the drawing routine starts, from `start` (a multiple of 4).
constexpr std::int32_t kDemoDrawingRoutineAt = 0x200;

}  // namespace kestrix
