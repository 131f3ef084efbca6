#pragma once

#include <optional>

#include "cli/Command.h"
#include "cli/ModelJson.h"

namespace kestrix::cli {

// operators export / import: the Operators dialog's "Save all" and "Load all".
Outcome RunOperatorsExport(const Arguments& arguments, Console& console);
Outcome RunOperatorsImport(const Arguments& arguments, Console& console);

// The "operators" table of dump and apply (OperatorJson.cpp).
std::optional<ModelJsonValue> DumpOperators(FlashImage& image);
Status ApplyOperators(FlashImage& image, const ModelJsonValue& value);

}  // namespace kestrix::cli
