// Saving when the system lets it down: a full file system, a folder that
// may not be written, a process killed part-way. An existing file is either
// the old one or the whole new one, and the image in memory can always be
// saved again elsewhere.

#include <algorithm>
#include <csignal>
#include <cstring>
#include <regex>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "features/Feature.h"
#include "core/FlashFile.h"

namespace kestrix {
namespace {

using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;
using Bytes = std::vector<std::uint8_t>;

FlashImage Demo() {
  auto made = MakeDemoImage({});
  EXPECT_TRUE(made) << made.message();
  return std::move(made.value());
}

Bytes BytesOf(const FlashImage& image) { return {image.data().begin(), image.data().end()}; }

// Names in dir that a killed or failed save of `target` would leave.
std::vector<std::string> Temporaries(const TempDir& dir, const std::string& target) {
  const std::regex pattern(target + R"(\.[0-9a-f]{16}\.tmp)");
  std::vector<std::string> found;
  for (const std::string& name : dir.Names()) {
    if (std::regex_match(name, pattern)) found.push_back(name);
  }
  return found;
}

// The image that could not be written is saved elsewhere and reads back whole.
void ExpectSavesElsewhere(FlashImage& image) {
  TempDir elsewhere;
  auto saved = SaveFlashImage(image, elsewhere.File("again.fls"));
  ASSERT_TRUE(saved) << saved.message();
  EXPECT_EQ(ReadAll(elsewhere.File("again.fls")), BytesOf(image));
}

TEST(SaveUnderFaults, ANonPlainTargetIsRefusedAndLeftAlone) {
  TempDir dir;
  FlashImage image = Demo();
  std::filesystem::create_directory(dir.File("folder"));
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  // A device of its own, where the system allows making one: a rename would
  // have put a plain file in its place.
  ::mknod(dir.File("full").c_str(), S_IFCHR | 0666, makedev(1, 7));
  const std::size_t entries = dir.Names().size();
  struct Case { std::string path; std::filesystem::file_type type; };
  for (const Case& c : {Case{"/dev/full", std::filesystem::file_type::character},
                        Case{"/dev/null", std::filesystem::file_type::character},
                        Case{dir.File("full"), std::filesystem::file_type::character},
                        Case{dir.File("folder"), std::filesystem::file_type::directory},
                        Case{dir.File("pipe"), std::filesystem::file_type::fifo}}) {
    if (std::filesystem::status(c.path).type() != c.type) continue;  // not on this system
    auto saved = SaveFlashImage(image, c.path);
    ASSERT_FALSE(saved) << c.path;
    EXPECT_EQ(saved.error().code, ErrorCode::FileWrite);
    EXPECT_NE(saved.message().find(c.path), std::string::npos) << saved.message();
    EXPECT_EQ(std::filesystem::status(c.path).type(), c.type) << c.path << " was replaced";
  }
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
  EXPECT_EQ(dir.Names().size(), entries);
  ExpectSavesElsewhere(image);
}

TEST(SaveUnderFaults, ALinkKeepsLeadingToTheReplacedFile) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("real"));
  WriteAll(dir.File("real/phone.fls"), Bytes(100, 1));
  std::filesystem::create_symlink(dir.File("real/phone.fls"), dir.File("link.fls"));
  const Bytes fresh(300, 2);
  ASSERT_TRUE(WriteFileAtomically(dir.File("link.fls"), fresh));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.fls")));
  EXPECT_EQ(ReadAll(dir.File("real/phone.fls")), fresh);
  std::vector<std::string> names = dir.Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"link.fls", "real"}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("real")), {}), 1);
}

// A small file system that fills up: needs the right to mount, which a
// container may not give.
TEST(SaveUnderFaults, AFullFileSystemLeavesTheOldFile) {
  TempDir dir;
  const std::string mountPoint = dir.File("small");
  std::filesystem::create_directory(mountPoint);
  if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=512k") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
  }
  const std::string target = mountPoint + "/phone.fls";
  const Bytes old(100000, 1);
  WriteAll(target, old);

  FlashImage image = Demo();  // 2 MiB: cannot fit
  auto saved = SaveFlashImage(image, target);
  const Bytes after = ReadAll(target);
  const auto left = std::distance(std::filesystem::directory_iterator(mountPoint), {});
  ASSERT_EQ(::umount2(mountPoint.c_str(), MNT_DETACH), 0);

  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error().code, ErrorCode::FileWrite);
  EXPECT_NE(saved.message().find(target), std::string::npos) << saved.message();
  EXPECT_EQ(after, old);
  EXPECT_EQ(left, 1);
  ExpectSavesElsewhere(image);
}

TEST(SaveUnderFaults, AFileSizeLimitLeavesTheOldFileAndTheImageUsable) {
  TempDir dir;
  const Bytes old(1000, 1);
  WriteAll(dir.File("phone.fls"), old);
  FlashImage image = Demo();

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  auto written = SaveFlashImage(image, dir.File("phone.fls"));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  ASSERT_FALSE(written);
  EXPECT_EQ(ReadAll(dir.File("phone.fls")), old);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"phone.fls"});
  ExpectSavesElsewhere(image);
}

