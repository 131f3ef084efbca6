#include "FlashFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CheckValues.h"
#include "HexText.h"
#include "MappedRead.h"
#include "OutsideFile.h"

namespace kestrix {
namespace {

std::string Why() { return std::strerror(errno); }

// The longest file name the folder's file system takes.
std::size_t LongestName(const std::filesystem::path& folder) {
  const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<std::size_t>(longest) : 255;
}

constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr std::size_t kTemporaryDigits = 16;
constexpr std::size_t kTemporarySuffix = 1 + kTemporaryDigits + kTemporaryEnd.size();  // ".<16 hex>.tmp"

// The part of a temporary name before its suffix: the target's name, cut
// short when the whole would be longer than the file system allows.
std::string TemporaryStemFor(const std::filesystem::path& path) {
  std::string name = path.filename().string();
  const std::size_t room = LongestName(path.parent_path()) - std::min<std::size_t>(kTemporarySuffix, 255);
  if (name.size() > room) name.resize(room);
  return name;
}

// 64 bits for a temporary name, fresh in every process, a forked copy of
// the program included. getrandom costs one system call; std::random_device
// would first probe the processor (cpuid), which a virtual machine traps.
// Without randomness the clock, the process ID and a count still make
// names that differ, and O_EXCL passes over one that is taken.
std::uint64_t FreshNameBits() {
  std::uint64_t bits = 0;
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits)) return bits;
  static std::atomic<std::uint64_t> drawn{0};
  const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return (now * 0x9E3779B97F4A7C15ULL) ^ (static_cast<std::uint64_t>(::getpid()) << 32) ^ ++drawn;
}

// A fresh name beside the target, so the rename stays on one file system:
// stem (TemporaryStemFor) + "." + 16 hex digits + ".tmp".
std::string TemporaryNameFor(const std::filesystem::path& path, const std::string& stem) {
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(FreshNameBits()));
  return (path.parent_path() / (stem + suffix)).string();
}

// Whether name is one TemporaryNameFor gives for a target whose stem is stem.
bool IsTemporaryName(std::string_view name, std::string_view stem) {
  if (name.size() != stem.size() + kTemporarySuffix || name.substr(0, stem.size()) != stem) return false;
  const std::string_view suffix = name.substr(stem.size());
  if (suffix.front() != '.' || suffix.substr(1 + kTemporaryDigits) != kTemporaryEnd) return false;
  return std::all_of(suffix.begin() + 1, suffix.begin() + 1 + kTemporaryDigits,
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// How old a temporary file must be before a later save may take it for
// the leftover of a writer that was killed.
constexpr std::chrono::minutes kStaleAfter{1};

// Removes what killed saves to path left behind: its temporary files that
// are older than kStaleAfter and that no writer holds. A writer holds the
// advisory lock of its temporary file from creating it until the rename,
// and the system drops the lock when the writer dies, so a file whose lock
// can be taken has no writer left. Anything unexpected leaves the file be.
void RemoveStaleTemporaries(const std::filesystem::path& path, const std::string& stem) {
  // readdir rather than a directory_iterator: only names are needed, and
  // the folder is read on every save.
  const std::string folder = path.parent_path().empty() ? std::string(".") : path.parent_path().string();
  DIR* const entries = ::opendir(folder.c_str());
  if (entries == nullptr) return;
  const auto now = std::chrono::system_clock::now();
  while (const dirent* entry = ::readdir(entries)) {
    if (!IsTemporaryName(entry->d_name, stem)) continue;
    const std::string name = folder + "/" + entry->d_name;
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    if (now - std::chrono::system_clock::from_time_t(info.st_mtime) < kStaleAfter) continue;
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) continue;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && opened.st_dev == info.st_dev && opened.st_ino == info.st_ino &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      (void)::unlink(name.c_str());
    }
    ::close(fd);
  }
  ::closedir(entries);
}

