/*
 * Starts a program as a child process and collects its exit status, its terminating signal and its
 * output. RunProgram prepares argv, an optional pipe with its read end closed, and an optional
 * file-size limit before fork. The child then points stdin at /dev/null and stdout and stderr at
 * files in captureDir, changes to cwd and execs. The parent waits with a bounded poll in WaitFor
 * and reads both files back into a RunResult. CliTest gives each test a mkdtemp root that holds
 * the capture files, with the program running in root/work, so `dir` shows only what the run
 * created.
 */
#include "CliHarness.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kestrix::clitest {
namespace {

std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return std::move(text).str();
}

// A child that never ends would otherwise hold the whole test until the
// runner's timeout, which names no command. Polled, from a short sleep up
// to 20 ms, so that the many quick runs are not slowed down.
constexpr auto kLongestRun = std::chrono::seconds(300);

// Returns true only once the child has been reaped. It returns false on a waitpid error other than
// EINTR, or after the deadline, when it kills and reaps the child. The sleeps go 100, 200, 400 µs
// and so on up to 12.8 ms, then stay at 20 ms from the ninth sleep on.
bool WaitFor(pid_t pid, int& status) {
  const auto deadline = std::chrono::steady_clock::now() + kLongestRun;
  auto pause = std::chrono::microseconds(100);
  while (true) {
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid) return true;
    if (ended < 0 && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(20));
  }
}

}  // namespace

// Puts one space between words and none before the first; {"info", "a.fls"} becomes "info a.fls",
// and an empty list gives "".
std::string Words(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// Splits err at newlines; a trailing newline adds no empty entry, so "a\nb\n" gives {"a", "b"}.
std::vector<std::string> RunResult::ErrLines() const {
  std::vector<std::string> lines;
  std::istringstream stream(err);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  const std::string text = ReadText(path);
  return {text.begin(), text.end()};
}

// Truncates any existing file. A failed write ends only this function through ASSERT_TRUE, so
// callers that must stop should check HasFatalFailure.
void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(file.good()) << "cannot write " << path;
}

// Searches the PATH folders in order, or "/usr/bin:/bin" when PATH is unset. Empty entries are
// skipped, and the first executable match wins.
std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder) / program;
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments, const fs::path& cwd,
                     const fs::path& captureDir, const ChildSetup* setup) {
  const fs::path outPath = captureDir / "stdout";
  const fs::path errPath = captureDir / "stderr";
  // Everything the child needs is prepared before fork: after it, only
  // async-signal-safe calls are allowed.
  std::vector<std::string> words{program};
  // argv[0] is the program path as given.
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must stay alive until execv. Both live until
  // the function returns.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // A pipe whose reading end is closed before the child starts: its first
  // write meets no reader, as a program's output piped into `true` does.
  int pipeEnds[2] = {-1, -1};
  // The read end is closed in the parent before fork, so no process holds a reader once the parent
  // also closes the write end.
  if (setup != nullptr && setup->stdoutToClosedPipe) {
    if (::pipe(pipeEnds) != 0) {
      ADD_FAILURE() << "cannot make a pipe";
      return {};
    }
    ::close(pipeEnds[0]);
  }
  rlimit limit{};
  // Only the soft limit is lowered, to the requested byte count, and only when the current limits
  // could be read. If the request exceeds the hard limit, setrlimit fails in the child and it
  // exits 126.
  const bool limited = setup != nullptr && setup->fileSizeLimit > 0 && ::getrlimit(RLIMIT_FSIZE, &limit) == 0;
  if (limited) limit.rlim_cur = static_cast<rlim_t>(setup->fileSizeLimit);

  const pid_t pid = ::fork();
  if (pid == 0) {
    // The default signal actions are restored only when a setup is given.
    if (setup != nullptr) {
      ::signal(SIGXFSZ, SIG_DFL);
      ::signal(SIGPIPE, SIG_DFL);
    }
    // Standard input is empty: nothing a test runs may wait for a reader's
    // terminal or for the pipe the test runner was started with.
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Exit code 126 marks a failure to set up the child, kept apart from 127, which follows a
    // failed execv.
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
        ::chdir(cwd.c_str()) != 0) {
      ::_exit(126);
    }
    // When the closed pipe is requested it replaces the stdout file, which has already been
    // created and stays empty.
    if (pipeEnds[1] >= 0 && ::dup2(pipeEnds[1], 1) < 0) ::_exit(126);
    if (limited && ::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  // With the write end closed here, only the child holds it.
  if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
  RunResult result;
  int status = 0;
  // A failed fork is reported, and the result keeps status -1 and empty output.
  if (pid < 0) {
    ADD_FAILURE() << "cannot run " << program;
    return result;
  }
  if (!WaitFor(pid, status)) {
    ADD_FAILURE() << "did not end within " << kLongestRun.count() << " s: " << Words(words);
    return result;
  }
  // status stays -1 unless the child exited normally; signal stays 0 unless a signal ended it.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  result.out = ReadText(outPath);
  result.err = ReadText(errPath);
  return result;
}

// mkdtemp fills in the XXXXXX in place. The root keeps the stdout and stderr captures, and `dir`
// is its work subfolder.
void CliTest::SetUp() {
  std::string pattern = (fs::temp_directory_path() / "kestrix-cli-test-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << "cannot create a temporary folder";
  root_ = pattern;
  dir = root_ / "work";
  fs::create_directory(dir);
}

void CliTest::TearDown() {
  std::error_code ignored;
  // root_ is empty when SetUp failed before setting it. Errors are collected rather than thrown,
  // so a failed cleanup does not fail the test.
  if (!root_.empty()) fs::remove_all(root_, ignored);
}

RunResult CliTest::Cli(const std::vector<std::string>& arguments) const { return Run(KESTRIX_CLI, arguments); }

RunResult CliTest::CliWith(const ChildSetup& setup, const std::vector<std::string>& arguments) const {
  return RunProgram(KESTRIX_CLI, arguments, dir, root_, &setup);
}

RunResult CliTest::Run(const std::string& program, const std::vector<std::string>& arguments) const {
  return RunProgram(program, arguments, dir, root_);
}

// The path is returned even when the demo failed, since EXPECT_EQ does not stop the test.
fs::path CliTest::Demo(const std::string& name, const std::string& model) const {
  const fs::path path = dir / name;
  const RunResult made = Cli({"demo", path.string(), "--model", model});
  EXPECT_EQ(made.status, 0) << made.err;
  return path;
}

nlohmann::json CliTest::InfoJson(const std::string& image) const {
  const RunResult info = Cli({"info", image, "--json"});
  EXPECT_EQ(info.status, 0) << info.err;
  // Parsing without exceptions yields a discarded value on bad JSON, which the next line checks.
  const nlohmann::json parsed = nlohmann::json::parse(info.out, nullptr, false);
  EXPECT_FALSE(parsed.is_discarded()) << info.out;
  return parsed;
}

// Lists the root's entries apart from the two capture files, so "work" itself appears. It also
// lists every path under dir relative to it, such as "sub/file".
std::set<std::string> CliTest::Entries() const {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(root_)) {
    if (entry.path().filename() != "stdout" && entry.path().filename() != "stderr") {
      names.insert(entry.path().filename().string());
    }
  }
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    names.insert(fs::relative(entry.path(), dir).string());
  return names;
}

}  // namespace kestrix::clitest
