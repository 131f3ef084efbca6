#include "cli/CommandDocs.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"

namespace kestrix::cli {
namespace {

using Kind = Parameter::Kind;

// --- roff ---------------------------------------------------------------------

// Text as roff reads it literally: a backslash is roff's escape character,
// and a line that starts with "." or "'" would be taken for a request.
std::string RoffText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

// A help text as a sentence of the page.
std::string Sentence(std::string text) {
  if (!text.empty() && text.back() != '.') text += '.';
  return text;
}

// An option's name with its dashes as minus signs, so that a reader can
// copy it from the rendered page.
std::string RoffOption(std::string_view name) {
  std::string out;
  for (const char c : name) out += c == '-' ? std::string("\\-") : RoffText(std::string_view(&c, 1));
  return out;
}

std::string Bold(std::string_view text) { return "\\fB" + RoffText(text) + "\\fR"; }
std::string Italic(std::string_view text) { return "\\fI" + RoffText(text) + "\\fR"; }

// One parameter as the synopsis of its command shows it.
std::string SynopsisWord(const Parameter& parameter) {
  switch (parameter.kind) {
    case Kind::Positional:
      return Italic(parameter.name);
    case Kind::Flag:
      return "[\\fB" + RoffOption(parameter.name) + "\\fR]";
    case Kind::Option:
      return "[\\fB" + RoffOption(parameter.name) + "\\fR " + Italic(parameter.valueName) + "]";
    case Kind::Repeated:
      return "[\\fB" + RoffOption(parameter.name) + "\\fR " + Italic(parameter.valueName) + "]...";
  }
  return {};
}

std::string ParameterTag(const Parameter& parameter) {
  switch (parameter.kind) {
    case Kind::Positional:
      return Italic(parameter.name);
    case Kind::Flag:
      return "\\fB" + RoffOption(parameter.name) + "\\fR";
    case Kind::Option:
    case Kind::Repeated:
      return "\\fB" + RoffOption(parameter.name) + "\\fR " + Italic(parameter.valueName);
  }
  return {};
}

std::string ParameterHelp(const Parameter& parameter) {
  std::string help = RoffText(parameter.help);
  if (parameter.kind == Kind::Option && !parameter.defaultValue.empty()) {
    help += " (default: " + RoffText(parameter.defaultValue) + ")";
  } else if (parameter.kind == Kind::Repeated) {
    help += "; may be given more than once";
  }
  return help;
}

// --- bash ---------------------------------------------------------------------

// The words of a command's group, in table order: the first words of all
// names, and for a group ("ringtones export") the second words under it.
struct Tree {
  std::vector<std::string> top;
  std::map<std::string, std::vector<std::string>, std::less<>> groups;
};

Tree CommandTree(std::span<const Command> commands) {
  Tree tree;
  auto add = [](std::vector<std::string>& words, const std::string& word) {
    if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
  };
  for (const Command& command : commands) {
    const std::string name(command.name);
    const std::size_t space = name.find(' ');
    add(tree.top, name.substr(0, space));
    if (space != std::string::npos) add(tree.groups[name.substr(0, space)], name.substr(space + 1));
  }
  return tree;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : " ") + word;
  return out;
}

}  // namespace

std::string ManualPage(std::span<const Command> commands, std::string_view version) {
  std::string page;
  page += ".\\\" Made by kestrix-cli --man-page from its command table; do not edit.\n";
  page += ".TH KESTRIX\\-CLI 1 \"\" \"kestrix-cli " + RoffText(version) + "\" \"User Commands\"\n";
  page += ".SH NAME\n";
  page += "kestrix-cli \\- inspect, verify, save and edit flash images of classic Nokia phones\n";
  page += ".SH SYNOPSIS\n";
  page += ".B kestrix-cli\n.I COMMAND\n.RI [ ARGUMENTS ...]\n.br\n";
  page += ".B kestrix-cli\n.I COMMAND\n.B \\-\\-help\n.br\n";
  page += ".B kestrix-cli\n.RB [ \\-\\-help | \\-\\-version ]\n";
  page += ".SH DESCRIPTION\n";
  page += RoffText(kDescription) + "\n";
  page += ".PP\n";
  page += "It runs on the same core as the editor, " + Bold("kestrix") +
          "(1), and needs no display. An input image is never modified, and an output file is written "
          "whole, only when the command succeeds, or not at all.\n";
  page += ".SH COMMANDS\n";
  page += "Every command also takes \\fB\\-\\-help\\fR, which prints its arguments.\n";
  for (const Command& command : commands) {
    page += ".TP\n" + Bold(command.name);
    for (const Parameter& parameter : command.parameters) page += " " + SynopsisWord(parameter);
    page += "\n" + Sentence(RoffText(command.help)) + "\n";
    if (command.parameters.empty()) continue;
    page += ".RS\n";
    for (const Parameter& parameter : command.parameters) {
      page += ".TP\n" + ParameterTag(parameter) + "\n" + Sentence(ParameterHelp(parameter)) + "\n";
    }
    page += ".RE\n";
  }
  page += ".SH OPTIONS\n";
  page += ".TP\n.BR \\-h \", \" \\-\\-help\nPrint the commands (or, after a command, its arguments) and exit.\n";
  page += ".TP\n.B \\-\\-version\nPrint the version and exit.\n";
  page += ".SH EXIT STATUS\n";
  page += ".TP\n.B " + std::to_string(kExitSuccess) + "\nSuccess.\n";
  page += ".TP\n.B " + std::to_string(kExitFailure) +
          "\nThe operation failed; one line on standard error, starting \"kestrix-cli: \", says what and why.\n";
  page += ".TP\n.B " + std::to_string(kExitUsage) +
          "\nThe command line was wrong; standard error says what and points at the help.\n";
  page += ".SH EXAMPLES\n";
  page += ".nf\nkestrix\\-cli demo demo\\-3310.fls\nkestrix\\-cli info demo\\-3310.fls\n"
          "kestrix\\-cli verify demo\\-3310.fls\n.fi\n";
  page += ".SH SEE ALSO\n";
  page += ".BR kestrix (1)\n";
  return page;
}

