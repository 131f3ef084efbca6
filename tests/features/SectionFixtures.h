#pragma once

// Demo images with a PPM section swapped for bytes laid out by hand, for the
// tests of the features that keep their table in a PPM section.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/ByteOrder.h"
#include "core/FlashImage.h"
#include "features/Feature.h"

namespace kestrix::testing {

using Bytes = std::vector<std::uint8_t>;

inline FlashImage DemoImageOf(const std::string& model = "3310") {
  auto made = MakeDemoImage({.model = model});
  EXPECT_TRUE(made) << made.message();
  return std::move(made.value());
}

// The whole section k as it stands: head, content, everything.
inline Bytes SectionBytes(const FlashImage& image, int k) {
  const auto i = static_cast<std::size_t>(k);
  const auto from = image.data().begin() + image.sectionOffset[i];
  return {from, from + image.sectionLength[i]};
}

// Section k becomes an 8-byte head followed by content.
inline void ReplaceSectionContent(FlashImage& image, int k, const Bytes& content) {
  const auto i = static_cast<std::size_t>(k);
  Bytes section(8, 0);
  WriteBE32(&section[4], static_cast<std::uint32_t>(content.size() + 8));
  section.insert(section.end(), content.begin(), content.end());
  ASSERT_TRUE(image.ReplaceRange(section, image.sectionOffset[i], image.sectionLength[i],
                                 static_cast<std::int32_t>(section.size())));
}

// Twelve carried bytes, the given chain, the 16-byte tail.
inline Bytes FramedChain(const Bytes& chain) {
  Bytes content(12, 0x5A);
  content.insert(content.end(), chain.begin(), chain.end());
  content.insert(content.end(), 16, 0xA5);
  return content;
}

// A 16 KiB image with a PPM of empty sections, then section k holding
// content: small enough to copy for every case of a sweep.
inline FlashImage SmallImageWith(int k, const Bytes& content) {
  FlashImage image;
  image.AllocateData(0x4000);
  auto bytes = image.data();
  std::fill(bytes.begin(), bytes.end(), std::uint8_t{0xFF});
  const std::string header = "PPM V 06.10\n02-03-04\nNHM-5\n";
  std::fill_n(bytes.begin() + 0x400, kPpmHeaderSize, std::uint8_t{0});
  std::copy(header.begin(), header.end(), bytes.begin() + 0x400);
  for (int i = 0; i < kPpmSectionCount; ++i) {
    const auto at = static_cast<std::size_t>(0x400 + kPpmHeaderSize + 8 * i);
    WriteBE32(&bytes[at], 0);
    WriteBE32(&bytes[at + 4], 8);
  }
  std::fill_n(bytes.begin() + 0x3000, kCheckBlockSize, std::uint8_t{0});
  EXPECT_TRUE(image.LocatePpm().ok());
  ReplaceSectionContent(image, k, content);
  return image;
}

inline Bytes ImageBytes(const FlashImage& image) { return {image.data().begin(), image.data().end()}; }

}  // namespace kestrix::testing
