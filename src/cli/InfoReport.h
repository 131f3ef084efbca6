#pragma once

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/Features.h"
#include "core/FlashImage.h"

namespace kestrix::cli {

// `info --json`: the documented shape, keys in documented order. Texts of
// the image are decoded from Windows-1250; offsets and section lengths are
// signed 32-bit, so an erased length reads -1.
nlohmann::ordered_json InfoJson(const FlashImage& image, const EditorAvailability& editors);

// The JSON text of InfoJson. A file name that is not valid UTF-8 gets
// replacement characters instead of failing the command.
std::string InfoJsonText(const FlashImage& image, const EditorAvailability& editors);

// `info`: the same facts for a person, laid out like the main window.
void WriteInfoText(const FlashImage& image, const EditorAvailability& editors, std::ostream& out);

}  // namespace kestrix::cli
