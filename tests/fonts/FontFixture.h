#pragma once

#include <algorithm>
#include <gtest/gtest.h>

#include "features/Feature.h"
#include "core/FlashImage.h"

namespace kestrix::testing {

// A demo image with its font section parsed.
inline FlashImage FontDemoImage(const std::string& model = "3310") {
  auto made = MakeDemoImage({.model = model});
  EXPECT_TRUE(made) << made.message();
  FlashImage image = std::move(made.value());
  EXPECT_EQ(image.ParseFonts(), 0);
  return image;
}

inline std::vector<std::uint8_t> Bytes(const FlashImage& image) { return {image.data().begin(), image.data().end()}; }

inline FontChar* FindChar(FlashImage& image, std::size_t set, std::uint16_t id) {
  auto& chars = image.fonts.sets.at(set).chars;
  const auto found = std::find_if(chars.begin(), chars.end(), [&](const FontChar& ch) { return ch.id == id; });
  return found == chars.end() ? nullptr : &*found;
}

// Every set's characters as (id, x, y, rows), to compare models.
inline std::vector<std::tuple<std::uint16_t, int, int, std::vector<std::uint16_t>>> Glyphs(const FlashImage& image) {
  std::vector<std::tuple<std::uint16_t, int, int, std::vector<std::uint16_t>>> glyphs;
  for (const FontSet& set : image.fonts.sets) {
    for (const FontChar& ch : set.chars) glyphs.emplace_back(ch.id, ch.xSize, ch.ySize, ch.rows);
  }
  return glyphs;
}

}  // namespace kestrix::testing
