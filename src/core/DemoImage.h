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

}  // namespace kestrix
