#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/DemoImage.h"

namespace kestrix {

// Where a demo image keeps its MCU ringtone table.
constexpr DemoMcuRegion kDemoRingtoneRegion{0x10000, 0x30000};

// The tone section of a demo image behind its 8-byte head: the 12 further
// head bytes, ringtone entries of several types in the model's name form,
// and the closing record.
std::vector<std::uint8_t> DemoToneSection(const std::string& model);

// An MCU ringtone table with its tone blocks and the code pattern that
// leads to it, inside kDemoRingtoneRegion, for the models that have one.
void AddDemoRingtoneTable(std::span<std::uint8_t> image, const std::string& model);

}  // namespace kestrix
