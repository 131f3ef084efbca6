#include "cli/CommandLine.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "core/MappedRead.h"
#include "core/OutsideFile.h"
#include "cli/CommandDocs.h"

namespace kestrix::cli {
namespace {

constexpr std::string_view kProgram = "kestrix-cli";

constexpr std::string_view kFooter =
    "Exit status: 0 success, 1 the operation failed (one line on stderr says why), 2 usage error.\n"
    "IMAGE is never modified; OUT is written only when the command succeeds.";

// Usage errors look like failures ("kestrix-cli: ..." first) but point the
// user at the help of the command they were typing.
std::string UsageMessage(const CLI::App* app, const CLI::Error& error) {
  std::string what = error.what();
  std::string hint(kProgram);
  const auto chosen = app->get_subcommands();
  for (const CLI::App* command : chosen) hint += " " + command->get_name();
  // CLI11 checks for a missing subcommand before it looks at the words it
  // could not place, so a mistyped command would read as no command at all.
  if (const auto unplaced = app->remaining(); chosen.empty() && !unplaced.empty()) {
    what = "unknown command \"" + unplaced.front() + "\"";
  }
  return std::string(kProgram) + ": " + what + "\nRun '" + hint + " --help' for usage.\n";
}

void AddParameter(CLI::App& command, const Parameter& parameter, Arguments& arguments) {
  const std::string name(parameter.name);
  const std::string help(parameter.help);
  switch (parameter.kind) {
    case Parameter::Kind::Positional:
      command.add_option(name, arguments.ValueSlot(name), help)->required()->type_name("");
      break;
    case Parameter::Kind::Flag:
      command.add_flag(name, arguments.FlagSlot(name), help);
      break;
    case Parameter::Kind::Option: {
      std::string& slot = arguments.ValueSlot(name);
      slot = std::string(parameter.defaultValue);
      command.add_option(name, slot, help)->capture_default_str()->type_name(std::string(parameter.valueName));
      break;
    }
    case Parameter::Kind::Repeated:
      command.add_option(name, arguments.ValuesSlot(name), help)
          ->type_name(std::string(parameter.valueName))
          ->allow_extra_args(false)
          ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
      break;
  }
}

// A name of two words ("ringtones export") is a command of a group: the
// first word becomes a subcommand that holds the second, so that
// "kestrix-cli ringtones --help" lists the group.
CLI::App* AddCommandParser(CLI::App& app, const Command& command) {
  const std::string name(command.name);
  const std::string help(command.help);
  const std::size_t space = name.find(' ');
  if (space == std::string::npos) return app.add_subcommand(name, help);
  const std::string group = name.substr(0, space);
  CLI::App* parent = nullptr;
  for (CLI::App* existing : app.get_subcommands([](CLI::App*) { return true; })) {
    if (existing->get_name() == group) parent = existing;
  }
  if (parent == nullptr) {
    parent = app.add_subcommand(group, "The " + group + " commands");
    parent->require_subcommand(1);
  }
  return parent->add_subcommand(name.substr(space + 1), help);
}

// The one place that keeps a command from writing over what it reads: its
// inputs are remembered before it runs, its outputs refused when they are
// one of them. Files read or written beside a chosen base are only known
// while the handler runs; ReadOutsideFile and WriteFileAtomically check
// those against the same guard.
Outcome GuardFiles(const Command& command, const Arguments& arguments, InputFileGuard& guard) {
  // An empty word names no file; the system's messages about it would name
  // nothing either ("cannot write : ").
  for (const Parameter& parameter : command.parameters) {
    if (parameter.role == Parameter::Role::Other || parameter.kind != Parameter::Kind::Positional) continue;
    if (arguments.Value(parameter.name).empty()) {
      return Outcome::Failure(std::string(parameter.name) + " is empty; it must name a file");
    }
  }
  for (const Parameter& parameter : command.parameters) {
    if (parameter.role != Parameter::Role::Input) continue;
    guard.AddInput(arguments.Value(parameter.name),
                   parameter.name == "IMAGE" ? "the input image, which is never modified" : "");
  }
  for (const Parameter& parameter : command.parameters) {
    if (parameter.role != Parameter::Role::Output) continue;
    if (Status refused = RefuseWritingAnInput(arguments.Value(parameter.name)); !refused) {
      return Outcome::Failure(refused.message());
    }
  }
  return Outcome::Success();
}

Outcome Run(const Command& command, const Arguments& arguments, Console& console) {
  InputFileGuard guard;
  if (Outcome refused = GuardFiles(command, arguments, guard); !refused.ok()) return refused;
  return command.run(arguments, console);
}

// Every byte printed must have arrived: a full disk or a closed standard
// output turns success into failure, so a script never takes a cut file
// for a whole one.
bool OutWasWritten(Console& console) {
  console.out.flush();
  return !console.out.fail();
}

std::string OutFailure(const Console& console) {
  const std::string why = console.outFailure ? console.outFailure() : std::string();
  return "cannot write to standard output: " + (why.empty() ? std::string("write error") : why);
}

// A failure is one line, whatever the paths and texts in it hold.
std::string OneLine(const std::string& why) { return ShownPath(why); }

// The build asks for the manual page and the bash completion with these
// two words, alone; they stay out of --help, which is for users.
constexpr std::string_view kManPageOption = "--man-page";
constexpr std::string_view kBashCompletionOption = "--bash-completion";

// A command's first word: its own name, or its group's ("ringtones").
std::string_view FirstWord(const Command& command) { return command.name.substr(0, command.name.find(' ')); }

// Which commands get a parser. Building CLI11's parser for every command
// costs more than a small image's whole save, and CLI11 takes a subcommand
// by its exact name, so a line whose first word names a command (or group)
// and whose other words name none can only choose that one. Any other line
// (an option first, a typo, a second command word, nothing) gets every
// parser, so that help and errors read exactly as they always did.
std::vector<bool> CommandsToBuild(int argc, const char* const* argv, std::span<const Command> commands,
                                  ParserScope scope) {
  std::vector<bool> every(commands.size(), true);
  if (scope == ParserScope::EveryCommand || argc < 2) return every;
  const auto namesACommand = [&](std::string_view word) {
    return std::any_of(commands.begin(), commands.end(), [&](const Command& c) { return FirstWord(c) == word; });
  };
  for (int i = 2; i < argc; ++i) {
    if (namesACommand(argv[i])) return every;
  }
  const std::string_view first = argv[1];
  std::vector<bool> built(commands.size(), false);
  bool named = false;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    built[i] = FirstWord(commands[i]) == first;
    named = named || built[i];
  }
  return named ? built : every;
}

int PrintDocument(const std::string& text, Console& console) {
  console.out << text;
  if (OutWasWritten(console)) return kExitSuccess;
  console.err << kProgram << ": " << OutFailure(console) << '\n';
  return kExitFailure;
}

}  // namespace

