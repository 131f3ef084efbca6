#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/FlashImage.h"

namespace kestrix::cli {

// One stored check value beside the value computed over the same bytes.
struct CheckComparison {
  std::string name;  // "section 3 sum", "MCU checksum", "MCU checksum copy", "PPM CRC"
  std::uint32_t stored = 0;
  std::optional<std::uint32_t> computed;  // empty when it cannot be computed
  std::string whyNotComputed;             // set exactly when computed is empty
  int digits = 8;                         // hex digits of the stored field

  bool Computable() const { return computed.has_value(); }
  bool Matches() const { return computed == stored; }
};

// Every check value the image stores, in the order a save writes them:
// the sums of sections 0-6 (with a PPM), the MCU checksum at offset 34 (with
// the MCU text), its copy in the check block and the PPM CRC (with both
// areas). Empty when neither area was found.
std::vector<CheckComparison> CompareCheckValues(const FlashImage& image);

}  // namespace kestrix::cli
