/*
 * Opens a flash image and parses one named feature's table into a Document. Each failure becomes
 * its own error: the image cannot be opened, the build has no such feature, the image lacks the
 * feature's area, or the table cannot be read.
 */
#include "cli/OpenImage.h"

#include "core/FlashFile.h"
#include "features/Feature.h"

namespace kestrix::cli {

Result<Document> OpenWithTable(const std::string& path, std::string_view feature, std::string_view noArea,
                               std::string_view unreadable) {
  auto opened = OpenFlashImage(path);
  if (!opened) return opened.error();
  Document document(std::move(opened.value()));
  const Feature* row = FindFeature(feature);
  if (row == nullptr) return Error{ErrorCode::NoTable, "this build has no " + std::string(feature)};
  if (!HasArea(document.image, row->area)) {
    // Only the PPM area gives NoPpm; any other area is reported as NoMcu.
    return Error{row->area == FeatureArea::Ppm ? ErrorCode::NoPpm : ErrorCode::NoMcu, path + " " + std::string(noArea)};
  }
  if (Status parsed = row->parse(document); !parsed) {
    std::string message = path + ": " + std::string(unreadable);
    if (!parsed.message().empty()) message += " (" + parsed.message() + ")";
    // The parse error's offset is carried over, so the caller can point at the damaged byte.
    return Error{ErrorCode::NoTable, message, parsed.error().offset};
  }
  return document;
}

}  // namespace kestrix::cli
