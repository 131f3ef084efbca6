#pragma once

#include <optional>

#include "cli/Command.h"

namespace kestrix::cli {

// operators export / import: the Operators dialog's "Save all" and "Load all".
Outcome RunOperatorsExport(const Arguments& arguments, Console& console);
Outcome RunOperatorsImport(const Arguments& arguments, Console& console);

}  // namespace kestrix::cli
