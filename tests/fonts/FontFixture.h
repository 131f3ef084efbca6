#pragma once

#include <algorithm>
#include <gtest/gtest.h>

#include "core/FlashImage.h"
#include "features/Feature.h"
#include "fonts/FontSection.h"

namespace kestrix::testing {

// An image with the font table read from it, as the editor holds the two.
struct FontImage : FlashImage {
  FontModel fonts;
};

// Reads image.fonts anew from the image's bytes, as the editor does on
// Cancel; an image whose fonts cannot be read is left with an empty table.
inline Status Reparse(FontImage& image) {
  auto parsed = ParseFonts(image);
  if (!parsed) {
    image.fonts = FontModel{};
    return parsed.error();
  }
  image.fonts = std::move(parsed.value());
  return Status::Ok();
}

// A demo image with its font section parsed.
inline FontImage FontDemoImage(const std::string& model = "3310") {
  auto made = MakeDemoImage({.model = model});
  EXPECT_TRUE(made) << made.message();
  FontImage image{std::move(made.value()), {}};
  const Status parsed = Reparse(image);
  EXPECT_TRUE(parsed) << parsed.message();
  return image;
}

inline std::vector<std::uint8_t> Bytes(const FlashImage& image) { return {image.data().begin(), image.data().end()}; }

inline FontChar* FindChar(FontImage& image, std::size_t set, std::uint16_t id) {
  auto& chars = image.fonts.sets.at(set).chars;
  const auto found = std::find_if(chars.begin(), chars.end(), [&](const FontChar& ch) { return ch.id == id; });
  return found == chars.end() ? nullptr : &*found;
}

// Every set's characters as (id, x, y, rows), to compare models.
inline std::vector<std::tuple<std::uint16_t, int, int, std::vector<std::uint16_t>>> Glyphs(const FontModel& fonts) {
  std::vector<std::tuple<std::uint16_t, int, int, std::vector<std::uint16_t>>> glyphs;
  for (const FontSet& set : fonts.sets) {
    for (const FontChar& ch : set.chars) glyphs.emplace_back(ch.id, ch.xSize, ch.ySize, ch.rows);
  }
  return glyphs;
}
inline auto Glyphs(const FontImage& image) { return Glyphs(image.fonts); }

}  // namespace kestrix::testing
