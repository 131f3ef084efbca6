#pragma once

#include <optional>

#include "cli/Command.h"
#include "cli/ModelJson.h"

namespace kestrix::cli {

// bitmaps export / import / export-sheet / import-sheet / export-all /
// import-all: the Bitmaps dialog's file buttons over an image.
Outcome RunBitmapsExport(const Arguments& arguments, Console& console);
Outcome RunBitmapsImport(const Arguments& arguments, Console& console);
Outcome RunBitmapsExportSheet(const Arguments& arguments, Console& console);
Outcome RunBitmapsImportSheet(const Arguments& arguments, Console& console);
Outcome RunBitmapsExportAll(const Arguments& arguments, Console& console);
Outcome RunBitmapsImportAll(const Arguments& arguments, Console& console);

// The "bitmaps" table of dump and apply (BitmapJson.cpp).
std::optional<ModelJsonValue> DumpBitmaps(FlashImage& image);
Status ApplyBitmaps(FlashImage& image, const ModelJsonValue& value);

}  // namespace kestrix::cli