std::string BashCompletion(std::span<const Command> commands) {
  const Tree tree = CommandTree(commands);
  std::vector<std::string> groups;
  for (const auto& [group, members] : tree.groups) groups.push_back(group);

  std::string script;
  script += "# bash completion for kestrix-cli. Made by `kestrix-cli --bash-completion`\n";
  script += "# from its command table; do not edit.\n";
  script += "_kestrix_cli() {\n";
  script += "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n";
  script += "  # The command so far: its first word, and the second for a group.\n";
  script += "  local command='' i\n";
  script += "  for ((i = 1; i < COMP_CWORD; i++)); do\n";
  script += "    [[ ${COMP_WORDS[i]} == -* ]] && continue\n";
  script += "    if [[ -z $command ]]; then\n";
  script += "      command=${COMP_WORDS[i]}\n";
  script += "      case $command in\n";
  if (!groups.empty()) {
    std::string alternatives;
    for (const std::string& group : groups) alternatives += (alternatives.empty() ? "" : " | ") + group;
    script += "        " + alternatives + ") ;;\n";
  }
  script += "        *) break ;;\n";
  script += "      esac\n";
  script += "    else\n";
  script += "      command+=\" ${COMP_WORDS[i]}\"\n";
  script += "      break\n";
  script += "    fi\n";
  script += "  done\n";
  script += "  local words='' values='' files=1\n";
  script += "  case $command in\n";
  script += "    '') words='" + Joined(tree.top) + " --help --version' files=0 ;;\n";
  for (const auto& [group, members] : tree.groups) {
    script += "    '" + group + "') words='" + Joined(members) + " --help' files=0 ;;\n";
  }
  for (const Command& command : commands) {
    std::vector<std::string> options;
    std::vector<std::string> valued;
    for (const Parameter& parameter : command.parameters) {
      if (parameter.kind == Kind::Positional) continue;
      options.emplace_back(parameter.name);
      if (parameter.kind != Kind::Flag) valued.emplace_back(parameter.name);
    }
    options.emplace_back("--help");
    script += "    '" + std::string(command.name) + "') words='" + Joined(options) + "'";
    if (!valued.empty()) script += " values='" + Joined(valued) + "'";
    script += " ;;\n";
  }
  script += "    *) words='--help' files=0 ;;\n";
  script += "  esac\n";
  script += "  # After an option that takes a value, readline's own completion.\n";
  script += "  if [[ -n $values && \" $values \" == *\" $prev \"* ]]; then\n";
  script += "    COMPREPLY=()\n";
  script += "    compopt -o default 2>/dev/null\n";
  script += "    return 0\n";
  script += "  fi\n";
  script += "  local IFS=$'\\n'\n";
  script += "  if ((files)) && [[ $cur != -* ]]; then\n";
  script += "    compopt -o filenames 2>/dev/null\n";
  script += "    COMPREPLY=($(IFS=' '; compgen -W \"$words\" -- \"$cur\"; compgen -f -- \"$cur\"))\n";
  script += "  else\n";
  script += "    COMPREPLY=($(IFS=' '; compgen -W \"$words\" -- \"$cur\"))\n";
  script += "  fi\n";
  script += "  return 0\n";
  script += "}\n";
  script += "complete -F _kestrix_cli kestrix-cli\n";
  return script;
}

}  // namespace kestrix::cli
