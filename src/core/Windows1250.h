#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrix {

// The 8-bit texts of an image (version lines, names, display texts) are
// Windows-1250. The five byte values that code page leaves undefined map to
// the C1 control characters of the same number, so every byte round-trips.
std::string DecodeWindows1250(std::string_view bytes);

// UTF-8 back to Windows-1250; empty when the text is not valid UTF-8 or has
// a character without a Windows-1250 form.
std::optional<std::string> EncodeWindows1250(std::string_view utf8);

}  // namespace kestrix
