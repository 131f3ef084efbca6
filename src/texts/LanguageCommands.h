#pragma once

#include <optional>

#include "cli/Command.h"

namespace kestrix::cli {

// NEWLANGUAGEACTION: the new command's handler (and its row in src/cli/CommandTable.cpp).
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

}  // namespace kestrix::cli
