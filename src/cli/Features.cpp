#include "cli/Features.h"

#include <vector>

namespace kestrix::cli {

EditorAvailability AvailableEditors([[maybe_unused]] FlashImage& image) {
  // No feature has a parse operation yet, so no editor is offered. Each
  // feature sets its flag here from its parse result (the PPM editors only
  // when image.ppmOffset != -1, bitmaps and screen only with the MCU text).
  return EditorAvailability{};
}

std::span<const RebuildStep> RebuildSteps() {
  // Features append their step here, in the order the main window parses:
  // fonts, ringtones, operators, languages, then the MCU's bitmaps.
  static const std::vector<RebuildStep> steps{};
  return steps;
}

}  // namespace kestrix::cli
