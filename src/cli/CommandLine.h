#pragma once

#include <functional>
#include <ostream>

#include "cli/Command.h"

namespace kestrix::cli {

// The exit statuses every command keeps to.
constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;  // the operation failed; one line on stderr says why
constexpr int kExitUsage = 2;    // the command line itself was wrong

// The one-line description --help and the manual page start with.
inline constexpr std::string_view kDescription =
    "Inspect, verify and save flash images (.fls/.bin dumps) of classic Nokia phones.";

// The text --version prints.
std::string VersionText();

// Which commands the parser is built for. Only the command (or group) the
// first word names can be chosen, so the program builds just that one;
// EveryCommand builds them all, as a reference that must behave the same.
enum class ParserScope { NamedCommand, EveryCommand };

// Parses the command line against Commands(), runs the chosen command and
// turns the result into an exit status. Help and version requests print
// to console.out and count as success; parse errors print to console.err.
int RunCommandLine(int argc, const char* const* argv, Console& console,
                   ParserScope scope = ParserScope::NamedCommand);

// Runs run and returns its status. Whatever escapes it, a std::exception or
// a throw of any other type, becomes one "kestrix-cli: internal error: ..."
// line on err and kExitFailure: a bug or an exhausted machine still ends the
// way every failure does, never in std::terminate.
int RunReportingStrayErrors(const std::function<int()>& run, std::ostream& err);

}  // namespace kestrix::cli
