#pragma once

#include "cli/Command.h"

namespace kestrix::cli {

// The handlers of the image-level commands, as the command table names them.
Outcome RunInfo(const Arguments& arguments, Console& console);
Outcome RunVerify(const Arguments& arguments, Console& console);
Outcome RunSave(const Arguments& arguments, Console& console);
Outcome RunRebuild(const Arguments& arguments, Console& console);
Outcome RunDemo(const Arguments& arguments, Console& console);

}  // namespace kestrix::cli
