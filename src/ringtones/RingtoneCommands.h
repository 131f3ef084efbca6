/*
 * Declares the command-line entry points for the ringtone commands. Each takes the parsed
 * arguments and a console, and returns an Outcome whose failure carries the message to print.
 */
#pragma once

#include <optional>

#include "cli/Command.h"

namespace kestrix::cli {

// ringtones export / export-all / import, ringtone convert, mml.
Outcome RunRingtonesExport(const Arguments& arguments, Console& console);
Outcome RunRingtonesExportAll(const Arguments& arguments, Console& console);
Outcome RunRingtonesImport(const Arguments& arguments, Console& console);
Outcome RunRingtoneConvert(const Arguments& arguments, Console& console);
Outcome RunMml(const Arguments& arguments, Console& console);

}  // namespace kestrix::cli
