#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrix {

// The text section of a demo image behind its 8-byte head: carried bytes,
// five languages (plain, ID 2, ID 12, ID 51 and a wide-text block) with
// the same six texts each, and the tail. Laid out as RebuildTexts writes
// it, so a parse and rebuild gives back the same bytes.
std::vector<std::uint8_t> DemoTextSection(const std::string& model);

}  // namespace kestrix
