#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "core/FlashImage.h"

namespace kestrix::cli {

// What the editor's Save button does: WriteCheckValues, then every byte to
// OUT (atomically), with the CRC warning on stderr. Refuses an image with
// neither area (the button is not offered then); an OUT that is an input
// is refused by WriteFileAtomically.
Outcome SaveImageLikeTheEditor(FlashImage& image, const std::string& out, Console& console);

// The files a command writes beside a chosen base (Save all, a picture and
// its .ids file), each held against the command's inputs before the first
// is written, so that a refusal writes none of them.
std::optional<Outcome> RefuseWritingInputs(const std::vector<std::string>& paths);

}  // namespace kestrix::cli
