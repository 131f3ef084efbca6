#include "cli/ImageSave.h"

#include <filesystem>
#include <system_error>

#include "core/CheckValues.h"
#include "core/FlashFile.h"

namespace kestrix::cli {
namespace {

bool HasArea(const FlashImage& image) { return image.ppmOffset != -1 || image.mcuTextOffset != -1; }

// Renaming the new file over IMAGE would modify IMAGE, which no command may
// do, so OUT must name another file.
Outcome CheckOutIsNotImage(const std::string& image, const std::string& out) {
  std::error_code error;
  if (std::filesystem::equivalent(image, out, error)) {
    return Outcome::Failure("cannot write " + out + ": it is the input image, which is never modified");
  }
  return Outcome::Success();
}

}  // namespace

Outcome SaveImageLikeTheEditor(FlashImage& image, const std::string& out, Console& console) {
  if (!HasArea(image)) {
    return Outcome::Failure("cannot save " + image.fileName + ": it has neither an MCU version text nor a PPM");
  }
  if (Outcome same = CheckOutIsNotImage(image.fileName, out); !same.ok()) return same;
  auto report = SaveFlashImage(image, out);
  if (!report) return Outcome::Failure(report.message());
  if (report.value().crcUnknown) console.err << kCrcWarning << '\n';
  return Outcome::Success();
}

}  // namespace kestrix::cli
