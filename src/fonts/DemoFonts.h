#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fonts/FontModel.h"

namespace kestrix {

// The font sets of a demo image: a small, a normal and a bold, and a large
// font, several X sizes (so several strips), Y sizes that are no multiple
// of 8 (characters start inside a page) and gaps in the IDs.
std::vector<FontSet> DemoFontSets(const std::string& model);

// The font section of a demo image behind its 8-byte head, laid out as
// RebuildFonts lays it out, so that a parse and rebuild gives back the same bytes.
std::vector<std::uint8_t> DemoFontSection(const std::string& model);

}  // namespace kestrix
