// The exit statuses: failures say why in one line and write nothing, usage
// errors are told apart from failures, help and version are successes.

#include <algorithm>
#include <cctype>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CliHarness.h"
#include "SyntheticImages.h"
#include "cli/CommandLine.h"

namespace kestrix::clitest {
namespace {

// NEWCOMMAND: a new top-level command or group is named here (its --help is checked).
const std::vector<std::string> kCommands{"info", "verify", "save", "rebuild", "demo", "languages", "operators"};
// old.fls starts with these three bytes, and every failure case checks them afterwards, so a
// failing save or rebuild aimed at old.fls must leave it neither replaced nor truncated.
const Bytes kOldContent{'o', 'l', 'd'};

// Builds a quoted command line for traces and messages: {"info", "a b"} gives "kestrix-cli 'info'
// 'a b'", and an empty word shows as ''.
std::string Joined(const std::vector<std::string>& words) {
  std::string text = "kestrix-cli";
  for (const std::string& word : words) text += " '" + word + "'";
  return text;
}

// rfind starting at position 0 can only match at the very start, so this is a prefix test; an
// empty prefix always matches.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// A folder with a good image, an image with no area, an existing output
// that a failure must not touch, and a folder in the way of an output.
class ExitStatus : public CliTest {
 protected:
  // blank.bin is 4096 bytes of 0xFF, erased flash in which save finds no area, and folder is a
  // directory, so writing an output there must fail.
  void SetUp() override {
    CliTest::SetUp();
    Demo("in.fls");
    WriteBytes(dir / "blank.bin", Bytes(4096, 0xFF));
    WriteBytes(dir / "old.fls", kOldContent);
    fs::create_directory(dir / "folder");
  }
};

// Besides missing inputs and bad output places, the cases name the input itself as the output,
// once as in.fls and once as ./in.fls, so the refusal cannot rest on the two words being equal.
TEST_F(ExitStatus, FailuresSayWhyInOneLineAndWriteNothing) {
  const struct {
    std::vector<std::string> arguments;
    std::string mentions;  // what the line must name
  } cases[] = {
      {{"info", "missing.fls"}, "missing.fls"},
      {{"info", "missing.fls", "--json"}, "missing.fls"},
      {{"verify", "missing.fls"}, "missing.fls"},
      {{"save", "missing.fls", "out.fls"}, "missing.fls"},
      {{"save", "missing.fls", "old.fls"}, "missing.fls"},
      {{"rebuild", "missing.fls", "old.fls"}, "missing.fls"},
      {{"save", "in.fls", "no/such/folder/out.fls"}, "no/such/folder/out.fls"},
      {{"rebuild", "in.fls", "no/such/folder/out.fls"}, "no/such/folder/out.fls"},
      {{"demo", "no/such/folder/out.fls"}, "no/such/folder/out.fls"},
      {{"save", "in.fls", "folder"}, "folder"},
      {{"demo", "folder"}, "folder"},
      {{"save", "in.fls", "in.fls"}, "in.fls"},
      {{"rebuild", "in.fls", "./in.fls"}, "in.fls"},
      {{"save", "blank.bin", "out.fls"}, "blank.bin"},
      {{"demo", "out.fls", "--model", "9999"}, "9999"},
      {{"demo", "old.fls", "--model", "nhm-5"}, "nhm-5"},
  };
  // Captured once before the loop, so each case is compared with the starting folder; a file left
  // by one case fails that case and every later one.
  const auto entries = Entries();
  const Bytes image = ReadBytes(dir / "in.fls");
  for (const auto& failure : cases) {
    SCOPED_TRACE(Joined(failure.arguments));
    const RunResult result = Cli(failure.arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    const auto lines = result.ErrLines();
    ASSERT_EQ(lines.size(), 1u) << result.err;
    EXPECT_TRUE(StartsWith(lines[0], "kestrix-cli: ")) << lines[0];
    EXPECT_NE(lines[0].find(failure.mentions), std::string::npos) << lines[0];
    EXPECT_EQ(Entries(), entries) << "an output or a temporary file was left behind";
    EXPECT_EQ(ReadBytes(dir / "in.fls"), image);
    EXPECT_EQ(ReadBytes(dir / "old.fls"), kOldContent);
  }
}

// Usage errors cover no words, an unknown command or option, too few or too many arguments, an
// option the command does not take, and an option without its value; only the start of err is
// checked, so the message may run over several lines.
TEST_F(ExitStatus, UsageErrorsExitWithTwo) {
  const std::vector<std::string> cases[] = {
      {},
      {"bogus"},
      {"--bogus"},
      {"info"},
      {"demo"},
      {"save", "in.fls"},
      {"info", "in.fls", "extra"},
      {"info", "in.fls", "--bogus"},
      {"verify", "in.fls", "--json"},
      {"demo", "out.fls", "--model"},
  };
  const auto entries = Entries();
  for (const auto& arguments : cases) {
    SCOPED_TRACE(Joined(arguments));
    const RunResult result = Cli(arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(StartsWith(result.err, "kestrix-cli: ")) << result.err;
    EXPECT_EQ(Entries(), entries);
  }
}

TEST_F(ExitStatus, HelpAndVersionSucceedOnStdout) {
  const RunResult version = Cli({"--version"});
  EXPECT_EQ(version.status, 0);
  // KESTRIX_VERSION is joined to the surrounding literals at compile time, so the line must be
  // exactly the program name, one space, the version and a newline.
  EXPECT_EQ(version.out, "kestrix-cli " KESTRIX_VERSION "\n");

  const RunResult help = Cli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const std::string& command : kCommands) {
    SCOPED_TRACE(command);
    // The name must begin an indented line of the listing and be followed by a space, so "info" is
    // not found inside a longer word or in running text.
    EXPECT_NE(help.out.find("\n  " + command + " "), std::string::npos) << help.out;
    const RunResult commandHelp = Cli({command, "--help"});
    EXPECT_EQ(commandHelp.status, 0);
    EXPECT_EQ(commandHelp.err, "");
    EXPECT_NE(commandHelp.out.find("Usage: kestrix-cli " + command + " "), std::string::npos) << commandHelp.out;
  }
}

// What escapes a command, whatever its type, ends as the one line and status
// 1 of every failure; a command that returns keeps its own status.
TEST(StrayErrors, EndAsOneLineAndStatusOne) {
  struct Case {
    std::function<int()> run;
    int status;
    std::string err;
  };
  // A returned status passes through with nothing printed; std::bad_alloc is named by its message,
  // while an int or a bare text carries none and is reported as of unknown type.
  const Case cases[] = {
      {[] { return cli::kExitUsage; }, cli::kExitUsage, ""},
      {[]() -> int { throw std::bad_alloc(); }, cli::kExitFailure, "kestrix-cli: internal error: std::bad_alloc\n"},
      {[]() -> int { throw 42; }, cli::kExitFailure, "kestrix-cli: internal error: an exception of unknown type\n"},
      {[]() -> int { throw "a bare text"; }, cli::kExitFailure,
       "kestrix-cli: internal error: an exception of unknown type\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream err;
    EXPECT_EQ(cli::RunReportingStrayErrors(c.run, err), c.status);
    EXPECT_EQ(err.str(), c.err);
  }
}

// The program builds a parser only for the command its first word names;
// every line must still read exactly as with the parsers of all commands:
// help, version, usage errors, failures and runs alike.
TEST_F(ExitStatus, TheNamedCommandAloneParsesAsEveryCommandDoes) {
  const std::string image = (dir / "in.fls").string();
  const std::string output = (dir / "out.fls").string();
  const std::vector<std::vector<std::string>> lines{
      {},
      {"--help"},
      {"--version"},
      {"--", "info"},
      {"inf", image},
      {"info"},
      {"info", "--help"},
      {"info", "--version"},
      {"info", image, "--json"},
      {"info", "--bogus", image},
      {"info", image, "extra"},
      {"info", image, "save"},
      {"info", "save"},
      {"info", "--", image},
      {"verify", image},
      {"verify", image, "--help"},
      {"verify", "missing.fls"},
      {"save", image},
      {"save", image, output, "verify"},
      {"demo", output, "--model", "none"},
      {"ringtones"},
      {"ringtones", "--help"},
      {"ringtones", "bogus"},
      {"ringtones", "export", "--help"},
      {"languages", "export", image},
      {"languages", "export", image, "fonts"},
  };
  // argv holds the program name first, then pointers into words, which outlive the call; status,
  // out and err go into one string, so a single comparison shows every difference at once.
  const auto run = [](const std::vector<std::string>& words, cli::ParserScope scope) {
    std::vector<const char*> argv{"kestrix-cli"};
    for (const std::string& word : words) argv.push_back(word.c_str());
    std::ostringstream out, err;
    cli::Console console{out, err};
    const int status = cli::RunCommandLine(static_cast<int>(argv.size()), argv.data(), console, scope);
    return std::to_string(status) + "\n--- out\n" + out.str() + "--- err\n" + err.str();
  };
  // The lines include a misspelt command, "--" before the command or an image, and words that name
  // another command in an argument's place, where a parser that knew only the named command could
  // answer differently.
  for (const auto& words : lines) {
    EXPECT_EQ(run(words, cli::ParserScope::NamedCommand), run(words, cli::ParserScope::EveryCommand))
        << Joined(words);
  }
}

class Linking : public CliTest {};

TEST_F(Linking, KestrixCliLinksNoQt) {
  const std::string ldd = FindOnPath("ldd");
  if (ldd.empty()) GTEST_SKIP() << "ldd is not installed";
  const RunResult listing = Run(ldd, {KESTRIX_CLI});
  ASSERT_EQ(listing.status, 0) << listing.err;
  std::string libraries = listing.out;
  // Lowercased so that a library listed as libQt5Core or libqt6 matches "libqt".
  std::transform(libraries.begin(), libraries.end(), libraries.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Without libc.so the output is no listing of a dynamic program's libraries, and the absence of
  // "libqt" would then prove nothing.
  ASSERT_NE(libraries.find("libc.so"), std::string::npos) << "not a listing of libraries: " << listing.out;
  EXPECT_EQ(libraries.find("libqt"), std::string::npos) << listing.out;
}

}  // namespace
}  // namespace kestrix::clitest
