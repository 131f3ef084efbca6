// `save` when the file system lets it down: one "kestrix-cli: " line, exit
// status 1, the old OUT left alone and no temporary file left beside it.

#include <chrono>
#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "CliHarness.h"
#include "SyntheticImages.h"

namespace kestrix::clitest {
namespace {

class SaveFaultsCli : public CliTest {
 protected:
  static void ExpectOneErrorLine(const RunResult& run, const std::string& path) {
    EXPECT_EQ(run.status, 1) << run.err;
    const std::vector<std::string> lines = run.ErrLines();
    ASSERT_EQ(lines.size(), 1U) << run.err;
    EXPECT_EQ(lines[0].rfind("kestrix-cli: ", 0), 0U) << lines[0];
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
  }
};

TEST_F(SaveFaultsCli, ADeviceAsOutIsRefusedAndLeftAlone) {
  Demo("phone.fls");
  if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  ExpectOneErrorLine(Cli({"save", "phone.fls", "/dev/full"}), "/dev/full");
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// A file size limit, inherited by the program, fills the "disk" part-way.
TEST_F(SaveFaultsCli, AFullDiskLeavesTheOldOut) {
  Demo("phone.fls");
  const std::vector<std::uint8_t> old(1000, 1);
  WriteBytes(dir / "out.fls", old);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);  // kept across exec
  rlimit small = saved;
  small.rlim_cur = 256 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const RunResult run = Cli({"save", "phone.fls", "out.fls"});
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  ExpectOneErrorLine(run, "out.fls");
  EXPECT_EQ(ReadBytes(dir / "out.fls"), old);
  EXPECT_EQ(Entries(), (std::set<std::string>{"out.fls", "phone.fls", "work"}));
}

// With a file size limit and SIGXFSZ at its default, as from a shell's
// `ulimit -f`, a write past the limit fails with "File too large" instead of
// ending the process: one line naming the file once, no OUT and no
// temporary file. Standard output into a file counts as well (dump).
TEST_F(SaveFaultsCli, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
  Demo("phone.fls");
  const struct {
    std::vector<std::string> arguments;
    std::string names;  // what the one line names, once
  } cases[] = {
      {{"save", "phone.fls", "out.fls"}, "out.fls"},
      {{"rebuild", "phone.fls", "out.fls"}, "out.fls"},
      {{"ringtones", "export", "phone.fls", "0", "out.wav"}, "out.wav"},
      {{"bitmaps", "export-sheet", "phone.fls", "out.bmp"}, "out.bmp"},
      {{"dump", "phone.fls"}, "standard output"},
  };
  const auto entries = Entries();
  ChildSetup limited;
  limited.fileSizeLimit = 1024;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
    const RunResult run = CliWith(limited, c.arguments);
    EXPECT_EQ(run.signal, 0) << "ended by signal " << run.signal;
    ExpectOneErrorLine(run, c.names);
    if (run.ErrLines().size() != 1) continue;
    const std::string line = run.ErrLines()[0];
    EXPECT_NE(line.find("File too large"), std::string::npos) << line;
    EXPECT_EQ(line.find(c.names), line.rfind(c.names)) << "named twice: " << line;
    EXPECT_EQ(Entries(), entries) << "a file was left behind";
  }
}

// A pipe whose reader has gone is a failed write to standard output like
// any other: status 1 and one line with the reason, not a silent death by
// SIGPIPE.
TEST_F(SaveFaultsCli, AClosedPipeOnStandardOutputIsOneFailureLine) {
  Demo("phone.fls");
  ChildSetup closedPipe;
  closedPipe.stdoutToClosedPipe = true;
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--man-page"}, {"--help"}, {"dump", "phone.fls"}, {"info", "phone.fls"}}) {
    SCOPED_TRACE(arguments[0]);
    const RunResult run = CliWith(closedPipe, arguments);
    EXPECT_EQ(run.signal, 0) << "ended by signal " << run.signal;
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.ErrLines(), std::vector<std::string>{"kestrix-cli: cannot write to standard output: Broken pipe"});
  }
}

// A save killed between creating its temporary file and the rename leaves
// OUT.<16 hex digits>.tmp. The next save to OUT removes those older than a
// minute that no running writer holds, and nothing else.
TEST_F(SaveFaultsCli, ASaveRemovesTheStaleTemporaryFilesOfItsOut) {
  Demo("phone.fls");
  const auto make = [&](const std::string& name, int minutesOld) {
    WriteBytes(dir / name, Bytes(100, 7));
    fs::last_write_time(dir / name, fs::file_time_type::clock::now() - std::chrono::minutes(minutesOld));
  };
  make("out.fls.0123456789abcdef.tmp", 5);    // a killed save's: removed
  make("out.fls.fedcba9876543210.tmp", 0);    // maybe a save running now: kept
  make("out.fls.00112233445566aa.tmp", 5);    // held by a writer, below: kept
  make("other.fls.0123456789abcdef.tmp", 5);  // another OUT's: kept
  make("out.fls.0123456789ABCDEF.tmp", 5);    // not a name a save gives: kept
  make("out.fls.0123456789abcde.tmp", 5);     // one digit short: kept
  const int held = ::open((dir / "out.fls.00112233445566aa.tmp").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  const RunResult run = Cli({"save", "phone.fls", "out.fls"});
  ::close(held);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Entries(), (std::set<std::string>{"phone.fls", "out.fls", "out.fls.fedcba9876543210.tmp",
                                              "out.fls.00112233445566aa.tmp", "other.fls.0123456789abcdef.tmp",
                                              "out.fls.0123456789ABCDEF.tmp", "out.fls.0123456789abcde.tmp", "work"}));

  // OUT in another folder: its folder is the one cleaned.
  fs::create_directory(dir / "sub");
  make("sub/out.fls.0123456789abcdef.tmp", 5);  // removed
  make("sub/out.fls.fedcba9876543210.tmp", 0);  // kept
  make("out.fls.aaaaaaaaaaaaaaaa.tmp", 5);      // beside the input, not beside OUT: kept
  const RunResult elsewhere = Cli({"save", "phone.fls", "sub/out.fls"});
  ASSERT_EQ(elsewhere.status, 0) << elsewhere.err;
  std::set<std::string> inSub;
  for (const auto& entry : fs::directory_iterator(dir / "sub")) inSub.insert(entry.path().filename().string());
  EXPECT_EQ(inSub, (std::set<std::string>{"out.fls", "out.fls.fedcba9876543210.tmp"}));
  EXPECT_TRUE(fs::exists(dir / "out.fls.aaaaaaaaaaaaaaaa.tmp"));
}

}  // namespace
}  // namespace kestrix::clitest
