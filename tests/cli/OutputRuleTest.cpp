// No command writes over a file it reads. The cases come from the command
// table itself, so a new command is tried as soon as it has its row.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CliHarness.h"
#include "SyntheticImages.h"
#include "cli/Command.h"

namespace kestrix::clitest {
namespace {

using cli::Parameter;
using Role = Parameter::Role;

// A value for every parameter that does not name a file, valid for the
// 3310 demo image.
std::string OtherValue(std::string_view name) {
  if (name == "NAME") return "ENGL";
  if (name == "TEXT") return "CDE";
  return "0";  // INDEX, SET, ID
}

std::string FileNameFor(std::string_view parameter) {
  std::string name(parameter);
  for (char& c : name) c = c == '.' ? '_' : c;
  return "in_" + name + ".dat";
}

class OutputRule : public CliTest {
 protected:
  static constexpr const char* kRefusal = "it is an input of this command";

  // Exit 1, one line with the refusal, nothing written, every input kept.
  void ExpectRefused(const std::vector<std::string>& arguments) {
    SCOPED_TRACE(Words(arguments));
    std::map<std::string, Bytes> before;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.is_regular_file() && !entry.is_symlink()) before[entry.path().filename()] = ReadBytes(entry.path());
    }
    const auto entries = Entries();
    const RunResult run = Cli(arguments);
    EXPECT_EQ(run.status, 1) << run.err;
    const auto lines = run.ErrLines();
    ASSERT_EQ(lines.size(), 1U) << run.err;
    EXPECT_NE(lines[0].find("refusing to write "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(kRefusal), std::string::npos) << lines[0];
    EXPECT_EQ(Entries(), entries) << "a file was written";
    for (const auto& [name, bytes] : before) EXPECT_EQ(ReadBytes(dir / name), bytes) << name << " changed";
  }
};

// Every input of every command, given as its output: by the same name, with
// "./", through a link and as an absolute path.
TEST_F(OutputRule, EveryInputAsEveryOutputOfEveryCommandIsRefused) {
  const fs::path image = Demo("demo.fls");
  int tried = 0;
  for (const cli::Command& command : cli::Commands()) {
    std::vector<std::string> base;
    std::vector<std::size_t> inputs;
    std::vector<std::size_t> outputs;
    for (const Parameter& parameter : command.parameters) {
      if (parameter.kind != Parameter::Kind::Positional) continue;
      const std::size_t at = base.size();
      switch (parameter.role) {
        case Role::Input:
          base.push_back(FileNameFor(parameter.name));
          fs::copy_file(image, dir / base.back(), fs::copy_options::overwrite_existing);
          inputs.push_back(at);
          break;
        case Role::Output: base.push_back("out.dat"); outputs.push_back(at); break;
        case Role::InputBase:
        case Role::OutputBase: base.push_back("base"); break;
        case Role::Other: base.push_back(OtherValue(parameter.name)); break;
      }
    }
    std::vector<std::string> words;
    std::size_t space = 0;
    const std::string name(command.name);
    for (std::size_t next; (next = name.find(' ', space)) != std::string::npos; space = next + 1) {
      words.push_back(name.substr(space, next - space));
    }
    words.push_back(name.substr(space));

    for (const std::size_t in : inputs) {
      fs::remove(dir / "link");
      fs::create_symlink(base[in], dir / "link");
      for (const std::string& spelling : {base[in], "./" + base[in], std::string("link"), (dir / base[in]).string()}) {
        for (const std::size_t out : outputs) {
          std::vector<std::string> arguments = words;
          std::vector<std::string> values = base;
          values[out] = spelling;
          arguments.insert(arguments.end(), values.begin(), values.end());
          ExpectRefused(arguments);
          ++tried;
        }
      }
    }
    for (const std::size_t in : inputs) fs::remove(dir / base[in]);
  }
  fs::remove(dir / "link");
  EXPECT_GE(tried, 4 * 20) << "the command table lost its input and output roles";
}

// Files written beside a chosen base: the image is given the name of one
// of them (the last written, so that an early refusal is needed to write
// nothing at all).
TEST_F(OutputRule, AFileWrittenBesideABaseThatIsAnInputIsRefusedBeforeAnyIsWritten) {
  const fs::path image = Demo("demo.fls");
  int tried = 0;
  for (const cli::Command& command : cli::Commands()) {
    std::vector<std::string> probe;
    bool hasBase = false;
    const std::string name(command.name);
    const auto space = name.find(' ');
    std::vector<std::string> words{name.substr(0, space)};
    if (space != std::string::npos) words.push_back(name.substr(space + 1));
    for (const Parameter& parameter : command.parameters) {
      if (parameter.kind != Parameter::Kind::Positional) continue;
      if (parameter.role == Role::OutputBase) hasBase = true;
      probe.push_back(parameter.role == Role::Input        ? "demo.fls"
                      : parameter.role == Role::OutputBase ? "probe/x.txt"
                                                           : OtherValue(parameter.name));
    }
    if (!hasBase) continue;
    SCOPED_TRACE(name);
    // Where the files go, learnt from a run into a folder of its own.
    fs::create_directory(dir / "probe");
    std::vector<std::string> arguments = words;
    arguments.insert(arguments.end(), probe.begin(), probe.end());
    ASSERT_EQ(Cli(arguments).status, 0);
    std::vector<fs::path> written;
    for (const auto& entry : fs::directory_iterator(dir / "probe")) written.push_back(entry.path().filename());
    ASSERT_GE(written.size(), 1U);
    std::sort(written.begin(), written.end());
    fs::remove_all(dir / "probe");

    for (const fs::path& victim : {written.front(), written.back()}) {
      fs::copy_file(image, dir / victim, fs::copy_options::overwrite_existing);
      std::vector<std::string> refused = words;
      for (std::string value : probe) {
        if (value == "demo.fls") value = victim.string();
        if (value == "probe/x.txt") value = "x.txt";
        refused.push_back(value);
      }
      ExpectRefused(refused);
      fs::remove(dir / victim);
      ++tried;
    }
  }
  EXPECT_GE(tried, 8) << "fewer commands write beside a base than expected";
}

// Files a command reads beside a path it was given: the .ids file of a
// character picture, the pictures of bitmaps import-all.
TEST_F(OutputRule, AFileReadBesideAnInputIsNotWritten) {
  Demo("demo.fls");
  ASSERT_EQ(Cli({"fonts", "export-bmp", "demo.fls", "0", "chars.bmp"}).status, 0);
  ASSERT_EQ(Cli({"bitmaps", "export-all", "demo.fls", "pic"}).status, 0);
  ASSERT_TRUE(fs::exists(dir / "chars.ids"));
  ASSERT_TRUE(fs::exists(dir / "pic_bitmap000.bmp"));
  ExpectRefused({"fonts", "import-bmp", "demo.fls", "0", "chars.bmp", "chars.ids"});
  ExpectRefused({"bitmaps", "import-all", "demo.fls", "pic", "pic_bitmap000.bmp"});
}

// The faults as they were found: an image replaced by a ringtone, a
// source by its conversion, a model file by the image.
TEST_F(OutputRule, TheReportedOverwritesAreRefused) {
  Demo("d.fls");
  Demo("x.mid");
  ASSERT_EQ(Cli({"ringtones", "export", "d.fls", "0", "r.txt"}).status, 0);
  ASSERT_EQ(Cli({"dump", "d.fls"}).status, 0);
  WriteBytes(dir / "m.json", Bytes{'{', '}'});
  ExpectRefused({"ringtones", "export", "d.fls", "0", "d.fls"});
  ExpectRefused({"ringtones", "export", "x.mid", "0", "x.mid"});
  ExpectRefused({"ringtone", "convert", "r.txt", "r.txt"});
  ExpectRefused({"apply", "d.fls", "m.json", "m.json"});
}

}  // namespace
}  // namespace kestrix::clitest