// Creates a temporary file beside path that did not exist before. A name
// left by a save that was killed, or drawn twice, is passed over. mode is
// what the new file is created with, before the umask.
int CreateTemporaryFor(const std::filesystem::path& path, const std::string& stem, mode_t mode, std::string& temporary) {
  constexpr int kAttempts = 16;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temporary = TemporaryNameFor(path, stem);
    // O_EXCL: never write through a file that someone else created meanwhile.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    // Held until the rename: while it is, no later save takes the file
    // for a leftover (RemoveStaleTemporaries).
    if (fd >= 0) (void)::flock(fd, LOCK_EX | LOCK_NB);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Writes data[done, end) and moves done along; false, with errno set, on a
// failure.
bool WriteSteps(int fd, const std::uint8_t* data, std::size_t end, std::size_t& done) {
  while (done < end) {
    // A megabyte per call, as a copy with dd bs=1M writes: the kernel then
    // takes each stretch of a mapped image from the page cache as it goes,
    // instead of faulting in the whole image before the first byte.
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    const ssize_t n = ::write(fd, data + done, std::min(end - done, kChunk));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Where a write to chosenPath lands: a link is followed, also when it is
// dangling, to the file it names. Empty, with why set, when the links go
// round in a circle.
std::filesystem::path WriteTarget(const std::string& chosenPath, std::string& why) {
  namespace fs = std::filesystem;
  fs::path path = chosenPath;
  std::error_code error;
  for (int hops = 0; hops < 40; ++hops) {
    if (!fs::is_symlink(path, error)) return path;
    const fs::path target = fs::read_symlink(path, error);
    if (error) {
      why = error.message();
      return {};
    }
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  why = std::strerror(ELOOP);
  return {};
}

}  // namespace

namespace detail {

bool WriteAll(int fd, std::span<const std::uint8_t> bytes, std::size_t directAlignment) {
  std::size_t done = 0;
  // The whole blocks of an aligned buffer (a mapped image) go straight to
  // the disk. Through the page cache they would be copied into it and then
  // written back by the fsync: a sixth of a 2 MiB save's processor time.
  // The fsync that follows still makes them and the file's metadata
  // durable. A file system that cannot write directly refuses O_DIRECT; one
  // that wants a coarser alignment refuses the write (EINVAL) before
  // anything of it is written. Either way the rest goes through the page
  // cache.
  const std::size_t whole = bytes.size() - bytes.size() % directAlignment;
  const int flags = ::fcntl(fd, F_GETFL);
  if (whole > 0 && reinterpret_cast<std::uintptr_t>(bytes.data()) % directAlignment == 0 && flags >= 0 &&
      ::fcntl(fd, F_SETFL, flags | O_DIRECT) == 0) {
    const bool written = WriteSteps(fd, bytes.data(), whole, done);
    const int why = errno;
    if (::fcntl(fd, F_SETFL, flags) != 0) return false;
    if (!written && why != EINVAL && why != EOPNOTSUPP) {
      errno = why;
      return false;
    }
  }
  return WriteSteps(fd, bytes.data(), bytes.size(), done);
}

}  // namespace detail

Result<FlashImage> ReadFlashFile(const std::string& path) {
  auto bytes = ReadOutsideImage(path, kFlashImageFile);
  if (!bytes) return bytes.error();
  FlashImage image;
  image.fileName = path;
  image.AdoptData(std::move(bytes.value()));
  return image;
}

Result<FlashImage> OpenFlashImage(const std::string& path) {
  auto image = ReadFlashFile(path);
  if (!image) return image;
  (void)image.value().LocateAreas();
  return image;
}

void FailWritesInsteadOfDying() {
  for (const int signal : {SIGXFSZ, SIGPIPE}) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(signal, &ignore, nullptr);
  }
}

Status WriteFileAtomically(const std::string& chosenPath, std::span<const std::uint8_t> bytes) {
  namespace fs = std::filesystem;
  const std::string shown = ShownPath(chosenPath);
  if (chosenPath.empty()) return Error{ErrorCode::FileWrite, "cannot write a file without a name (the path is empty)"};
  if (Status refused = RefuseWritingAnInput(chosenPath); !refused) return refused;
  // A link stays a link: the file it leads to is the one replaced, or
  // created when the link dangles.
  std::string why;
  const fs::path path = WriteTarget(chosenPath, why);
  if (path.empty()) return Error{ErrorCode::FileWrite, "cannot write " + shown + ": " + why};
  std::error_code error;
  if (path != fs::path(chosenPath)) {
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    if (!fs::is_directory(folder, error)) {
      return Error{ErrorCode::FileWrite, "cannot write " + shown + ": it is a link to " + ShownPath(path.string()) +
                                             ", whose folder does not exist"};
    }
  }
  // The rename would put a plain file in place of a device, a pipe or a
  // socket (as root even in place of /dev/full), so such a target is refused.
  struct stat existing {};
  const bool replacing = ::stat(path.c_str(), &existing) == 0;
  if (replacing && !S_ISREG(existing.st_mode)) {
    return Error{ErrorCode::FileWrite, "cannot write " + shown + ": it is not a regular file"};
  }
  // Said before anything is written: the temporary name is cut to fit, so
  // only the rename at the end would find that the name itself does not.
  if (!replacing && path.filename().string().size() > LongestName(path.parent_path())) {
    return Error{ErrorCode::FileWrite, "cannot write " + shown + ": " + std::strerror(ENAMETOOLONG)};
  }
  const std::string stem = TemporaryStemFor(path);
  RemoveStaleTemporaries(path, stem);

  // A file replaced keeps its mode, owner and group: the temporary file is
  // private until it has them. A new file gets the default mode.
  std::string temporary;
  const int fd = CreateTemporaryFor(path, stem, replacing ? 0600 : 0666, temporary);
  if (fd < 0) return Error{ErrorCode::FileWrite, "cannot create a file beside " + shown + ": " + Why()};
  auto fail = [&](const std::string& what) {
    const std::string reason = Why();
    ::close(fd);
    ::unlink(temporary.c_str());
    return Error{ErrorCode::FileWrite, "cannot " + what + " " + shown + ": " + reason};
  };
  if (replacing) {
    // Owner and group only where the process may set them; the mode after,
    // because a change of owner may clear the set-ID bits.
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
    if (::fchmod(fd, existing.st_mode & 07777) != 0) return fail("write");
  }
  if (!detail::WriteAll(fd, bytes, detail::kDirectWriteAlignment) || ::fsync(fd) != 0) return fail("write");
  // A second descriptor keeps the temporary file's lock through the rename,
  // while the first is closed, and its error checked, before it.
  const int lockHolder = ::dup(fd);
  auto release = [&] {
    if (lockHolder >= 0) ::close(lockHolder);
  };
  if (::close(fd) != 0) {
    const std::string reason = Why();
    ::unlink(temporary.c_str());
    release();
    return Error{ErrorCode::FileWrite, "cannot write " + shown + ": " + reason};
  }
  // Bytes taken from a mapped image whose file changed meanwhile are not
  // the file's: they never replace anything.
  if (Status unchanged = CheckMappedReads(); !unchanged) {
    ::unlink(temporary.c_str());
    release();
    return unchanged;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string reason = Why();
    ::unlink(temporary.c_str());
    release();
    return Error{ErrorCode::FileWrite, std::string(replacing ? "cannot replace " : "cannot write ") + shown + ": " + reason};
  }
  release();
  // The rename itself is durable only once the folder is: without this a
  // power cut may bring back the old file, or no file at all. A file system
  // that cannot sync a folder (EINVAL) keeps its names another way.
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0 || (::fsync(folderFd) != 0 && errno != EINVAL)) {
    const std::string reason = Why();
    if (folderFd >= 0) ::close(folderFd);
    return Error{ErrorCode::FileWrite, "cannot write " + shown + ": its folder could not be synced: " + reason};
  }
  ::close(folderFd);
  return Status::Ok();
}

namespace {

std::string Hex(std::uint32_t value, int digits) { return "0x" + FormatHex(value, digits); }

Error Unverified(const std::string& what, std::uint32_t stored, std::uint32_t computed, int digits,
                 const std::string& why) {
  return Error{ErrorCode::Unverified, "the " + what + " does not verify after saving (stored " + Hex(stored, digits) +
                                          ", computed " + Hex(computed, digits) + ")" + (why.empty() ? "" : ": " + why)};
}

}  // namespace

Status CheckValuesReadBack(const FlashImage& image) {
  // The same bytes looked at anew, not copied: only positions are found,
  // and of those only what the check values depend on (not the signature's
  // place, which `verify` never looks at either).
  FlashImage reread;
  reread.AdoptData(ImageBuffer::Borrowed(image.data()));
  (void)reread.LocatePpm();
  (void)reread.LocateMcuText();
  if (reread.ppmOffset != image.ppmOffset || reread.mcuTextOffset != image.mcuTextOffset ||
      reread.checkEnd != image.checkEnd) {
    return Error{ErrorCode::Unverified,
                 "the saved image does not read back as written: its check block would be found ending at 0x" +
                     FormatOffset(reread.checkEnd) + " instead of 0x" + FormatOffset(image.checkEnd) +
                     ", so every check value would be looked for in the wrong place"};
  }
  // The first value that does not match, in the order a save writes them; a
  // CRC that cannot be computed is the warning the save gives, not a fault.
  for (const CheckComparison& check : CompareCheckValues(reread)) {
    if (!check.Computable() || check.Matches()) continue;
    std::string why;
    if (check.kind == CheckValueKind::McuChecksum || check.kind == CheckValueKind::McuChecksumCopy) {
      // The one way a checksum just written can disagree with itself: its
      // copy in the check block lies in the range it sums.
      const std::int32_t copyAt = reread.checkEnd - kCheckBlockSize;
      const std::int32_t end = McuChecksumEnd(reread.Model(), reread.mcuEnd);
      if (reread.ppmOffset != -1 && copyAt >= kMcuChecksumStart && copyAt < end) {
        why = "its copy at 0x" + FormatOffset(copyAt) + " lies inside the range the checksum covers (0x" +
              FormatOffset(kMcuChecksumStart) + " to 0x" + FormatOffset(end) + ")";
      }
    }
    return Unverified(check.name, check.stored, *check.computed, check.digits, why);
  }
  return Status::Ok();
}

Result<CheckValueReport> SaveFlashImage(FlashImage& image, const std::string& path, UnverifiedSave unverified) {
  const CheckValueReport report = image.WriteCheckValues();
  if (unverified == UnverifiedSave::Refuse) {
    if (Status verified = CheckValuesReadBack(image); !verified) {
      return Error{ErrorCode::Unverified, "cannot save " + ShownPath(path) + ": " + verified.message() +
                                              "; nothing was written"};
    }
  }
  if (Status written = WriteFileAtomically(path, image.data()); !written) return written.error();
  return report;
}

std::string FileStem(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t afterLeadingDots = path.find_first_not_of('.', nameStart);
  if (afterLeadingDots == std::string_view::npos) return std::string(path);
  return std::string(path.substr(0, path.find('.', afterLeadingDots)));
}

std::string ChosenPathBase(std::string_view chosenPath) { return FileStem(chosenPath); }

std::string DefaultFileName(std::string_view fileName, std::string_view suffix) {
  return FileStem(fileName) + std::string(suffix);
}

std::string DefaultSaveName(std::string_view fileName) { return DefaultFileName(fileName, "(edited).fls"); }

}  // namespace kestrix
