// Rules that hold for every command of the table, tried on each with
// arguments that succeed on the 3310 demo image: a failing standard output
// is reported the one way, and an empty word where a file belongs is
// refused by its name.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CliHarness.h"
#include "SyntheticImages.h"
#include "cli/Command.h"

namespace kestrix::clitest {
namespace {

// Arguments for every command, by name, that succeed once Prepare has run.
// Everything a command writes goes into run/, so that what it left there
// can be compared.
const std::map<std::string, std::vector<std::string>>& Invocations() {
  static const std::map<std::string, std::vector<std::string>> rows{
      {"info", {"d.fls"}},
      {"verify", {"d.fls"}},
      {"save", {"d.fls", "run/o.fls"}},
      {"rebuild", {"d.fls", "run/o.fls"}},
      {"demo", {"run/o.fls"}},
      {"dump", {"d.fls"}},
      {"apply", {"d.fls", "m.json", "run/o.fls"}},
      {"languages export", {"d.fls", "ENGL", "run/e.kxl"}},
      {"languages import", {"d.fls", "ENGL", "engl.kxl", "run/o.fls"}},
      {"languages export-pack", {"d.fls", "run/p.kxl"}},
      {"languages import-pack", {"d.fls", "pack.kxl", "run/o.fls"}},
      {"languages export-all", {"d.fls", "run/all"}},
      {"languages export-po", {"d.fls", "DEUT", "run/d.po"}},
      {"languages import-po", {"d.fls", "DEUT", "deut.po", "run/o.fls"}},
      {"languages preview", {"d.fls", "DEUT", "1", "run/p.bmp"}},
      {"fonts export", {"d.fls", "run/f.kxf"}},
      {"fonts import", {"d.fls", "fonts.kxf", "run/o.fls"}},
      {"fonts export-bmp", {"d.fls", "0", "run/c.bmp"}},
      {"fonts import-bmp", {"d.fls", "0", "chars.bmp", "run/o.fls"}},
      {"operators export", {"d.fls", "run/o.kxo"}},
      {"operators import", {"d.fls", "ops.kxo", "run/o.fls"}},
      {"ringtones export", {"d.fls", "0", "run/r.txt"}},
      {"ringtones export-all", {"d.fls", "run/all.txt"}},
      {"ringtones import", {"d.fls", "0", "tone.txt", "run/o.fls"}},
      {"ringtone convert", {"tone.txt", "run/r.mid"}},
      {"bitmaps export", {"d.fls", "0", "run/b.bmp"}},
      {"bitmaps import", {"d.fls", "0", "bitmap.bmp", "run/o.fls"}},
      {"bitmaps export-sheet", {"d.fls", "run/s.bmp"}},
      {"bitmaps import-sheet", {"d.fls", "sheet.bmp", "run/o.fls"}},
      {"bitmaps export-all", {"d.fls", "run/pic"}},
      {"bitmaps import-all", {"d.fls", "pic", "run/o.fls"}},
      // NEWCOMMAND: arguments with which the new command succeeds (files made in Prepare).
      {"mml", {"CDE", "run/m.mid"}},
  };
  return rows;
}

std::vector<std::string> CommandWords(const cli::Command& command) {
  std::vector<std::string> words;
  const std::string name(command.name);
  const auto space = name.find(' ');
  words.push_back(name.substr(0, space));
  if (space != std::string::npos) words.push_back(name.substr(space + 1));
  return words;
}

class EveryCommand : public CliTest {
 protected:
  // The demo image and one input file of every kind, made by the commands
  // that write them.
  void Prepare() {
    Demo("d.fls");
    for (const std::vector<std::string>& made : std::vector<std::vector<std::string>>{
             {"languages", "export", "d.fls", "ENGL", "engl.kxl"},
             {"languages", "export-pack", "d.fls", "pack.kxl"},
             {"languages", "export-po", "d.fls", "DEUT", "deut.po", "--source", "ENGL"},
             {"fonts", "export", "d.fls", "fonts.kxf"},
             {"fonts", "export-bmp", "d.fls", "0", "chars.bmp"},
             {"operators", "export", "d.fls", "ops.kxo"},
             {"ringtones", "export", "d.fls", "0", "tone.txt"},
             {"bitmaps", "export", "d.fls", "0", "bitmap.bmp"},
             {"bitmaps", "export-sheet", "d.fls", "sheet.bmp"},
             {"bitmaps", "export-all", "d.fls", "pic"},
         }) {
      const RunResult run = Cli(made);
      ASSERT_EQ(run.status, 0) << Words(made) << run.err;
    }
    const RunResult dump = Cli({"dump", "d.fls"});
    ASSERT_EQ(dump.status, 0) << dump.err;
    WriteBytes(dir / "m.json", Bytes(dump.out.begin(), dump.out.end()));
  }

