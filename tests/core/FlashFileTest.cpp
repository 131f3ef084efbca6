#include <csignal>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "TinyImage.h"
#include "core/FlashFile.h"

namespace kestrix {
namespace {

using testing::Bytes;
using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;

TEST(ReadFlashFile, ReadsTheWholeFileAndKeepsThePath) {
  TempDir dir;
  const FlashImage original = testing::MakeTinyImage({});
  WriteAll(dir.File("phone.fls"), Bytes(original));

  {
    auto image = OpenFlashImage(dir.File("phone.fls"));
    ASSERT_TRUE(image) << image.message();
    EXPECT_EQ(image.value().fileName, dir.File("phone.fls"));
    EXPECT_EQ(Bytes(image.value()), Bytes(original));
    EXPECT_EQ(image.value().ppmOffset, 0x400);
    EXPECT_EQ(image.value().mcuTextOffset, 0x100);
  }
}

TEST(ReadFlashFile, AnEmptyFileIsAnEmptyImage) {
  TempDir dir;
  WriteAll(dir.File("empty.bin"), {});
  {
    auto image = OpenFlashImage(dir.File("empty.bin"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image.value().size(), 0);
    EXPECT_EQ(image.value().ppmOffset, -1);
    EXPECT_EQ(image.value().mcuTextOffset, -1);
  }
}

TEST(ReadFlashFile, FailuresSayWhatAndLeaveNoImage) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  struct Case { std::string path; ErrorCode code; };
  {
    for (const Case& c : {Case{dir.File("missing.fls"), ErrorCode::FileOpen}, Case{dir.path().string(), ErrorCode::FileRead},
                          Case{dir.File("pipe"), ErrorCode::FileRead}}) {
      auto image = ReadFlashFile(c.path);
      ASSERT_FALSE(image) << c.path;
      EXPECT_EQ(image.error().code, c.code) << c.path;
      EXPECT_NE(image.message().find(c.path), std::string::npos) << image.message();
    }
  }
}

// The bytes held are the program's own: an edit never reaches the file,
// and a file replaced or rewritten later never reaches the image (a save
// renames a new file over the old one; other tools may write in place).
TEST(ReadFlashFile, TheImageAndTheFileGoTheirOwnWays) {
  TempDir dir;
  const std::vector<std::uint8_t> original(3 << 20, 0x5A);  // more than one huge page
  {
    WriteAll(dir.File("phone.fls"), original);
    auto image = ReadFlashFile(dir.File("phone.fls"));
    ASSERT_TRUE(image) << image.message();
    image.value().data()[0] = 0x11;
    image.value().data()[original.size() - 1] = 0x22;
    EXPECT_EQ(ReadAll(dir.File("phone.fls")), original);

    ASSERT_TRUE(WriteFileAtomically(dir.File("phone.fls"), std::vector<std::uint8_t>(original.size(), 0xA5)));
    const FlashImage copy = image.value();
    EXPECT_EQ(copy.data()[0], 0x11);
    EXPECT_EQ(copy.data()[1], 0x5A);
    EXPECT_EQ(copy.data()[original.size() - 1], 0x22);
    image.value() = FlashImage{};  // the buffer goes while the file lives on
    EXPECT_EQ(copy.data()[2], 0x5A);
  }
}

TEST(SaveFlashImage, WritesAnImageThatVerifiesWhenOpenedAgain) {
  TempDir dir;
  FlashImage image = testing::MakeLocatedTinyImage({});
  auto report = SaveFlashImage(image, dir.File("out.fls"));
  ASSERT_TRUE(report) << report.message();
  EXPECT_TRUE(report.value().signatureWritten);

  auto reopened = OpenFlashImage(dir.File("out.fls"));
  ASSERT_TRUE(reopened);
  EXPECT_EQ(Bytes(reopened.value()), Bytes(image));  // the image in memory stays stamped
  EXPECT_EQ(reopened.value().ReadStoredCheckValues().mcuChecksum, reopened.value().ComputeCheckValues().mcuChecksum);
  EXPECT_EQ(reopened.value().signatureOffset, image.signatureOffset);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.fls"});
}

TEST(WriteFileAtomically, ReplacesAnExistingFileWhole) {
  TempDir dir;
  WriteAll(dir.File("target.fls"), std::vector<std::uint8_t>(5000, 1));
  const std::vector<std::uint8_t> fresh(100, 2);
  ASSERT_TRUE(WriteFileAtomically(dir.File("target.fls"), fresh));
  EXPECT_EQ(ReadAll(dir.File("target.fls")), fresh);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"target.fls"});
}

TEST(WriteFileAtomically, FailuresLeaveTheTargetAndNoTemporaryFile) {
  TempDir dir;
  const std::vector<std::uint8_t> bytes(64, 7);

  const Status noFolder = WriteFileAtomically(dir.File("no/such/folder.fls"), bytes);
  ASSERT_FALSE(noFolder);
  EXPECT_EQ(noFolder.error().code, ErrorCode::FileWrite);

  std::filesystem::create_directory(dir.File("a-folder"));
  WriteAll(dir.File("a-folder/keep"), {1});
  EXPECT_FALSE(WriteFileAtomically(dir.File("a-folder"), bytes));
  EXPECT_EQ(ReadAll(dir.File("a-folder/keep")), std::vector<std::uint8_t>{1});

  std::vector<std::string> names = dir.Names();
  EXPECT_EQ(names, std::vector<std::string>{"a-folder"});
}

