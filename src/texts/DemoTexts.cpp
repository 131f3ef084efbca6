#include "texts/DemoTexts.h"

#include <array>
#include <string_view>

#include "core/ByteOrder.h"
#include "texts/LanguageBlock.h"

namespace kestrix {
namespace {

struct DemoLanguage {
  std::uint32_t languageId;
  std::string_view name;
  std::array<std::uint8_t, 4> flags;
  // The texts in their phone form; for a wide block, two bytes a character.
  std::array<std::string_view, 6> texts;
};

// Every character table is used in the form DisplayToPhone writes back
// (ID 2 without 0xEF, ID 51 without 0x86, ID 12 with the lead byte 0xC5
// only before 0x91 and 0xB1), and bytes without a plain form (braces, the
// backslash, zero bytes) show as escapes.
constexpr std::array<DemoLanguage, 5> kLanguages{{
    {1, "ENGL", {0x00, 0x00, 0x00, 0x00},
     {"Menu", "Messages", "Call\nregister", "", "Price {5} a\\b", "Settings"}},
    {2, "DEUT", {0x00, 0x02, 0x00, 0x00},
     {"Men\xFC", "Mitteilungen", "Anruf\nliste", "", "Gr\xD1\xDF" "e \xC4" "nderung", "Einstellungen f\xFCr \xC1\xC9"}},
    {12, "MAGY", {0x00, 0x0C, 0x00, 0x00},
     {"Men\xC3\xBC", "\xC3\x9C" "zenetek", "H\xC3\xADv\xC3\xA1sok\nlist\xC3\xA1ja", "", "Hossz\xC5\xB1 \xC5\x91r",
      "Be\xC3\xA1ll\xC3\xADt\xC3\xA1sok"}},
    {51, "TURK", {0x00, 0x33, 0x00, 0x00},
     {"Men\xFC", "Mesajlar", "Arama\nkayd\xF1", "", "Se\x97im \xA3", "Ayarlar"}},
    // Wide: 菜单, "Menu", line feed and A, nothing, 中文, 设置 (UTF-16 big-endian).
    {30, "CHIN", {kWideTextFlag, 0x00, 0x00, 0x00},
     {std::string_view("\x83\xDC\x53\x55", 4), std::string_view("\x00M\x00" "e\x00n\x00u", 8),
      std::string_view("\x00\x0A\x00" "A", 4), "", std::string_view("\x4E\x2D\x65\x87", 4),
      std::string_view("\x8B\xBE\x7F\x6E", 4)}},
}};

void AppendBlock(std::vector<std::uint8_t>& out, const DemoLanguage& language, std::string_view firstText) {
  const bool wide = language.flags[0] == kWideTextFlag;
  const std::size_t start = out.size();
  out.resize(start + 16 + language.texts.size(), 0);
  WriteBE32(&out[start], language.languageId);
  for (std::size_t i = 0; i < 4; ++i) out[start + 8 + i] = static_cast<std::uint8_t>(language.name[i]);
  std::copy(language.flags.begin(), language.flags.end(), out.begin() + static_cast<std::ptrdiff_t>(start) + 12);
  for (std::size_t k = 0; k < language.texts.size(); ++k) {
    const std::string_view text = k == 0 && !wide ? firstText : language.texts[k];
    out[start + 16 + k] = static_cast<std::uint8_t>(wide ? text.size() / 2 : text.size());
    out.insert(out.end(), text.begin(), text.end());
  }
  WriteBE32(&out[start + 4], static_cast<std::uint32_t>(out.size() - start));
  while ((out.size() - start) % 4 != 0) out.push_back(0xFF);
}

}  // namespace

std::vector<std::uint8_t> DemoTextSection(const std::string& model) {
  std::vector<std::uint8_t> section;
  for (std::uint8_t i = 0; i < 12; ++i) section.push_back(static_cast<std::uint8_t>(0x30 + i));
  for (const DemoLanguage& language : kLanguages) {
    // The first text names the model, so the blocks' lengths differ by model.
    const std::string first = std::string(language.texts[0]) + " " + model;
    AppendBlock(section, language, first);
  }
  for (std::uint8_t i = 0; i < 16; ++i) section.push_back(static_cast<std::uint8_t>(0xA0 + i));
  return section;
}

}  // namespace kestrix
