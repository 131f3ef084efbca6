#pragma once

// A language's texts as people read and type them: Unicode (UTF-8), where
// the display text (PhoneCharacters.h) is Windows-1250 with escapes.
//
// An 8-bit language's Unicode form is its display text decoded from
// Windows-1250. A wide-text language's display text escapes every byte
// (\x00M\x00e...); its Unicode form takes each two-byte unit, big-endian,
// as one UTF-16 character (a surrogate pair as one). Escapes stay only
// where a unit is no character to show: an unpaired surrogate, a control
// character other than the line feed, the backslash (so that "\x" always
// starts an escape), and an odd last byte. Line breaks are "\r\n" in both
// forms, as in the display text.
//
// On input the escape form keeps working: "\xHH" is one phone byte in
// either kind of language, and in a wide-text language a character that
// follows an odd number of such bytes is one byte, as in the display form
// ("\x00M" is 0x00 0x4D, as before; "M" alone is the same unit).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Status.h"
#include "texts/LanguageBlock.h"

namespace kestrix {

// The phone allows at most this many characters (or two-byte units) in a text.
constexpr std::size_t kMaxPhoneTextLength = 255;

// The display text of `language` in its Unicode form.
std::string UnicodeText(const LanguageBlock& language, std::string_view display);

// A Unicode text typed or imported for `language`, as its display text. A
// lone line feed counts as a line break. Refuses text that is not UTF-8 and
// any character the language cannot write (no Windows-1250 form, or none in
// its character table, a lone carriage return included), naming the first.
Result<std::string> DisplayFromUnicode(const LanguageBlock& language, std::string_view unicode);

// How many characters (bytes, or two-byte units with the wide-text flag,
// an odd last byte counted as a whole unit) the phone form of the display
// text takes: the number its length byte would hold.
std::size_t PhoneLength(const LanguageBlock& language, std::string_view display);

// The characters the phone draws for the display text, in order: each by
// its Unicode code point (a line break as U+000A); an escaped byte of an
// 8-bit language, or a unit of a wide one that is no character, by its
// value. Characters without a phone form are left out, as the phone never
// sees them.
std::vector<char32_t> PhoneCharacterCodes(const LanguageBlock& language, std::string_view display);

}  // namespace kestrix
