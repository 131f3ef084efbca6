/*
 * Declares the dump and apply commands, each returning an Outcome.
 */
#pragma once

#include "cli/Command.h"

namespace kestrix::cli {

Outcome RunDump(const Arguments& arguments, Console& console);
Outcome RunApply(const Arguments& arguments, Console& console);

}  // namespace kestrix::cli
