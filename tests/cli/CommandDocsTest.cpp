// The manual page and the bash completion that kestrix-cli prints for the
// build, held against what its parser offers: the commands and options are
// read from the --help screens, the page is rendered by groff and the
// completion is run by bash, so a command or option missing from either
// fails here whoever added it.

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CliHarness.h"

namespace kestrix::clitest {
namespace {

using Words = std::vector<std::string>;

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The first word of every entry under `heading` in a CLI11 help screen.
Words HelpEntries(const std::string& help, const std::string& heading) {
  Words words;
  std::istringstream lines(help);
  bool inside = false;
  for (std::string line; std::getline(lines, line);) {
    if (line == heading) {
      inside = true;
    } else if (inside && StartsWith(line, "  ")) {
      words.push_back(line.substr(2, line.find(' ', 2) - 2));
    } else if (inside) {
      break;
    }
  }
  return words;
}

struct CommandWords {
  std::string name;   // "info", "ringtones export"
  Words options;      // every long option but --help, e.g. --json
};

class CommandDocs : public CliTest {
 protected:
  std::string Help(const std::string& command) const {
    Words arguments;
    std::istringstream words(command);
    for (std::string word; words >> word;) arguments.push_back(word);
    arguments.push_back("--help");
    const RunResult help = Cli(arguments);
    EXPECT_EQ(help.status, 0) << command << ": " << help.err;
    return help.out;
  }

  // Every command the parser knows, found through the help screens alone.
  std::vector<CommandWords> ParserCommands(Words& top, std::map<std::string, Words>& groups) const {
    std::vector<CommandWords> commands;
    top = HelpEntries(Help(""), "Subcommands:");
    for (const std::string& word : top) {
      const std::string help = Help(word);
      const Words members = HelpEntries(help, "Subcommands:");
      if (members.empty()) {
        commands.push_back({word, Options(help)});
        continue;
      }
      groups[word] = members;
      for (const std::string& member : members) {
        const std::string name = word + " " + member;
        commands.push_back({name, Options(Help(name))});
      }
    }
    return commands;
  }

  static Words Options(const std::string& help) {
    Words options;
    for (std::string entry : HelpEntries(help, "Options:")) {
      entry = entry.substr(entry.find("--"));  // "-h,--help" -> "--help"
      if (entry != "--help") options.push_back(entry);
    }
    return options;
  }