// Permission bits do not stop root, so as root the write runs in a child
// that has given up its rights.
TEST(SaveUnderFaults, AFolderWithoutWritePermissionLeavesTheOldFile) {
  TempDir dir;
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                               std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                               std::filesystem::perms::others_exec);
  const std::string folder = dir.File("locked");
  std::filesystem::create_directory(folder);
  const std::string target = folder + "/phone.fls";
  const Bytes old(1000, 1);
  WriteAll(target, old);
  ::chmod(target.c_str(), 0644);
  ::chmod(folder.c_str(), 0555);
  FlashImage image = Demo();

  // 0: refused as it should be; 1: written; 2: refused without the path; 3: cannot drop rights.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    auto saved = SaveFlashImage(image, target);
    if (saved) ::_exit(1);
    ::_exit(saved.error().code == ErrorCode::FileWrite && saved.message().find(target) != std::string::npos ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::chmod(folder.c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot give up root rights here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadAll(target), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  ExpectSavesElsewhere(image);
}

// A save killed at many points of its write: the target is always one of
// the two files whole. Each kill may leave at most its one temporary file.
TEST(SaveUnderFaults, AKilledSaveLeavesTheOldOrTheNewFileWhole) {
  TempDir dir;
  const std::string target = dir.File("phone.fls");
  const Bytes old(3 << 20, 0x11);
  FlashImage image = Demo();
  for (std::int32_t i = 0; i < image.size(); i += 4096) image.data()[static_cast<std::size_t>(i)] ^= 0x5A;
  // Located again as the changed bytes read, so that the check values a
  // save writes verify once the file is read back.
  (void)image.LocatePpm();
  (void)image.LocateMcu();

  // What the child writes: its copy of the image, stamped by the save.
  FlashImage stamped = image;
  stamped.WriteCheckValues();
  const Bytes saved = BytesOf(stamped);

  int killed = 0;
  int finished = 0;
  for (int step = 0; step < 24; ++step) {
    WriteAll(target, old);
    const auto leftBefore = Temporaries(dir, "phone.fls").size();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(SaveFlashImage(image, target) ? 0 : 1);
    ::usleep(static_cast<useconds_t>(step * step * 40));  // 0 .. ~21 ms
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status)) ++killed;
    if (WIFEXITED(status)) {
      ++finished;
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    const Bytes now = ReadAll(target);
    EXPECT_TRUE(now == old || now == saved) << "step " << step << ": a mix of old and new, " << now.size() << " bytes";
    EXPECT_LE(Temporaries(dir, "phone.fls").size(), leftBefore + 1) << "step " << step;
    EXPECT_EQ(dir.Names().size(), 1 + Temporaries(dir, "phone.fls").size()) << "step " << step;
  }
  // The loop is only worth its time when some saves were cut short.
  EXPECT_GT(killed, 0);
  RecordProperty("killed", killed);
  RecordProperty("finished", finished);
  ExpectSavesElsewhere(image);
}

// The check block starts with the MCU checksum copy. A copy whose first
// byte is 0xFF must not pass for erased flash when the file is read again,
// or the block would move on and the next save overwrite the stored CRC.
TEST(SaveAndReopen, KeepsTheCheckBlockWhateverTheChecksumCopyStartsWith) {
  for (const std::uint16_t checksum : std::initializer_list<std::uint16_t>{0xFF10, 0xFFFF, 0x10FF, 0x0000}) {
    SCOPED_TRACE(checksum);
    FlashImage image = Demo();
    // One code word of the MCU area takes up the difference.
    constexpr std::int32_t kCodeWord = 0x0A0000;
    const std::uint16_t now = *image.ComputeCheckValues().mcuChecksum;
    auto word = image.data().subspan(kCodeWord, 2);
    const auto changed = static_cast<std::uint16_t>(((word[0] << 8) | word[1]) + checksum - now);
    word[0] = static_cast<std::uint8_t>(changed >> 8);
    word[1] = static_cast<std::uint8_t>(changed);

    TempDir dir;
    ASSERT_TRUE(SaveFlashImage(image, dir.File("once.fls")));
    auto reopened = OpenFlashImage(dir.File("once.fls"));
    ASSERT_TRUE(reopened);
    FlashImage& again = reopened.value();
    EXPECT_EQ(again.checkEnd, image.checkEnd);
    EXPECT_EQ(again.ReadStoredCheckValues().mcuChecksumCopy, checksum);
    EXPECT_EQ(again.ComputeCheckValues().crc, again.ReadStoredCheckValues().crc);

    auto report = SaveFlashImage(again, dir.File("twice.fls"));
    ASSERT_TRUE(report);
    EXPECT_FALSE(report.value().crcUnknown);
    EXPECT_EQ(ReadAll(dir.File("twice.fls")), ReadAll(dir.File("once.fls")));
  }
}

}  // namespace
}  // namespace kestrix