std::string VersionText() { return std::string(kProgram) + " " + KESTRIX_VERSION; }

int RunCommandLine(int argc, const char* const* argv, Console& console, ParserScope scope) {
  if (argc == 2 && argv[1] == kManPageOption) return PrintDocument(ManualPage(Commands(), KESTRIX_VERSION), console);
  if (argc == 2 && argv[1] == kBashCompletionOption) return PrintDocument(BashCompletion(Commands()), console);

  CLI::App app{std::string(kDescription), std::string(kProgram)};
  app.set_version_flag("--version", VersionText(), "Print the version and exit");
  app.require_subcommand(1);
  app.failure_message(UsageMessage);
  app.footer(std::string(kFooter));

  const auto commands = Commands();
  const std::vector<bool> built = CommandsToBuild(argc, argv, commands, scope);
  // One set of slots per command: only the chosen one is filled.
  std::vector<Arguments> arguments(commands.size());
  std::vector<CLI::App*> parsers(commands.size(), nullptr);
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (!built[i]) continue;
    CLI::App* parser = AddCommandParser(app, commands[i]);
    for (const Parameter& parameter : commands[i].parameters) AddParameter(*parser, parameter, arguments[i]);
    parsers[i] = parser;
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 has an exit code per kind of parse error; callers get one.
    const int status = app.exit(error, console.out, console.err) == 0 ? kExitSuccess : kExitUsage;
    if (!OutWasWritten(console)) {
      console.err << kProgram << ": " << OutFailure(console) << '\n';
      return kExitFailure;
    }
    return status;
  }

  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (parsers[i] == nullptr || !parsers[i]->parsed()) continue;
    // A command lasts moments: its images are mapped, not copied. Whatever
    // it made of a file that changed meanwhile is a failure, and what it
    // printed is held back (the standard output of kestrix-cli asks
    // CheckMappedReads before each write); the scope lasts until then.
    const MappedReadScope mapped;
    Outcome outcome = Run(commands[i], arguments[i], console);
    if (Status unchanged = CheckMappedReads(); !unchanged) outcome = Outcome::Failure(unchanged.message());
    const bool printed = OutWasWritten(console);
    if (outcome.ok() && printed) return kExitSuccess;
    console.err << kProgram << ": " << OneLine(outcome.ok() ? OutFailure(console) : outcome.why()) << '\n';
    return kExitFailure;
  }
  return kExitUsage;  // unreachable while require_subcommand(1) holds
}

int RunReportingStrayErrors(const std::function<int()>& run, std::ostream& err) {
  try {
    return run();
  } catch (const std::exception& error) {
    err << "kestrix-cli: internal error: " << error.what() << '\n';
  } catch (...) {
    err << "kestrix-cli: internal error: an exception of unknown type\n";
  }
  return kExitFailure;
}

}  // namespace kestrix::cli
