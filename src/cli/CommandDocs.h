#pragma once

#include <span>
#include <string>

#include "cli/Command.h"

namespace kestrix::cli {

// The manual page kestrix-cli(1), in roff (man macros), from the command
// table: every command with its parameters, so a new row shows up here
// without anyone editing a page. The version goes into the page's footer.
std::string ManualPage(std::span<const Command> commands, std::string_view version);

// A bash completion script for kestrix-cli from the same table: the
// commands (and a group's commands after its first word), then each
// command's options, and file names for its other words.
std::string BashCompletion(std::span<const Command> commands);

}  // namespace kestrix::cli
