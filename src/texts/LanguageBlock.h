#pragma once

// One language of the text section (PPM section 3): the same list of texts
// as every other language, in that language's display form.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kestrix {

// The first flag byte that makes every character of a block two bytes wide.
constexpr std::uint8_t kWideTextFlag = 0x88;

struct LanguageBlock {
  std::string name;                    // the four name bytes, Windows-1250
  std::int32_t blockLength = 0;        // as read; recomputed by RebuildTexts
  std::int32_t textCount = 0;          // as read; recomputed by RebuildTexts
  std::int32_t languageId = 0;         // 2, 12 and 51 select a character table
  std::array<std::uint8_t, 4> flags{};  // carried unchanged
  std::vector<std::string> texts;      // display texts (PhoneToDisplay)

  bool IsWide() const { return flags[0] == kWideTextFlag; }

  friend bool operator==(const LanguageBlock&, const LanguageBlock&) = default;
};

}  // namespace kestrix
