// The Operators dialog's file buttons over an image: the whole operator
// section to and from a ".kxo" file.

#include "operators/OperatorCommands.h"

#include "cli/ImageSave.h"
#include "cli/OpenImage.h"
#include "operators/Country.h"
#include "operators/OperatorFiles.h"

namespace kestrix::cli {
namespace {

// Passes the table key "operators" and the texts for an image without a PPM and for unreadable
// countries.
Result<Document> OpenWithOperators(const std::string& path) {
  return OpenWithTable(path, "operators", "has no PPM, so it has no operator names",
                       "the countries in the operator section are damaged");
}

}  // namespace

// Only the .kxo file is written: the rebuild SaveOperatorFile performs changes the opened image in
// memory, and that image is never saved.
Outcome RunOperatorsExport(const Arguments& arguments, Console& /*console*/) {
  const std::string& out = arguments.Value("OUT.kxo");
  auto opened = OpenWithOperators(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  Document& document = opened.value();
  if (Status saved = SaveOperatorFile(document.image, *document.Find<OperatorTable>(), out); !saved) {
    return Outcome::Failure(saved.message());
  }
  return Outcome::Success();
}

// A failed load returns before SaveImageLikeTheEditor runs, so OUT is written only after the file
// has replaced the section and the countries have parsed again.
Outcome RunOperatorsImport(const Arguments& arguments, Console& console) {
  auto opened = OpenWithOperators(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  Document& document = opened.value();
  if (Status loaded = LoadOperatorFile(document.image, *document.Find<OperatorTable>(), arguments.Value("IN.kxo"));
      !loaded) {
    return Outcome::Failure(loaded.message());
  }
  return SaveImageLikeTheEditor(document.image, arguments.Value("OUT"), console);
}

}  // namespace kestrix::cli
