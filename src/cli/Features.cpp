#include "cli/Features.h"

#include <vector>

namespace kestrix::cli {
namespace {

Status RebuildFontsStep(FlashImage& image) {
  if (image.ParseFonts() != 0) return Status::Ok();
  return image.RebuildFonts();
}

Status RebuildRingtonesStep(FlashImage& image) {
  if (image.ParseRingtones() != 0) return Status::Ok();
  return image.RebuildRingtones();
}

Status RebuildOperatorsStep(FlashImage& image) {
  if (image.ParseOperators() != 0) return Status::Ok();
  return image.RebuildOperators();
}

Status RebuildLanguagesStep(FlashImage& image) {
  if (image.ParseTexts() != 0) return Status::Ok();
  return image.RebuildTexts();
}

Status RebuildBitmapsStep(FlashImage& image) {
  if (image.mcuTextOffset == -1 || image.ParseMenuBitmaps() != 0) return Status::Ok();
  return image.RebuildMenuBitmaps();
}

}  // namespace

EditorAvailability AvailableEditors(FlashImage& image) {
  // Each feature sets its flag here from its parse result (the PPM editors
  // only when image.ppmOffset != -1, bitmaps and screen only with the MCU text).
  EditorAvailability available;
  available.fonts = image.ppmOffset != -1 && image.ParseFonts() == 0;
  available.ringtones = image.ppmOffset != -1 && image.ParseRingtones() == 0;
  available.operators = image.ppmOffset != -1 && image.ParseOperators() == 0;
  available.languages = image.ppmOffset != -1 && image.ParseTexts() == 0;
  available.bitmaps = image.mcuTextOffset != -1 && image.ParseMenuBitmaps() == 0;
  available.screen = available.bitmaps;
  return available;
}

std::span<const RebuildStep> RebuildSteps() {
  // Features append their step here, in the order the main window parses:
  // fonts, ringtones, operators, languages, then the MCU's bitmaps.
  static const std::vector<RebuildStep> steps{
      {"fonts", RebuildFontsStep},
      {"ringtones", RebuildRingtonesStep},
      {"operators", RebuildOperatorsStep},
      {"languages", RebuildLanguagesStep},
      {"bitmaps", RebuildBitmapsStep},
  };
  return steps;
}

}  // namespace kestrix::cli
