/*
 * Moves the whole operator section between an image and a .kxo file. Both functions refuse an
 * image without a PPM (ppmOffset of -1) and do their work inside EditAllOrNothing on a working
 * table. Saving first rebuilds the section from the table, so the bytes written reflect the
 * table's edits, then writes the section's bytes atomically. Loading reads the file, refuses one
 * shorter than the smallest possible section, splices it over the section in the image and parses
 * the countries again. The working table is replaced only when that parse succeeds.
 */
#include "operators/OperatorFiles.h"

#include <limits>
#include <vector>

#include "core/FlashFile.h"
#include "core/OutsideFile.h"
#include "core/PpmSnapshot.h"
#include "operators/OperatorSection.h"

namespace kestrix {
namespace {

// The smallest section: the PPM section head, 12 carried bytes and the operator tail.
constexpr std::int64_t kShortestOperatorSection = kPpmSectionHeadSize + 12 + kOperatorTailLength;

}  // namespace

std::string DefaultOperatorFileName(std::string_view imageFileName) {
  return DefaultFileName(imageFileName, "." + std::string(kOperatorFileFormat.extension));
}

Status SaveOperatorFile(FlashImage& image, OperatorTable& table, const std::string& path) {
  if (image.ppmOffset == -1) return Error{ErrorCode::NoPpm, "the image has no PPM, so it has no operator section"};
  // The file holds the section as OK would write it; when the file cannot
  // be written, the image goes back to before the rebuild.
  return EditAllOrNothing(image, table, [&](OperatorTable& working) -> Status {
    if (Status rebuilt = RebuildOperators(image, working); !rebuilt) return rebuilt;
    // Offset and length are read after the rebuild, which can change the section's length.
    return WriteFileAtomically(path, image.data().subspan(static_cast<std::size_t>(image.sectionOffset[kOperatorSection]),
                                                          static_cast<std::size_t>(image.sectionLength[kOperatorSection])));
  });
}

Status LoadOperatorFile(FlashImage& image, OperatorTable& table, const std::string& path) {
  if (image.ppmOffset == -1) return Error{ErrorCode::NoPpm, "the image has no PPM, so it has no operator section"};
  auto file = ReadOutsideFile(path, *kOperatorFileFormat.file);
  if (!file) return file.error();
  const std::span<const std::uint8_t> bytes = file.value();
  // std::ssize makes both sides of the comparison signed.
  if (std::ssize(bytes) < kShortestOperatorSection) {
    return Error{ErrorCode::BadInput, "cannot load " + path + " as an operator file: " +
                                            std::to_string(bytes.size()) +
                                            " bytes are too few for an operator section (at least 36)"};
  }
  return EditAllOrNothing(image, table, [&](OperatorTable& working) -> Status {
    // The new length is the file's size, so the section can grow or shrink with the file.
    if (Status replaced = image.ReplaceRange(bytes, image.sectionOffset[kOperatorSection],
                                             image.sectionLength[kOperatorSection],
                                             static_cast<std::int32_t>(bytes.size()));
        !replaced) {
      return replaced;
    }
    // Parsed from the image rather than from the file bytes, so the table matches what the image
    // now holds.
    auto loaded = ParseOperators(image);
    if (!loaded) {
      return Error{ErrorCode::BadInput,
                   "cannot load " + path + " as an operator file: its countries do not fit the section it describes"};
    }
    working = std::move(loaded.value());
    return Status::Ok();
  });
}

}  // namespace kestrix
