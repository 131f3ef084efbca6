#include "MappedRead.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "OutsideFile.h"

namespace kestrix {
namespace {

// What the SIGBUS handler may look at: plain atomics in a fixed table, no
// lock and no allocation. One slot per file mapped in the scope; a slot's
// range is cleared when its image is unmapped, its mark stays until the
// scope ends.
struct Slot {
  std::atomic<std::uintptr_t> start{0};
  std::atomic<std::size_t> length{0};
  std::atomic<bool> cut{false};
};
constexpr std::size_t kSlots = 32;  // more files than a command reads; a file past them is read
std::array<Slot, kSlots> slots;      // NOLINT: shared with the signal handler
std::uintptr_t pageSize = 4096;      // NOLINT: set before the handler is installed
struct sigaction previousBusAction {};  // NOLINT: the action a fault that is not ours goes to

}  // namespace

// A file mapped in the scope, as it was when mapped.
struct MappedReadScope::MappedFile {
  std::string path;
  int fd = -1;  // kept open so that the file itself is asked, whatever its name leads to later
  struct stat stamps {};
};

namespace {

using MappedFile = MappedReadScope::MappedFile;

std::mutex scopeMutex;
std::vector<MappedFile>* activeFiles = nullptr;  // NOLINT: one scope per process at a time

void OnBusError(int signal, siginfo_t* info, void* context) {
  // si_code > 0: a fault of the kernel's, with the address that faulted;
  // otherwise the signal was sent, and is not about a mapping.
  if (info != nullptr && info->si_code > 0) {
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);  // NOLINT: an address compared
    for (Slot& slot : slots) {
      const std::uintptr_t start = slot.start.load(std::memory_order_acquire);
      const std::size_t length = slot.length.load(std::memory_order_acquire);
      if (length == 0 || at < start || at - start >= length) continue;
      // The file lost the page: zeros in its place and in place of every
      // page after it, so that the command reads on without faulting again.
      const std::uintptr_t page = at & ~(pageSize - 1);
      const std::uintptr_t end = (start + length + pageSize - 1) & ~(pageSize - 1);
      void* const zeros = ::mmap(reinterpret_cast<void*>(page), end - page,  // NOLINT: the faulting page
                                 PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
      if (zeros == MAP_FAILED) break;
      slot.cut.store(true, std::memory_order_release);
      return;
    }
  }
  // Not a mapped image: whatever would have happened without this handler
  // (by default the end of the process). A fault repeats on return; a
  // signal that was sent is sent again, and arrives once this returns.
  ::sigaction(SIGBUS, &previousBusAction, nullptr);
  if (info == nullptr || info->si_code <= 0) ::raise(SIGBUS);
  (void)signal;
  (void)context;
}

void InstallBusHandlerOnce() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &previousBusAction);
  });
}

bool SameStamps(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

}  // namespace

MappedReadScope::MappedReadScope() {
  const std::lock_guard lock(scopeMutex);
  if (activeFiles != nullptr) return;  // an inner scope: the outer one holds the files
  files_ = new std::vector<MappedFile>;
  activeFiles = files_;
}

MappedReadScope::~MappedReadScope() {
  if (files_ == nullptr) return;
  {
    const std::lock_guard lock(scopeMutex);
    activeFiles = nullptr;
  }
  for (std::size_t i = 0; i < files_->size(); ++i) {
    ::close((*files_)[i].fd);
    slots[i].cut.store(false, std::memory_order_relaxed);
  }
  delete files_;
}

Status CheckMappedReads() {
  const std::lock_guard lock(scopeMutex);
  if (activeFiles == nullptr) return Status::Ok();
  for (std::size_t i = 0; i < activeFiles->size(); ++i) {
    const MappedFile& file = (*activeFiles)[i];
    struct stat now {};
    const bool cut = slots[i].cut.load(std::memory_order_acquire);
    if (!cut && ::fstat(file.fd, &now) == 0 && SameStamps(now, file.stamps)) continue;
    return Error{ErrorCode::FileRead, "cannot read " + ShownPath(file.path) + ": it changed while it was read"};
  }
  return Status::Ok();
}

std::optional<ImageBuffer> MapForActiveScope(const std::string& path, int fd, const struct stat& info) {
  const auto size = static_cast<std::size_t>(info.st_size);
  if (size == 0) return std::nullopt;
  const std::lock_guard lock(scopeMutex);
  if (activeFiles == nullptr || activeFiles->size() >= kSlots) return std::nullopt;
  const int kept = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (kept < 0) return std::nullopt;
  InstallBusHandlerOnce();
  void* const mapping = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
  if (mapping == MAP_FAILED) {
    ::close(kept);
    return std::nullopt;
  }
#ifdef MADV_POPULATE_READ
  // The page table filled in one call from the page cache: a write of the
  // image (a save copies it whole) then never meets a page it must fault
  // in halfway, which costs the kernel a second pass over what it wrote.
  // Read-only entries, so that only the pages written are copied. A file
  // cut short meanwhile fails the call, not the process.
  (void)::madvise(mapping, size, MADV_POPULATE_READ);
#endif
  const std::size_t index = activeFiles->size();
  Slot& slot = slots[index];
  slot.cut.store(false, std::memory_order_relaxed);
  slot.start.store(reinterpret_cast<std::uintptr_t>(mapping), std::memory_order_release);  // NOLINT: an address kept
  slot.length.store(size, std::memory_order_release);
  activeFiles->push_back({path, kept, info});
  return ImageBuffer::FromFileMapping(mapping, size, static_cast<int>(index));
}

void ForgetMapping(int slot, const void* mapping) noexcept {
  if (slot < 0 || static_cast<std::size_t>(slot) >= kSlots) return;
  // Only while the slot still holds this mapping: a buffer that outlived
  // its scope must not clear the slot of a later one.
  Slot& held = slots[static_cast<std::size_t>(slot)];
  std::uintptr_t start = reinterpret_cast<std::uintptr_t>(mapping);  // NOLINT: an address compared
  if (held.start.load(std::memory_order_acquire) != start) return;
  held.length.store(0, std::memory_order_release);
  (void)held.start.compare_exchange_strong(start, 0, std::memory_order_acq_rel);
}

}  // namespace kestrix
