#include "CliHarness.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kestrix::clitest {
namespace {

std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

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

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(file.good()) << "cannot write " << path;
}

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
                     const fs::path& captureDir) {
  const fs::path outPath = captureDir / "stdout";
  const fs::path errPath = captureDir / "stderr";
  // Everything the child needs is prepared before fork: after it, only
  // async-signal-safe calls are allowed.
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::chdir(cwd.c_str()) != 0) ::_exit(126);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  RunResult result;
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
    ADD_FAILURE() << "cannot run " << program;
    return result;
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadText(outPath);
  result.err = ReadText(errPath);
  return result;
}

void CliTest::SetUp() {
  std::string pattern = (fs::temp_directory_path() / "kestrix-cli-test-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << "cannot create a temporary folder";
  root_ = pattern;
  dir = root_ / "work";
  fs::create_directory(dir);
}

void CliTest::TearDown() {
  std::error_code ignored;
  if (!root_.empty()) fs::remove_all(root_, ignored);
}

RunResult CliTest::Cli(const std::vector<std::string>& arguments) const { return Run(KESTRIX_CLI, arguments); }

RunResult CliTest::Run(const std::string& program, const std::vector<std::string>& arguments) const {
  return RunProgram(program, arguments, dir, root_);
}

fs::path CliTest::Demo(const std::string& name, const std::string& model) const {
  const fs::path path = dir / name;
  const RunResult made = Cli({"demo", path.string(), "--model", model});
  EXPECT_EQ(made.status, 0) << made.err;
  return path;
}

nlohmann::json CliTest::InfoJson(const std::string& image) const {
  const RunResult info = Cli({"info", image, "--json"});
  EXPECT_EQ(info.status, 0) << info.err;
  const nlohmann::json parsed = nlohmann::json::parse(info.out, nullptr, false);
  EXPECT_FALSE(parsed.is_discarded()) << info.out;
  return parsed;
}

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
