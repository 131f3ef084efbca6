/*
 * Converts a language's display text to and from UTF-8 and measures its phone form, with the
 * wide-text flag choosing between two paths. Wide text always passes through the phone bytes:
 * UnicodeText decodes them with WideUnicode, and WideDisplay builds them from UTF-8 before
 * PhoneToDisplay turns them back into display text. 8-bit text goes straight between Windows-1250
 * and UTF-8, and DroppedDisplayBytes decides which characters the language's table cannot write.
 */
#include "texts/TextForms.h"

#include <algorithm>

#include "core/HexText.h"
#include "core/Utf8.h"
#include "core/Windows1250.h"
#include "texts/PhoneCharacters.h"

namespace kestrix {
namespace {

constexpr char32_t kLineFeed = 0x0A;

bool IsSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
bool IsHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Units shown as escapes although they are characters: nobody can see or
// type a control character, and a plain backslash would make "\x" ambiguous.
bool ShownEscaped(std::uint32_t unit) {
  // Below 0x20 and 0x7F to 0x9F are the C0 controls, DEL and the C1 controls; a surrogate reaches
  // this test only when it is unpaired, because WideUnicode joins valid pairs before asking.
  return unit < 0x20 || (unit >= 0x7F && unit < 0xA0) || unit == '\\' || IsSurrogate(unit);
}

void AppendEscape(std::string& out, std::uint8_t byte) {
  out += "\\x";
  out += FormatHex(byte, 2);
}

std::string Quoted(char32_t c) {
  std::string shown;
  // Characters below 0x20 and DEL are given only by their parenthesised name, so an error message
  // never carries a raw control character.
  if (c >= 0x20 && c != 0x7F) AppendUtf8(shown, c);
  return (shown.empty() ? std::string() : "\"" + shown + "\" ") + "(" + CodePointName(c) + ")";
}

Error NoForm(char32_t c, const LanguageBlock& language) {
  return Error{ErrorCode::BadInput, "the character " + Quoted(c) + " has no form in the character table of language " +
                                          std::to_string(language.languageId)};
}

// "\xHH" at text[i], whole: the escape DisplayToPhone reads.
bool EscapeAt(std::string_view text, std::size_t i) {
  // The test i + 3 < size needs all four characters present; a trailing "\x4" is no escape and is
  // read as plain characters.
  return text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x';
}

std::string WideUnicode(std::span<const std::uint8_t> bytes) {
  std::string out;
  std::size_t i = 0;
  // Reads big-endian pairs and stops before a lone last byte, which is escaped after the loop. For
  // example, bytes 00 4D give "M", and D8 3D DE 00 join into U+1F600 with i moving on four bytes.
  for (; i + 1 < bytes.size(); i += 2) {
    const std::uint32_t unit = std::uint32_t{bytes[i]} << 8 | bytes[i + 1];
    if (IsHighSurrogate(unit) && i + 3 < bytes.size()) {
      const std::uint32_t low = std::uint32_t{bytes[i + 2]} << 8 | bytes[i + 3];
      if (IsLowSurrogate(low)) {
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    // Unit 0x000A becomes "\r\n", the display form's line break; any other control is escaped byte
    // by byte, so 0x0009 becomes "\x00\x09".
    if (unit == kLineFeed) {
      out += "\r\n";
    } else if (ShownEscaped(unit)) {
      AppendEscape(out, bytes[i]);
      AppendEscape(out, bytes[i + 1]);
    } else {
      AppendUtf8(out, unit);
    }
  }
  if (i < bytes.size()) AppendEscape(out, bytes[i]);
  return out;
}

void AppendUnit(std::vector<std::uint8_t>& bytes, std::uint32_t unit) {
  bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  bytes.push_back(static_cast<std::uint8_t>(unit));
}

// Characters are two bytes each, escapes one byte. After an odd number of
// escaped bytes a character is read as in the display form, one byte (as
// "\x00M" always meant 0x00 0x4D); one without a one-byte form stays two.
Result<std::string> WideDisplay(const LanguageBlock& language, std::string_view unicode) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < unicode.size();) {
    if (EscapeAt(unicode, i)) {
      // A pair ParseHex rejects is stored as 0xFF; the escape consumes four characters either way.
      const std::int64_t value = ParseHex(unicode.substr(i + 2, 2));
      bytes.push_back(value < 0 ? std::uint8_t{0xFF} : static_cast<std::uint8_t>(value));
      i += 4;
      continue;
    }
    // An odd byte count means an escape left half a unit open. After "\x00" the bytes are [00], so
    // a following "M" adds only 0x4D, completing 0x004D.
    const bool halfUnit = bytes.size() % 2 != 0;
    // In half-unit position a line break supplies only the low byte 0x0A; otherwise it is the
    // whole unit 00 0A.
    if (unicode.substr(i, 2) == "\r\n") {
      if (!halfUnit) bytes.push_back(0);
      bytes.push_back(kLineFeed);
      i += 2;
      continue;
    }
    const std::size_t at = i;
    const auto c = NextUtf8(unicode, i);
    if (!c) return Error{ErrorCode::BadInput, "the text is not valid UTF-8"};
    if (halfUnit) {
      // The one-byte path needs a Windows-1250 form that the language's table keeps, and is never
      // taken for a backslash. Otherwise the character falls through and is written as a full
      // two-byte unit, even in the middle of a unit.
      const auto encoded = EncodeWindows1250(unicode.substr(at, i - at));
      if (encoded && *c != '\\' && DroppedDisplayBytes(*encoded, language.languageId).empty()) {
        DisplayToPhone(*encoded, bytes, language.languageId);
        continue;
      }
    }
    // Code points above U+FFFF become a surrogate pair: U+1F600 gives 0xD83D, then 0xDE00.
    if (*c >= 0x10000) {
      AppendUnit(bytes, 0xD800 + ((*c - 0x10000) >> 10));
      AppendUnit(bytes, 0xDC00 + ((*c - 0x10000) & 0x3FF));
    } else {
      AppendUnit(bytes, *c);
    }
  }
  // Passing back through PhoneToDisplay gives the same escaped display form that parsing the image
  // would produce.
  return PhoneToDisplay(bytes, language.languageId);
}

Result<std::string> EightBitDisplay(const LanguageBlock& language, std::string_view unicode) {
  std::string display;
  for (std::size_t i = 0; i < unicode.size();) {
    const std::size_t at = i;
    const auto c = NextUtf8(unicode, i);
    if (!c) return Error{ErrorCode::BadInput, "the text is not valid UTF-8"};
    // After a "\r", the line feed is encoded like any other character, completing the pair. Only a
    // lone line feed is widened to "\r\n".
    if (*c == kLineFeed && (at == 0 || unicode[at - 1] != '\r')) {
      display += "\r\n";
      continue;
    }
    const auto encoded = EncodeWindows1250(unicode.substr(at, i - at));
    if (!encoded) return NoForm(*c, language);
    display += *encoded;
  }
  // Checked once over the whole text. The first byte the language's table drops is decoded back
  // from Windows-1250 to name the character in the message.
  const auto dropped = DroppedDisplayBytes(display, language.languageId);
  if (!dropped.empty()) {
    const std::string shown = DecodeWindows1250(display.substr(dropped.front(), 1));
    std::size_t k = 0;
    return NoForm(*NextUtf8(shown, k), language);
  }
  return display;
}

}  // namespace

std::string UnicodeText(const LanguageBlock& language, std::string_view display) {
  if (!language.IsWide()) return DecodeWindows1250(display);
  return WideUnicode(DisplayToPhone(display, language.languageId));
}

Result<std::string> DisplayFromUnicode(const LanguageBlock& language, std::string_view unicode) {
  return language.IsWide() ? WideDisplay(language, unicode) : EightBitDisplay(language, unicode);
}

std::size_t PhoneLength(const LanguageBlock& language, std::string_view display) {
  const std::size_t bytes = DisplayToPhone(display, language.languageId).size();
  // Wide lengths round up, so an odd last byte counts as a whole unit: 5 bytes give 3.
  return language.IsWide() ? (bytes + 1) / 2 : bytes;
}

std::vector<char32_t> PhoneCharacterCodes(const LanguageBlock& language, std::string_view display) {
  std::vector<char32_t> codes;
  if (language.IsWide()) {
    const auto bytes = DisplayToPhone(display, language.languageId);
    // Pairs surrogates as WideUnicode does, but an unpaired surrogate or a control character is
    // kept as its raw unit value rather than escaped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      const std::uint32_t unit = std::uint32_t{bytes[i]} << 8 | bytes[i + 1];
      if (IsHighSurrogate(unit) && i + 3 < bytes.size()) {
        const std::uint32_t low = std::uint32_t{bytes[i + 2]} << 8 | bytes[i + 3];
        if (IsLowSurrogate(low)) {
          codes.push_back(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
          i += 2;
          continue;
        }
      }
      codes.push_back(unit);
    }
    // A trailing odd byte is reported by its byte value.
    if (bytes.size() % 2 != 0) codes.push_back(bytes.back());
    return codes;
  }
  // The dropped positions index the display string. std::binary_search needs them in ascending
  // order; each such byte is skipped because the phone never sees it.
  const auto dropped = DroppedDisplayBytes(display, language.languageId);
  for (std::size_t i = 0; i < display.size(); ++i) {
    if (std::binary_search(dropped.begin(), dropped.end(), i)) continue;
    // An escape yields its byte value; i skips its three further characters and the loop's
    // increment makes four. A "\r\n" yields one U+000A.
    if (EscapeAt(display, i)) {
      const std::int64_t value = ParseHex(display.substr(i + 2, 2));
      codes.push_back(value < 0 ? 0xFF : static_cast<char32_t>(value));
      i += 3;
    } else if (display.substr(i, 2) == "\r\n") {
      codes.push_back(kLineFeed);
      ++i;
    } else {
      const std::string shown = DecodeWindows1250(display.substr(i, 1));
      std::size_t k = 0;
      codes.push_back(*NextUtf8(shown, k));
    }
  }
  return codes;
}

}  // namespace kestrix
