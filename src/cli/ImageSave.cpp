/*
 * Carries out the editor's Save for the command-line tools: an image with neither an MCU version
 * text nor a PPM is refused before anything is written, otherwise SaveFlashImage writes it to OUT
 * and the CRC warning goes to stderr when its report flags the CRC as unknown. RefuseWritingInputs
 * checks every planned output against the inputs before the first write.
 */
#include "cli/ImageSave.h"

#include <filesystem>
#include <system_error>

#include "core/CheckValues.h"
#include "core/FlashFile.h"
#include "core/OutsideFile.h"

namespace kestrix::cli {
namespace {

bool HasArea(const FlashImage& image) { return image.ppmOffset != -1 || image.mcuTextOffset != -1; }

}  // namespace

Outcome SaveImageLikeTheEditor(FlashImage& image, const std::string& out, Console& console) {
  if (!HasArea(image)) {
    return Outcome::Failure("cannot save " + image.fileName + ": it has neither an MCU version text nor a PPM");
  }
  auto report = SaveFlashImage(image, out);
  if (!report) return Outcome::Failure(report.message());
  if (report.value().crcUnknown) console.err << kCrcWarning << '\n';
  return Outcome::Success();
}

std::optional<Outcome> RefuseWritingInputs(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    if (Status refused = RefuseWritingAnInput(path); !refused) return Outcome::Failure(refused.message());
  }
  return std::nullopt;
}

}  // namespace kestrix::cli
