// The Operators dialog's file buttons over an image: the whole operator
// section to and from a ".kxo" file.

#include "cli/OperatorCommands.h"

#include "cli/ImageSave.h"
#include "core/FlashFile.h"
#include "operators/OperatorFiles.h"

namespace kestrix::cli {
namespace {

// Opens the image and parses its operator section. Fails with NoPpm when no PPM was located, and
// with OutOfRange when ParseOperators returns any nonzero value.
Result<FlashImage> OpenWithOperators(const std::string& path) {
  auto opened = OpenFlashImage(path);
  if (!opened) return opened.error();
  FlashImage& image = opened.value();
  if (image.ppmOffset == -1) return Error{ErrorCode::NoPpm, path + " has no PPM, so it has no operator names"};
  if (image.ParseOperators() != 0) {
    return Error{ErrorCode::OutOfRange, path + ": the countries in the operator section are damaged"};
  }
  return opened;
}

}  // namespace

// Writes the parsed operator section to OUT.kxo; the image itself is never saved.
Outcome RunOperatorsExport(const Arguments& arguments, Console& /*console*/) {
  const std::string& out = arguments.Value("OUT.kxo");
  auto opened = OpenWithOperators(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  if (Status saved = SaveOperatorFile(opened.value(), out); !saved) return Outcome::Failure(saved.message());
  return Outcome::Success();
}

// Loads IN.kxo into the parsed image in memory, then saves the image to OUT. A refused load
// returns before anything is written.
Outcome RunOperatorsImport(const Arguments& arguments, Console& console) {
  auto opened = OpenWithOperators(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  FlashImage& image = opened.value();
  if (Status loaded = LoadOperatorFile(image, arguments.Value("IN.kxo")); !loaded) {
    return Outcome::Failure(loaded.message());
  }
  return SaveImageLikeTheEditor(image, arguments.Value("OUT"), console);
}

}  // namespace kestrix::cli
