#pragma once

// The text section's tests: the shared PPM section fixtures and the
// language table read as the editor holds it.

#include "features/SectionFixtures.h"
#include "texts/TextSection.h"

namespace kestrix::testing {

// Reads the image's language table into table, as the editor holds it:
// false, with an empty table, when the image offers none.
inline bool ParseInto(const FlashImage& image, LanguageTable& table) {
  auto parsed = ParseTexts(image);
  table = parsed ? std::move(parsed.value()) : LanguageTable{};
  return parsed.ok();
}

}  // namespace kestrix::testing
