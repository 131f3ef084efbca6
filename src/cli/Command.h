#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrix::cli {

// The streams a command talks to. Handlers never touch std::cout or
// std::cerr themselves, so the exit-status rules stay in one place.
struct Console {
  std::ostream& out;
  std::ostream& err;
  // Why writing to `out` failed, when it did; the system's reason when the
  // stream knows it.
  std::function<std::string()> outFailure = {};
};

// How a command ended. A failure carries what went wrong and why, as one
// line; the caller prints it behind "kestrix-cli: " and exits with 1.
class [[nodiscard]] Outcome {
 public:
  static Outcome Success() { return Outcome{}; }
  static Outcome Failure(std::string why) { return Outcome{std::move(why)}; }

  bool ok() const { return !failed_; }
  const std::string& why() const { return why_; }

 private:
  Outcome() = default;
  explicit Outcome(std::string why) : why_(std::move(why)), failed_(true) {}

  std::string why_;
  bool failed_ = false;
};

// One word of a command's syntax.
struct Parameter {
  // What a value names on disk. The command line checks every command's
  // outputs against its inputs before the handler runs, and the files a
  // handler writes beside a chosen base against every file it read, so no
  // command writes over a file it reads.
  enum class Role {
    Other,       // not a path: an index, a name, a flag
    Input,       // a file the command reads, e.g. IMAGE
    Output,      // the file the command writes, e.g. OUT
    InputBase,   // files are read beside this path (PREFIX_bitmapNNN.bmp)
    OutputBase,  // files are written beside this path (Save all)
  };
  enum class Kind {
    Positional,  // required, e.g. IMAGE
    Flag,        // e.g. --json
    Option,      // takes a value and has a default, e.g. --model 3310
    Repeated,    // takes a value, may be given any number of times, e.g. --set A --set B
  };
  Kind kind;
  std::string_view name;  // "IMAGE", "--json", "--model"
  std::string_view help;
  std::string_view defaultValue = {};  // options only
  std::string_view valueName = {};     // options only: shown in the help, e.g. "MODEL"
  Role role = Role::Other;
};

// Positional parameters that name files, by their role.
inline Parameter InputFile(std::string_view name, std::string_view help) {
  return {Parameter::Kind::Positional, name, help, {}, {}, Parameter::Role::Input};
}
inline Parameter OutputFile(std::string_view name, std::string_view help) {
  return {Parameter::Kind::Positional, name, help, {}, {}, Parameter::Role::Output};
}
inline Parameter InputBase(std::string_view name, std::string_view help) {
  return {Parameter::Kind::Positional, name, help, {}, {}, Parameter::Role::InputBase};
}
inline Parameter OutputBase(std::string_view name, std::string_view help) {
  return {Parameter::Kind::Positional, name, help, {}, {}, Parameter::Role::OutputBase};
}

// What one command line supplied, by parameter name. The command line
// parser writes into the slots; handlers only read.
class Arguments {
 public:
  const std::string& Value(std::string_view name) const { return Find(values_, name); }
  bool Flag(std::string_view name) const { return Find(flags_, name); }
  const std::vector<std::string>& Values(std::string_view name) const { return Find(lists_, name); }

  std::string& ValueSlot(std::string_view name) { return values_[std::string(name)]; }
  bool& FlagSlot(std::string_view name) { return flags_[std::string(name)]; }
  std::vector<std::string>& ValuesSlot(std::string_view name) { return lists_[std::string(name)]; }

 private:
  // A handler asking for a parameter its table row does not declare is a
  // bug in this program; at() turns it into an internal error, not into UB.
  template <typename T>
  static const T& Find(const std::map<std::string, T, std::less<>>& map, std::string_view name) {
    const auto found = map.find(name);
    return found != map.end() ? found->second : map.at(std::string(name));
  }

  // std::map: the parser binds to the slots, which must not move.
  std::map<std::string, std::string, std::less<>> values_;
  std::map<std::string, bool, std::less<>> flags_;
  std::map<std::string, std::vector<std::string>, std::less<>> lists_;
};

using CommandHandler = std::function<Outcome(const Arguments&, Console&)>;

// A subcommand: everything the parser, the help text and the dispatch need.
struct Command {
  std::string_view name;
  std::string_view help;
  std::vector<Parameter> parameters;
  CommandHandler run;
};

// Every command kestrix-cli offers, in the order the help lists them.
std::span<const Command> Commands();

}  // namespace kestrix::cli
