#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "FlashImage.h"
#include "Status.h"

namespace kestrix {

// Where the parts of a synthetic image go. The defaults suit every model:
// the PPM lies behind 0x130102, the end of the 6210's fixed MCU checksum
// range, as it does in real 6210 dumps.
struct DemoImageLayout {
  std::string model = "3310";
  std::int32_t size = 0x200000;
  std::int32_t ppmOffset = 0x140000;
  std::int32_t checkEnd = 0x1D0000;  // must be a value of the CRC table
};

// A synthetic flash image that contains no firmware: an MCU area of
// pseudo-random code with an accepted "(c) " version text, a PPM with its
// header, language letters and chained sections, erased bytes, and the
// check block, with check values that verify. The image is located and
// its fileName is empty.
Result<FlashImage> MakeDemoImage(const DemoImageLayout& layout);

// The content (behind the 8-byte head) of PPM section k of a demo image.
// Features put their demo tables here.
std::vector<std::uint8_t> DemoSectionContent(int section, const std::string& model);

// Stretches of the MCU code area that features may fill with their demo
// tables (and the code patterns that lead to them), one each, so that they
// never overlap. Offsets are image offsets; the version text lies below.
struct DemoMcuRegion {
  std::int32_t start;
  std::int32_t end;
};
constexpr DemoMcuRegion kDemoRingtoneRegion{0x10000, 0x30000};
constexpr DemoMcuRegion kDemoBitmapRegion{0x30000, 0x90000};

// Lays the features' tables into the MCU code area of a demo image, before
// the check values are written.
void AddDemoMcuContent(std::span<std::uint8_t> image, const DemoImageLayout& layout);

}  // namespace kestrix
