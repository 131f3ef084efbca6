#pragma once

#include <optional>

#include "cli/Command.h"

namespace kestrix::cli {

// bitmaps export / import / export-sheet / import-sheet / export-all /
// import-all: the Bitmaps dialog's file buttons over an image.
Outcome RunBitmapsExport(const Arguments& arguments, Console& console);
Outcome RunBitmapsImport(const Arguments& arguments, Console& console);
Outcome RunBitmapsExportSheet(const Arguments& arguments, Console& console);
Outcome RunBitmapsImportSheet(const Arguments& arguments, Console& console);
Outcome RunBitmapsExportAll(const Arguments& arguments, Console& console);
Outcome RunBitmapsImportAll(const Arguments& arguments, Console& console);

}  // namespace kestrix::cli
