#pragma once

// UTF-8 for the texts that come from outside (PO files, the command line)
// and go to people: every code point, strictly decoded.

#include <optional>
#include <string>
#include <string_view>

namespace kestrix {

// c (at most U+10FFFF, no surrogate) as one to four UTF-8 bytes.
void AppendUtf8(std::string& out, char32_t c);

// The code point at text[i], and i moved behind it; nothing (i unchanged)
// when the bytes there are not well-formed UTF-8: a stray continuation
// byte, a cut sequence, an overlong form, a surrogate or a value beyond
// U+10FFFF.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& i);

// Whether the whole text is well-formed UTF-8.
bool IsUtf8(std::string_view text);

// "U+00FC" (at least four upper-case hexadecimal digits), for messages.
std::string CodePointName(char32_t c);

}  // namespace kestrix