TEST(WriteFileAtomically, ADiskThatFillsUpLeavesTheOldFile) {
  TempDir dir;
  const std::vector<std::uint8_t> old(1000, 1);
  WriteAll(dir.File("target.fls"), old);

  // A file size limit makes the write fail part-way, like a full disk.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const Status status = WriteFileAtomically(dir.File("target.fls"), std::vector<std::uint8_t>(1 << 20, 2));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().code, ErrorCode::FileWrite);
  EXPECT_EQ(ReadAll(dir.File("target.fls")), old);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"target.fls"});
}

// Whole blocks of an aligned buffer go past the page cache, the rest
// through it: every mix of the two writes the same bytes.
TEST(WriteFileAtomically, WritesEveryByteWhereverTheBufferLies) {
  constexpr std::size_t kPage = detail::kDirectWriteAlignment;
  const std::size_t room = 4 * kPage;
  void* const memory = ::mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  const std::span<std::uint8_t> pages(static_cast<std::uint8_t*>(memory), room);
  for (std::size_t i = 0; i < room; ++i) pages[i] = static_cast<std::uint8_t>(i * 7 + i / 251);

  struct Case {
    std::size_t start, size;
  };
  for (const Case c : {Case{0, 3 * kPage}, Case{0, 3 * kPage + 5}, Case{0, kPage - 1}, Case{1, 2 * kPage},
                       Case{512, 2 * kPage}, Case{0, 0}}) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.size));
    TempDir dir;
    const auto bytes = pages.subspan(c.start, c.size);
    ASSERT_TRUE(WriteFileAtomically(dir.File("out.fls"), bytes));
    EXPECT_EQ(ReadAll(dir.File("out.fls")), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.fls"});
  }

  // A file system that takes direct writes only at a coarser alignment than
  // asked refuses them; what it refused goes through the page cache.
  TempDir dir;
  const int fd = ::open(dir.File("coarse.fls").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  const auto odd = pages.subspan(1, 2 * kPage + 3);
  EXPECT_TRUE(detail::WriteAll(fd, odd, 1));
  EXPECT_EQ(::fcntl(fd, F_GETFL) & O_DIRECT, 0);
  ::close(fd);
  EXPECT_EQ(ReadAll(dir.File("coarse.fls")), std::vector<std::uint8_t>(odd.begin(), odd.end()));
  ::munmap(memory, room);
}

// The stem comes from the file name alone: a "." in a folder never cuts
// it, so no proposal points into the folder above.
TEST(DefaultSaveName, CutsTheFileNameAtItsFirstDot) {
  struct Case { const char* fileName; const char* expected; };
  for (const Case& c : {Case{"/home/u/phone.fls", "/home/u/phone(edited).fls"},
                        Case{"/home/u/v5.27/img.fls", "/home/u/v5.27/img(edited).fls"},
                        Case{"/home/u/v5.27/dump", "/home/u/v5.27/dump(edited).fls"},
                        Case{"/home/u/a.b.fls", "/home/u/a(edited).fls"},
                        Case{"/home/u/.x", "/home/u/.x(edited).fls"}, Case{"/home/u/img.", "/home/u/img(edited).fls"},
                        Case{"/home/my files.v2/my phone.fls", "/home/my files.v2/my phone(edited).fls"},
                        Case{"dump", "dump(edited).fls"}, Case{"", "(edited).fls"}}) {
    EXPECT_EQ(DefaultSaveName(c.fileName), c.expected) << c.fileName;
    EXPECT_EQ(DefaultFileName(c.fileName, "_bitmaps.bmp"), FileStem(c.fileName) + "_bitmaps.bmp") << c.fileName;
  }
}

// The files a command writes beside a chosen path stay in its folder, even
// when a folder name has a ".", so they never replace files elsewhere.
TEST(ChosenPathBase, CutsOnlyTheFileName) {
  struct Case { const char* chosen; const char* base; };
  for (const Case& c : {Case{"/home/u/tones.wav", "/home/u/tones"}, Case{"/home/j.doe/x.wav", "/home/j.doe/x"},
                        Case{"/a.b/c.d/name.v2.bmp", "/a.b/c.d/name"}, Case{"/home/j.doe/all", "/home/j.doe/all"},
                        Case{"pics.v1/normal.bmp", "pics.v1/normal"}, Case{"/a.b/.hidden", "/a.b/.hidden"},
                        Case{"plain", "plain"}, Case{"", ""}}) {
    EXPECT_EQ(ChosenPathBase(c.chosen), c.base) << c.chosen;
  }
}

}  // namespace
}  // namespace kestrix
