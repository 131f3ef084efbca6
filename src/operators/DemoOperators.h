#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrix {

// The operator section of a demo image behind its 8-byte head: carried
// bytes, a chain of countries (one without operators, names of 0 to 4
// characters, operator names short and long) running up to the tail, and
// the tail. Laid out as RebuildOperators writes it, so a parse and rebuild
// gives back the same bytes.
std::vector<std::uint8_t> DemoOperatorSection(const std::string& model);

}  // namespace kestrix
