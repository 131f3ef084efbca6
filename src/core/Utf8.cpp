/*
 * Converts between code points and UTF-8 bytes. NextUtf8 decodes strictly, IsUtf8 walks a whole
 * text with it until it fails or ends, and CodePointName formats a code point for messages.
 */
#include "core/Utf8.h"

#include <cstdint>
#include <cstdio>

namespace kestrix {

void AppendUtf8(std::string& out, char32_t c) {
  // The code point's range picks the byte count. For example, U+00FC gives 0xC0|3 = 0xC3, then
  // 0x80|0x3C = 0xBC.
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& i) {
  if (i >= text.size()) return std::nullopt;
  const auto lead = static_cast<std::uint8_t>(text[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  std::size_t extra = 0;
  char32_t c = 0;
  char32_t smallest = 0;
  // `smallest` rejects overlong forms: C0 80 decodes to 0, which is below 0x80.
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1Fu, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0Fu, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07u, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  // The `extra` continuation bytes must follow text[i]. Since i only moves at the end, every
  // failure leaves it unchanged.
  if (text.size() - i <= extra) return std::nullopt;
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto next = static_cast<std::uint8_t>(text[i + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3Fu);
  }
  // F4 90 80 80 decodes to 0x110000 and is refused here, as are surrogates.
  if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  i += extra + 1;
  return c;
}

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    // Each success moves i forward, so the loop ends. An empty text counts as valid.
    if (!NextUtf8(text, i)) return false;
  }
  return true;
}

std::string CodePointName(char32_t c) {
  char name[16];
  // %04X pads to four digits but prints more when needed: U+10FFFF.
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

}  // namespace kestrix
