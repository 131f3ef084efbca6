#pragma once

// Small hand-laid flash images for the core tests: just the bytes each case
// needs, so a failure points at one rule.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ByteOrder.h"
#include "core/FlashImage.h"

namespace kestrix::testing {

struct TinyImageSpec {
  std::int32_t size = 0x1000;
  // MCU version text: "\n<line1>\n<release>\n<code>\n(c) " with its "(" at mcuTextAt; -1 for none.
  std::int32_t mcuTextAt = 0x100;
  std::string mcuLine1 = "Tiny V 05.27";
  std::string mcuRelease = "01-02-03";
  std::string mcuProductCode = "NHM-5";
  // PPM at ppmOffset; -1 for none.
  std::int32_t ppmOffset = 0x400;
  std::string ppmText = "V 06.10\n02-03-04\nNHM-5\n";
  std::string language = "EN";
  std::vector<std::int32_t> sectionLengths = {8, 12, 16, 24, 8, 20, 16, 12, 14};
  // Erased bytes between the PPM end and the 6-byte check block.
  std::int32_t erasedAfterPpm = 64;
};

inline void PutText(FlashImage& image, std::int32_t at, std::string_view text) {
  std::copy(text.begin(), text.end(), image.data().begin() + at);
}

// Everything outside the MCU text and the PPM is 0xFF except a short run of
// code-like bytes, so the erased-run rules are easy to reason about.
inline FlashImage MakeTinyImage(const TinyImageSpec& spec) {
  FlashImage image;
  image.fileName = "tiny.fls";
  image.AllocateData(spec.size);
  auto bytes = image.data();
  std::fill(bytes.begin(), bytes.end(), std::uint8_t{0xFF});
  for (std::int32_t i = 0; i < std::min(0x80, spec.size); ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 3 + 1);

  if (spec.mcuTextAt >= 0) {
    const std::string text = "\n" + spec.mcuLine1 + "\n" + spec.mcuRelease + "\n" + spec.mcuProductCode + "\n(c) NMP.";
    const auto lead = static_cast<std::int32_t>(spec.mcuLine1.size() + spec.mcuRelease.size() + spec.mcuProductCode.size() + 4);
    PutText(image, spec.mcuTextAt - lead, text);
  }
  if (spec.ppmOffset >= 0) {
    std::vector<std::uint8_t> header(kPpmHeaderSize, 0);
    std::copy_n("PPM ", 4, header.begin());
    std::copy(spec.ppmText.begin(), spec.ppmText.end(), header.begin() + 4);
    std::copy(spec.language.begin(), spec.language.end(), header.begin() + 40);
    std::copy(header.begin(), header.end(), bytes.begin() + spec.ppmOffset);
    std::int32_t at = spec.ppmOffset + kPpmHeaderSize;
    for (std::size_t k = 0; k < spec.sectionLengths.size(); ++k) {
      const std::int32_t length = spec.sectionLengths[k];
      WriteBE32(&bytes[static_cast<std::size_t>(at)], 0);
      WriteBE32(&bytes[static_cast<std::size_t>(at) + 4], static_cast<std::uint32_t>(length));
      for (std::int32_t i = 8; i < length; ++i) {
        bytes[static_cast<std::size_t>(at + i)] = static_cast<std::uint8_t>(0x10 * k + static_cast<std::size_t>(i));
      }
      at += length;
    }
    const std::int32_t block = at + spec.erasedAfterPpm;
    if (block + kCheckBlockSize <= spec.size) std::fill_n(bytes.begin() + block, kCheckBlockSize, std::uint8_t{0});
  }
  return image;
}

inline FlashImage MakeLocatedTinyImage(const TinyImageSpec& spec) {
  FlashImage image = MakeTinyImage(spec);
  (void)image.LocatePpm();
  (void)image.LocateMcu();
  return image;
}

inline std::vector<std::uint8_t> Bytes(const FlashImage& image) {
  return {image.data().begin(), image.data().end()};
}

}  // namespace kestrix::testing
