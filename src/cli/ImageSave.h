#pragma once

#include <string>

#include "cli/Command.h"
#include "core/FlashImage.h"

namespace kestrix::cli {

// What the editor's Save button does: WriteCheckValues, then every byte to
// OUT (atomically), with the CRC warning on stderr. Refuses an image with
// neither area (the button is not offered then) and an OUT that is the
// input image (which is never modified).
Outcome SaveImageLikeTheEditor(FlashImage& image, const std::string& out, Console& console);

}  // namespace kestrix::cli