  // What the completion offers for a command line whose last word is being
  // typed, run by bash through the function `complete -p` names.
  std::set<std::string> Complete(const Words& line) const {
    std::string script =
        "source completion.bash || exit 9\n"
        "spec=$(complete -p kestrix-cli) || exit 8\n"
        "function=${spec#*-F }; function=${function%% *}\n"
        "COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1))\n"
        "\"$function\" kestrix-cli \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD-1]}\"\n"
        "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
    Words arguments{"-c", script, "bash", "kestrix-cli"};
    arguments.insert(arguments.end(), line.begin(), line.end());
    const RunResult run = Run(bash_, arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    std::set<std::string> offered;
    std::istringstream lines(run.out);
    for (std::string word; std::getline(lines, word);) {
      if (!word.empty()) offered.insert(word);
    }
    return offered;
  }

  void SetUp() override {
    CliTest::SetUp();
    bash_ = FindOnPath("bash");
  }

  std::string bash_;
};

std::set<std::string> Set(const Words& words, const Words& more = {}) {
  std::set<std::string> set(words.begin(), words.end());
  set.insert(more.begin(), more.end());
  return set;
}

TEST_F(CommandDocs, ManualPageDescribesEveryCommandAndOptionOfTheParser) {
  const std::string groff = FindOnPath("groff");
  if (groff.empty()) GTEST_SKIP() << "groff is not installed (Debian: groff-base)";
  const RunResult page = Cli({"--man-page"});
  ASSERT_EQ(page.status, 0) << page.err;
  WriteBytes(dir / "kestrix-cli.1", std::vector<std::uint8_t>(page.out.begin(), page.out.end()));

  // Plain text, no overstriking; -ww makes every roff mistake a warning.
  const RunResult rendered = Run(groff, {"-man", "-Tascii", "-ww", "-P-c", "-P-b", "-P-o", "-P-u", "kestrix-cli.1"});
  ASSERT_EQ(rendered.status, 0) << rendered.err;
  EXPECT_EQ(rendered.err, "");
  const std::string& text = rendered.out;
  EXPECT_NE(text.find("KESTRIX-CLI(1)"), std::string::npos) << text;
  EXPECT_NE(text.find("kestrix-cli " KESTRIX_VERSION), std::string::npos);
  for (const std::string section : {"NAME", "SYNOPSIS", "DESCRIPTION", "COMMANDS", "EXIT STATUS", "SEE ALSO"}) {
    EXPECT_NE(text.find("\n" + section + "\n"), std::string::npos) << section;
  }

  Words top;
  std::map<std::string, Words> groups;
  const auto commands = ParserCommands(top, groups);
  ASSERT_GE(commands.size(), 20u) << "the help screens did not parse";
  // Each command starts a paragraph of its own, at the page's first indent;
  // its options are told in that paragraph.
  std::vector<std::size_t> starts;
  for (const CommandWords& command : commands) {
    std::size_t at = text.find("\n       " + command.name + " ");
    if (at == std::string::npos) at = text.find("\n       " + command.name + "\n");
    ASSERT_NE(at, std::string::npos) << command.name << " is not on the page";
    starts.push_back(at);
  }
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.find("\nOPTIONS\n");
    ASSERT_LT(starts[i], end) << commands[i].name << ": the page keeps the table's order";
    const std::string paragraph = text.substr(starts[i], end - starts[i]);
    for (const std::string& option : commands[i].options) {
      EXPECT_NE(paragraph.find(option), std::string::npos) << commands[i].name << " " << option << "\n" << paragraph;
    }
  }
}

TEST_F(CommandDocs, CompletionOffersTheParsersCommandsThenEachCommandsOptions) {
  if (bash_.empty()) GTEST_SKIP() << "bash is not installed";
  const RunResult script = Cli({"--bash-completion"});
  ASSERT_EQ(script.status, 0) << script.err;
  WriteBytes(dir / "completion.bash", std::vector<std::uint8_t>(script.out.begin(), script.out.end()));
  // The folder now holds one file; a command's positional words offer it.
  const std::set<std::string> files{"completion.bash"};

  Words top;
  std::map<std::string, Words> groups;
  const auto commands = ParserCommands(top, groups);

  EXPECT_EQ(Complete({""}), Set(top, {"--help", "--version"}));
  EXPECT_EQ(Complete({"rin"}), (std::set<std::string>{"ringtone", "ringtones"}));
  for (const auto& [group, members] : groups) {
    EXPECT_EQ(Complete({group, ""}), Set(members, {"--help"})) << group;
  }
  for (const CommandWords& command : commands) {
    Words line;
    std::istringstream words(command.name);
    for (std::string word; words >> word;) line.push_back(word);
    line.push_back("");
    std::set<std::string> expected = Set(command.options, {"--help"});
    expected.insert(files.begin(), files.end());
    EXPECT_EQ(Complete(line), expected) << command.name;
    line.back() = "--";
    EXPECT_EQ(Complete(line), Set(command.options, {"--help"})) << command.name;
  }

  struct Case {
    Words line;
    std::set<std::string> offered;
  };
  const std::vector<Case> cases{
      {{"info", "comp"}, files},                              // a file name, not an option
      {{"info", "--j"}, {"--json"}},
      {{"info", "phone.fls", ""}, {"--json", "--help", "completion.bash"}},  // after IMAGE, still the options
      {{"demo", "out.fls", "--model", ""}, {}},               // a value: readline's own completion
      {{"fonts", "import", "--set", ""}, {}},
      {{"nonsense", ""}, {"--help"}},
  };
  for (const Case& test : cases) {
    std::string shown;
    for (const std::string& word : test.line) shown += "'" + word + "' ";
    EXPECT_EQ(Complete(test.line), test.offered) << shown;
  }
}

TEST_F(CommandDocs, ADocumentThatCannotBeWrittenIsAFailure) {
  if (bash_.empty() || !fs::is_character_file("/dev/full")) GTEST_SKIP() << "needs bash and /dev/full";
  for (const std::string option : {"--man-page", "--bash-completion"}) {
    const RunResult run = Run(bash_, {"-c", "\"$0\" " + option + " >/dev/full", KESTRIX_CLI});
    EXPECT_EQ(run.status, 1) << option;
    EXPECT_EQ(run.err, "kestrix-cli: cannot write to standard output: No space left on device\n") << option;
  }
  // Only alone: with more words it is no command the parser knows.
  EXPECT_EQ(Cli({"--man-page", "info"}).status, 2);
}

}  // namespace
}  // namespace kestrix::clitest
