// The editor's command line, run as a separate process: --help and
// --version answer without a display (no DISPLAY, no Qt platform chosen),
// a wrong command line is status 2 with a hint, and output that cannot be
// written is a failure. Opening FILE itself is MainWindowTest's.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/CliHarness.h"

namespace kestrix::clitest {
namespace {

class EditorCommandLine : public CliTest {
 protected:
  // The editor with `environment` (NAME=VALUE words for env) and nothing
  // that would let it reach a display.
  RunResult Editor(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) const {
    std::vector<std::string> words{"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"};
    words.insert(words.end(), environment.begin(), environment.end());
    words.push_back(KESTRIX_EDITOR);
    words.insert(words.end(), arguments.begin(), arguments.end());
    return Run(FindOnPath("env"), words);
  }
};

TEST_F(EditorCommandLine, HelpAndVersionNeedNoDisplay) {
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
    bool whole;  // out is the whole output, else a part of it
  };
  const std::vector<Case> cases{
      {{"--version"}, "Kestrix " KESTRIX_VERSION "\n", true},
      {{"-v"}, "Kestrix " KESTRIX_VERSION "\n", true},
      {{"--help"}, "Usage: " KESTRIX_EDITOR " [options] [FILE]\n", false},
      {{"-h"}, "  -v, --version ", false},
      {{"--help", "phone.fls"}, "  FILE ", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.arguments.front());
    const RunResult run = Editor(test.arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    if (test.whole) {
      EXPECT_EQ(run.out, test.out);
    } else {
      EXPECT_NE(run.out.find(test.out), std::string::npos) << run.out;
    }
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(EditorCommandLine, AWrongCommandLineIsAUsageErrorAndOpensNoWindow) {
  struct Case {
    std::vector<std::string> arguments;
    std::string why;
  };
  const std::vector<Case> cases{
      {{"a.fls", "b.fls"}, "kestrix: one flash image at a time, not 2\n"},
      {{"--bogus"}, "kestrix: Unknown option 'bogus'.\n"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.why);
    // A display is needed to get this far (Qt's own options are taken out
    // first); offscreen stands in for it.
    const RunResult run = Editor(test.arguments, {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(test.why + "Run 'kestrix --help' for usage.\n"), std::string::npos) << run.err;
  }
  // Qt's options are the editor's too: they reach Qt, not the error path.
  const RunResult qtOption = Editor({"-platform", "offscreen", "--version"});
  EXPECT_EQ(qtOption.status, 0) << qtOption.err;
  EXPECT_EQ(qtOption.out, "Kestrix " KESTRIX_VERSION "\n");
}

TEST_F(EditorCommandLine, OutputThatCannotBeWrittenIsAFailure) {
  if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  for (const std::string option : {"--version", "--help"}) {
    const RunResult run = Run(FindOnPath("bash"), {"-c", "\"$0\" " + option + " >/dev/full", KESTRIX_EDITOR});
    EXPECT_EQ(run.status, 1) << option;
  }
  // A pipe whose reader has gone fails the write too, instead of ending the
  // editor by SIGPIPE (the same start-up step keeps a save past ulimit -f
  // from ending it, with the user's work, by SIGXFSZ).
  const ChildSetup closedPipe{.stdoutToClosedPipe = true};
  for (const std::string option : {"--version", "--help"}) {
    const RunResult run = RunProgram(KESTRIX_EDITOR, {option}, dir, dir.parent_path(), &closedPipe);
    EXPECT_EQ(run.signal, 0) << option;
    EXPECT_EQ(run.status, 1) << option;
  }
}

}  // namespace
}  // namespace kestrix::clitest
