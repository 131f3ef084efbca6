// An image mapped for a command, and another program that cuts its file
// short or writes into it meanwhile: the command must neither die nor put
// anything made from those bytes in place. Without a scope (the editor),
// the image is read and nothing done to the file reaches it.

#include <csignal>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "core/FlashFile.h"
#include "core/MappedRead.h"

namespace kestrix {
namespace {

using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;

constexpr std::size_t kFileSize = 3 << 20;  // more than one huge page

// The file's change times set far back, so that a change made now shows in
// them whatever the granularity of the file system's clock.
void BackDate(const std::string& path) {
  const struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
}

enum class Change { CutShort, WrittenInPlace };

void ChangeBehindTheProgram(const std::string& path, Change change) {
  if (change == Change::CutShort) {
    ASSERT_EQ(::truncate(path.c_str(), 4096), 0);
    return;
  }
  const int fd = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  const std::vector<std::uint8_t> other(8192, 0xEE);
  EXPECT_EQ(::pwrite(fd, other.data(), other.size(), 1 << 20), static_cast<ssize_t>(other.size()));
  ::close(fd);
}

TEST(MappedRead, AFileChangedWhileMappedIsReportedAndNeverWritten) {
  struct Case {
    const char* name;
    Change change;
    bool mapped;  // a command's scope, or the editor's read
  };
  const Case cases[] = {
      {"cut short, mapped", Change::CutShort, true},
      {"written in place, mapped", Change::WrittenInPlace, true},
      {"cut short, read", Change::CutShort, false},
      {"written in place, read", Change::WrittenInPlace, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("phone.fls");
    std::vector<std::uint8_t> original(kFileSize);
    std::iota(original.begin(), original.end(), std::uint8_t{1});
    WriteAll(path, original);
    BackDate(path);

    std::optional<MappedReadScope> scope, inner;
    if (c.mapped) {
      scope.emplace();
      inner.emplace();
    }
    auto image = ReadFlashFile(path);
    inner.reset();  // a scope inside another leaves the files to the outer one
    ASSERT_TRUE(image) << image.message();
    ASSERT_TRUE(CheckMappedReads());
    image.value().data()[0] = 0x42;  // a page of its own now, whatever happens to the file

    ChangeBehindTheProgram(path, c.change);
    // Every byte looked at, as a save does: the pages the file lost read
    // as zeros instead of ending the process.
    const auto bytes = image.value().data();
    const volatile unsigned sum = std::accumulate(bytes.begin(), bytes.end(), 0U);
    (void)sum;
    image.value().data()[kFileSize - 1] = 0x43;

    const Status unchanged = CheckMappedReads();
    const Status written = WriteFileAtomically(dir.File("out.fls"), image.value().data());
    if (c.mapped) {
      const std::string message = "cannot read " + path + ": it changed while it was read";
      EXPECT_FALSE(unchanged);
      EXPECT_EQ(unchanged.message(), message);
      EXPECT_EQ(unchanged.error().code, ErrorCode::FileRead);
      ASSERT_FALSE(written);
      EXPECT_EQ(written.message(), message);
      EXPECT_EQ(dir.Names(), std::vector<std::string>{"phone.fls"});  // no output, no temporary file
      if (c.change == Change::CutShort) {
        EXPECT_EQ(bytes[kFileSize / 2], 0);
      }
    } else {
      std::vector<std::uint8_t> expected = original;
      expected[0] = 0x42;
      expected[kFileSize - 1] = 0x43;
      EXPECT_TRUE(unchanged);
      ASSERT_TRUE(written) << written.message();
      EXPECT_EQ(ReadAll(dir.File("out.fls")), expected);
    }
  }
}

// Mapped, an untouched file gives the same bytes as read, an edit copies
// only its own page and never reaches the file, and an empty file (which
// cannot be mapped) is an empty image.
TEST(MappedRead, AnUnchangedFileGivesTheBytesAReadGives) {
  TempDir dir;
  std::vector<std::uint8_t> original(kFileSize + 5);
  std::iota(original.begin(), original.end(), std::uint8_t{7});
  WriteAll(dir.File("phone.fls"), original);
  WriteAll(dir.File("empty.fls"), {});

  const MappedReadScope scope;
  auto image = ReadFlashFile(dir.File("phone.fls"));
  ASSERT_TRUE(image) << image.message();
  const auto bytes = image.value().data();
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), original);
  image.value().data()[3] = 0;
  EXPECT_EQ(ReadAll(dir.File("phone.fls")), original);

  auto empty = ReadFlashFile(dir.File("empty.fls"));
  ASSERT_TRUE(empty) << empty.message();
  EXPECT_EQ(empty.value().size(), 0);

  EXPECT_TRUE(CheckMappedReads());
  ASSERT_TRUE(WriteFileAtomically(dir.File("out.fls"), image.value().data()));
  original[3] = 0;
  EXPECT_EQ(ReadAll(dir.File("out.fls")), original);
}

// The guard takes only faults inside a mapped image: any other SIGBUS ends
// the process as it would without it.
TEST(MappedReadDeathTest, AnyOtherBusErrorStillEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempDir dir;
  const std::string path = dir.File("phone.fls");
  WriteAll(path, std::vector<std::uint8_t>(kFileSize, 1));
  const auto mapThenFault = [&](bool sent) {
    const MappedReadScope scope;
    auto image = ReadFlashFile(path);  // the guard is installed
    if (!image) std::_Exit(3);
    if (sent) ::raise(SIGBUS);
    // A mapping of the program's own, not an image: cut short, then read.
    const int fd = ::open(path.c_str(), O_RDWR);
    void* other = ::mmap(nullptr, kFileSize, PROT_READ, MAP_SHARED, fd, 0);
    if (other == MAP_FAILED || ::ftruncate(fd, 0) != 0) std::_Exit(4);
    std::_Exit(static_cast<const volatile std::uint8_t*>(other)[kFileSize / 2]);
  };
  // Under AddressSanitizer its own handler was there first: it reports the
  // fault and aborts.
  const auto endedByTheFault = [](int status) {
    return WIFSIGNALED(status) && (WTERMSIG(status) == SIGBUS || WTERMSIG(status) == SIGABRT);
  };
  EXPECT_EXIT(mapThenFault(false), endedByTheFault, "");
  WriteAll(path, std::vector<std::uint8_t>(kFileSize, 1));
  EXPECT_EXIT(mapThenFault(true), endedByTheFault, "");
}

}  // namespace
}  // namespace kestrix
