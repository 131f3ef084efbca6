#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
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

// Stretches of the MCU code area that features may fill with their demo
// tables (and the code patterns that lead to them), one each, so that they
// never overlap. Offsets are image offsets; the version text lies below.
struct DemoMcuRegion {
  std::int32_t start;
  std::int32_t end;
};

// What the features put into a demo image: the content (behind the 8-byte
// head) of PPM section k, and their tables in the MCU code area, laid in
// before the check values are written. The MCU filler gets the end of the
// code area: a region that ends above it has no room in this layout.
struct DemoContent {
  std::function<std::vector<std::uint8_t>(int section, const std::string& model)> section;
  std::function<void(std::span<std::uint8_t> image, const DemoImageLayout& layout, std::int32_t codeEnd)> mcu;
};

// A synthetic flash image that contains no firmware: an MCU area of
// pseudo-random code with an accepted "(c) " version text, a PPM with its
// header, language letters and chained sections, erased bytes, and the
// check block, with check values that verify. The image is located and
// its fileName is empty. The features' tables come from content.
Result<FlashImage> MakeDemoImageWith(const DemoImageLayout& layout, const DemoContent& content);

// The content of a PPM section no feature reads: a recognisable pattern
// whose length is not always a multiple of four, as in real images.
std::vector<std::uint8_t> DemoFillerSection(int section);

}  // namespace kestrix
