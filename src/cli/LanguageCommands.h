#pragma once

#include <optional>

#include "cli/Command.h"
#include "cli/ModelJson.h"

namespace kestrix::cli {

// languages export / import / export-pack / import-pack / export-all: the
// Languages dialog's file buttons over an image.
Outcome RunLanguagesExport(const Arguments& arguments, Console& console);
Outcome RunLanguagesImport(const Arguments& arguments, Console& console);
Outcome RunLanguagesExportPack(const Arguments& arguments, Console& console);
Outcome RunLanguagesImportPack(const Arguments& arguments, Console& console);
Outcome RunLanguagesExportAll(const Arguments& arguments, Console& console);

// languages export-po / import-po / preview: the translators' commands.
Outcome RunLanguagesExportPo(const Arguments& arguments, Console& console);
Outcome RunLanguagesImportPo(const Arguments& arguments, Console& console);
Outcome RunLanguagesPreview(const Arguments& arguments, Console& console);

// The "languages" table of dump and apply (LanguageJson.cpp).
std::optional<ModelJsonValue> DumpLanguages(FlashImage& image);
Status ApplyLanguages(FlashImage& image, const ModelJsonValue& value);

// A side file that would overwrite the input image is refused: IMAGE is
// never modified. Shared with the operator commands.
std::optional<Outcome> RefuseWritingOverImage(const std::string& image, const std::string& out);

}  // namespace kestrix::cli
