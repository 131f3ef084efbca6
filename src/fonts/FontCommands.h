#pragma once

#include <optional>

#include "cli/Command.h"

namespace kestrix::cli {

// fonts export / import / export-bmp / import-bmp: the Fonts dialog's
// "Save Fonts" and "Load Fonts" with a font file or a character picture.
Outcome RunFontsExport(const Arguments& arguments, Console& console);
Outcome RunFontsImport(const Arguments& arguments, Console& console);
Outcome RunFontsExportBmp(const Arguments& arguments, Console& console);
Outcome RunFontsImportBmp(const Arguments& arguments, Console& console);

}  // namespace kestrix::cli