  // Runs a command with run/ fresh and empty; what it left in run/ by name.
  std::map<std::string, Bytes> RunInFreshFolder(const std::vector<std::string>& arguments, RunResult& run,
                                                const std::string& redirection = "") const {
    fs::remove_all(dir / "run");
    fs::create_directory(dir / "run");
    if (redirection.empty()) {
      run = Cli(arguments);
    } else {
      std::vector<std::string> words{"-c", "exec \"$0\" \"$@\" " + redirection, KESTRIX_CLI};
      words.insert(words.end(), arguments.begin(), arguments.end());
      run = Run("/bin/sh", words);
    }
    std::map<std::string, Bytes> left;
    for (const auto& entry : fs::directory_iterator(dir / "run")) left[entry.path().filename()] = ReadBytes(entry.path());
    return left;
  }
};

// Every command either prints nothing, and then ignores a full standard
// output, or reports it as "cannot write to standard output: REASON" in
// one line with status 1. The files it wrote are kept: each is whole, and
// only the report of them was lost.
TEST_F(EveryCommand, AFullStandardOutputIsOneFailureLineAndTheFilesWrittenStay) {
  if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  Prepare();
  for (const cli::Command& command : cli::Commands()) {
    const std::string name(command.name);
    SCOPED_TRACE(name);
    const auto row = Invocations().find(name);
    ASSERT_NE(row, Invocations().end()) << "give the command a row in Invocations()";
    std::vector<std::string> arguments = CommandWords(command);
    arguments.insert(arguments.end(), row->second.begin(), row->second.end());

    RunResult normal;
    const auto written = RunInFreshFolder(arguments, normal);
    ASSERT_EQ(normal.status, 0) << normal.err;
    RunResult full;
    const auto kept = RunInFreshFolder(arguments, full, ">/dev/full");
    EXPECT_EQ(kept, written);
    if (normal.out.empty()) {
      EXPECT_EQ(full.status, 0) << full.err;
      continue;
    }
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.ErrLines(), std::vector<std::string>{"kestrix-cli: cannot write to standard output: No space left on device"});
  }
}

// An empty word where a file belongs names no file; the refusal names the
// parameter instead of printing an empty path ("cannot write : ").
TEST_F(EveryCommand, AnEmptyFileNameIsRefusedByItsParameter) {
  Prepare();
  for (const cli::Command& command : cli::Commands()) {
    const auto row = Invocations().find(std::string(command.name));
    ASSERT_NE(row, Invocations().end()) << command.name;
    std::size_t at = 0;
    for (const cli::Parameter& parameter : command.parameters) {
      if (parameter.kind != cli::Parameter::Kind::Positional) continue;
      const std::size_t position = at++;
      if (parameter.role == cli::Parameter::Role::Other) continue;
      std::vector<std::string> arguments = CommandWords(command);
      std::vector<std::string> values = row->second;
      values[position] = "";
      arguments.insert(arguments.end(), values.begin(), values.end());
      SCOPED_TRACE(Words(arguments));
      RunResult run;
      EXPECT_TRUE(RunInFreshFolder(arguments, run).empty()) << "a file was written";
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.ErrLines(), std::vector<std::string>{"kestrix-cli: " + std::string(parameter.name) +
                                                         " is empty; it must name a file"});
    }
  }
}

}  // namespace
}  // namespace kestrix::clitest
