#include "PhoneCharacters.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/HexText.h"

namespace kestrix {
namespace {

// A character table pairs phone codes with Windows-1250 display bytes by
// position. ID 2 and ID 51 hold one display character twice (ß, ç); the
// reverse lookup takes the first pair, so 0xEF (ID 2) and 0x86 (ID 51) come
// back as 0xDF and 0x97.
struct CharacterPair {
  std::uint8_t phone;
  std::uint8_t display;
};

//                 Á          Ä          Ç          É          Í          ő          Ó          Ö
constexpr std::array<CharacterPair, 23> kWesternTable{{{0xC1, 0xC1}, {0xC4, 0xC4}, {0xC7, 0xC7}, {0xC9, 0xC9},
                                                       {0xCD, 0xCD}, {0xD1, 0xF5}, {0xD3, 0xD3}, {0xD6, 0xD6},
                                                       //  Ú          Ü          ß          á          ä
                                                       {0xDA, 0xDA}, {0xDC, 0xDC}, {0xDF, 0xDF}, {0xE1, 0xE1},
                                                       {0xE4, 0xE4},
                                                       //  â          ç          é          í          ß
                                                       {0xE5, 0xE2}, {0xE7, 0xE7}, {0xE9, 0xE9}, {0xED, 0xED},
                                                       {0xEF, 0xDF},
                                                       //  ű          ó          ö          ú          ü
                                                       {0xF1, 0xFB}, {0xF3, 0xF3}, {0xF6, 0xF6}, {0xFA, 0xFA},
                                                       {0xFC, 0xFC}}};

// The second byte of the two-byte letters of ID 12; the lead byte is 0xC3
// or 0xC5 when read and chosen by the code when written.
constexpr std::array<CharacterPair, 22> kTwoByteTable{{{0x81, 0xC1}, {0x84, 0xC4}, {0x87, 0xC7}, {0x89, 0xC9},
                                                       {0x8D, 0xCD}, {0x91, 0xF5}, {0x93, 0xD3}, {0x96, 0xD6},
                                                       {0x9A, 0xDA}, {0x9C, 0xDC}, {0xA1, 0xE1}, {0xA4, 0xE4},
                                                       {0xA5, 0xE2}, {0xA7, 0xE7}, {0xA9, 0xE9}, {0xAD, 0xED},
                                                       {0xAF, 0xDF}, {0xB1, 0xFB}, {0xB3, 0xF3}, {0xB6, 0xF6},
                                                       {0xBA, 0xFA}, {0xBC, 0xFC}}};

//                                                   ň             ç             ç             ü             Ł
constexpr std::array<CharacterPair, 5> kTurkishTable{{{0xF1, 0xF2}, {0x97, 0xE7}, {0x86, 0xE7}, {0xFC, 0xFC}, {0xA3, 0xA3}}};

constexpr std::uint8_t kLeadC3 = 0xC3;
constexpr std::uint8_t kLeadC5 = 0xC5;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr char kCarriageReturn = '\r';
constexpr char kBackslash = '\\';

std::span<const CharacterPair> TableFor(std::int32_t languageId) {
  switch (languageId) {
    case kWesternLanguageId: return kWesternTable;
    case kTwoByteLanguageId: return kTwoByteTable;
    case kTurkishLanguageId: return kTurkishTable;
    default: return {};
  }
}

std::optional<std::uint8_t> DisplayForCode(std::span<const CharacterPair> table, std::uint8_t phone) {
  const auto found = std::find_if(table.begin(), table.end(), [&](const CharacterPair& p) { return p.phone == phone; });
  if (found == table.end()) return std::nullopt;
  return found->display;
}

std::optional<std::uint8_t> CodeForDisplay(std::span<const CharacterPair> table, std::uint8_t display) {
  const auto found =
      std::find_if(table.begin(), table.end(), [&](const CharacterPair& p) { return p.display == display; });
  if (found == table.end()) return std::nullopt;
  return found->phone;
}

bool IsPlain(std::uint8_t byte) { return byte >= 32 && byte <= 122 && byte != kBackslash; }

void AppendEscape(std::string& display, std::uint8_t byte) {
  display += "\\x";
  display += FormatHex(byte, 2);
}

}  // namespace

std::string PhoneToDisplay(std::span<const std::uint8_t> phone, std::int32_t languageId) {
  const auto table = TableFor(languageId);
  std::string display;
  display.reserve(phone.size());
  for (std::size_t i = 0; i < phone.size(); ++i) {
    const std::uint8_t byte = phone[i];
    if (IsPlain(byte)) {
      display.push_back(static_cast<char>(byte));
    } else if (byte == kLineFeed) {
      display += "\r\n";
    } else if (languageId == kTwoByteLanguageId) {
      const auto letter = (byte == kLeadC3 || byte == kLeadC5) && i + 1 < phone.size()
                              ? DisplayForCode(table, phone[i + 1])
                              : std::nullopt;
      if (letter) {
        display.push_back(static_cast<char>(*letter));
        ++i;
      } else {
        AppendEscape(display, byte);
      }
    } else if (const auto letter = DisplayForCode(table, byte)) {
      display.push_back(static_cast<char>(*letter));
    } else {
      AppendEscape(display, byte);
    }
  }
  return display;
}

namespace {

// DisplayToPhone's walk; dropped, when given, collects the positions of the
// characters that have no phone form.
void Convert(std::string_view display, std::vector<std::uint8_t>& output, std::int32_t languageId,
             std::vector<std::size_t>* dropped) {
  const auto table = TableFor(languageId);
  for (std::size_t i = 0; i < display.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(display[i]);
    if (IsPlain(c)) {
      output.push_back(c);
    } else if (c == kBackslash && i + 3 < display.size() && display[i + 1] == 'x') {
      // Four characters \xHH; a pair that is not hexadecimal gives 0xFF.
      const std::int64_t value = ParseHex(display.substr(i + 2, 2));
      output.push_back(value < 0 ? std::uint8_t{0xFF} : static_cast<std::uint8_t>(value));
      i += 3;
    } else if (c == kCarriageReturn && i + 1 < display.size() && display[i + 1] == '\n') {
      output.push_back(kLineFeed);
      ++i;
    } else if (const auto code = CodeForDisplay(table, c)) {
      if (languageId == kTwoByteLanguageId) output.push_back(*code == 0x91 || *code == 0xB1 ? kLeadC5 : kLeadC3);
      output.push_back(*code);
    } else if (dropped != nullptr) {
      // Anything else has no phone form in this language and is dropped.
      dropped->push_back(i);
    }
  }
}

}  // namespace

std::size_t DisplayToPhone(std::string_view display, std::vector<std::uint8_t>& output, std::int32_t languageId) {
  const std::size_t before = output.size();
  Convert(display, output, languageId, nullptr);
  return output.size() - before;
}

std::vector<std::size_t> DroppedDisplayBytes(std::string_view display, std::int32_t languageId) {
  std::vector<std::uint8_t> output;
  std::vector<std::size_t> dropped;
  Convert(display, output, languageId, &dropped);
  return dropped;
}

std::vector<std::uint8_t> DisplayToPhone(std::string_view display, std::int32_t languageId) {
  std::vector<std::uint8_t> output;
  DisplayToPhone(display, output, languageId);
  return output;
}

}  // namespace kestrix
