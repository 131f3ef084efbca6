#pragma once

// Runs the built kestrix-cli as a separate process, in a fresh temporary
// folder per test, and reads back what it printed and wrote.

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kestrix::clitest {

namespace fs = std::filesystem;

struct RunResult {
  int status = -1;  // the exit status; -1 when the process did not exit normally
  int signal = 0;   // the signal that ended the process, if one did
  std::string out;
  std::string err;

  std::vector<std::string> ErrLines() const;
};

std::vector<std::uint8_t> ReadBytes(const fs::path& path);
void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes);

// The words of a command line, joined by spaces: how a test names a run.
std::string Words(const std::vector<std::string>& words);

// The full path of program found on PATH, empty when there is none.
std::string FindOnPath(const std::string& program);

// What a shell may hand a program besides its arguments. Either way the
// child starts with SIGXFSZ and SIGPIPE at their defaults, as from a shell,
// whatever the test runner set.
struct ChildSetup {
  std::uint64_t fileSizeLimit = 0;  // bytes (ulimit -f); 0: none
  bool stdoutToClosedPipe = false;  // standard output a pipe that nobody reads (`| true` once true ended)
};

// Runs program with arguments (argv[1] on), the working directory set to
// cwd; stdout and stderr go through files in captureDir.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments, const fs::path& cwd,
                     const fs::path& captureDir, const ChildSetup* setup = nullptr);

// A test with its own empty folder `dir` that kestrix-cli runs in. The
// captured output lives beside it, so `dir` holds only what the test and
// the program put there.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  RunResult Cli(const std::vector<std::string>& arguments) const;
  RunResult CliWith(const ChildSetup& setup, const std::vector<std::string>& arguments) const;
  RunResult Run(const std::string& program, const std::vector<std::string>& arguments) const;

  // `kestrix-cli demo` into dir/name, asserted to succeed.
  fs::path Demo(const std::string& name, const std::string& model = "3310") const;
  // `kestrix-cli info --json`, asserted to succeed and to parse.
  nlohmann::json InfoJson(const std::string& image) const;

  // The names in dir, to show that a failure left nothing behind.
  std::set<std::string> Entries() const;

  fs::path dir;

 private:
  fs::path root_;
};

}  // namespace kestrix::clitest
