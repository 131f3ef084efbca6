#pragma once

// The two places where each editor feature plugs into kestrix-cli: whether
// `info` reports its editor as available, and what `rebuild` runs for it.

#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "core/FlashImage.h"
#include "core/Status.h"

namespace kestrix::cli {

// Which editors the image offers.
struct EditorAvailability {
  bool fonts = false;
  bool languages = false;
  bool ringtones = false;
  bool operators = false;
  bool bitmaps = false;
  bool screen = false;

  // Name and flag of every editor, in report order; the names are the JSON keys.
  std::array<std::pair<std::string_view, bool>, 6> Entries() const {
    return {{{"fonts", fonts},
             {"languages", languages},
             {"ringtones", ringtones},
             {"operators", operators},
             {"bitmaps", bitmaps},
             {"screen", screen}}};
  }
};

// Decided as the main window decides it: an editor is offered exactly when
// its feature's parse operation accepts the image. Parsing stores the
// tables in the image, hence the non-const reference.
EditorAvailability AvailableEditors(FlashImage& image);

// One feature's part of `rebuild`: parse the feature's table from the image
// and write it back, as closing its editor with OK unchanged does. A step
// does nothing to an image that lacks the feature's table, and reports
// every refusal of the core.
struct RebuildStep {
  std::string_view feature;  // e.g. "fonts", for the failure message
  Status (*run)(FlashImage& image);
};

// The steps in the order `rebuild` runs them.
std::span<const RebuildStep> RebuildSteps();

}  // namespace kestrix::cli
