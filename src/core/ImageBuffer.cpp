/*
 * Owns an image's bytes in one of three kinds of memory: an anonymous mapping it made itself, a
 * private file mapping registered under a guard slot, or a borrowed view with no mapping at all.
 * Release is the one place that gives memory back. The move operations hand the mapping over and
 * empty the source, so the source no longer unmaps it.
 */
#include "ImageBuffer.h"

#include <cstring>
#include <new>
#include <utility>

#include <sys/mman.h>

#include "MappedRead.h"

namespace kestrix {
namespace {

// Large buffers are aligned to 2 MiB and offered to the kernel as huge
// pages: filling 64 MiB page by page costs more in page faults than in
// copying the bytes.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

ImageBuffer::ImageBuffer(std::size_t n) {
  if (n == 0) return;
  const bool huge = n >= kHugePage;
  // The extra huge page leaves room to start on a 2 MiB boundary: for n = 3 MiB the mapping is 5
  // MiB, and the aligned start lies at most 2 MiB - 1 into it, so all 3 MiB still fit.
  const std::size_t length = huge ? n + kHugePage : n;
  void* mapping = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) throw std::bad_alloc();
  mapping_ = mapping;
  mappingLength_ = length;
  const auto start = reinterpret_cast<std::uintptr_t>(mapping);  // NOLINT: alignment of an address
  const std::uintptr_t aligned = huge ? (start + kHugePage - 1) / kHugePage * kHugePage : start;
  bytes_ = static_cast<std::uint8_t*>(mapping) + (aligned - start);
  size_ = n;
#ifdef MADV_HUGEPAGE
  // Only whole huge pages are advised: 3 MiB gives 2 MiB.
  if (huge) (void)::madvise(bytes_, n / kHugePage * kHugePage, MADV_HUGEPAGE);
#endif
}

ImageBuffer ImageBuffer::Borrowed(std::span<const std::uint8_t> bytes) {
  ImageBuffer view;
  // mapping_ stays null, so Release never unmaps borrowed bytes.
  view.bytes_ = const_cast<std::uint8_t*>(bytes.data());  // NOLINT: never written, see the header
  view.size_ = bytes.size();
  return view;
}

ImageBuffer ImageBuffer::FromFileMapping(void* mapping, std::size_t n, int slot) {
  ImageBuffer buffer;
  buffer.mapping_ = mapping;
  buffer.mappingLength_ = n;
  buffer.bytes_ = static_cast<std::uint8_t*>(mapping);
  buffer.size_ = n;
  buffer.fileSlot_ = slot;
  return buffer;
}

ImageBuffer::ImageBuffer(const ImageBuffer& other) : ImageBuffer(other.size_) {
  if (size_ != 0) std::memcpy(bytes_, other.bytes_, size_);
}

ImageBuffer& ImageBuffer::operator=(const ImageBuffer& other) {
  // Copying into a temporary and then moving it in means a bad_alloc leaves this buffer as it was.
  if (this != &other) *this = ImageBuffer(other);
  return *this;
}

ImageBuffer::ImageBuffer(ImageBuffer&& other) noexcept
    : mapping_(std::exchange(other.mapping_, nullptr)),
      mappingLength_(std::exchange(other.mappingLength_, 0)),
      bytes_(std::exchange(other.bytes_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      fileSlot_(std::exchange(other.fileSlot_, -1)) {}

ImageBuffer& ImageBuffer::operator=(ImageBuffer&& other) noexcept {
  if (this != &other) {
    Release();
    mapping_ = std::exchange(other.mapping_, nullptr);
    mappingLength_ = std::exchange(other.mappingLength_, 0);
    bytes_ = std::exchange(other.bytes_, nullptr);
    size_ = std::exchange(other.size_, 0);
    fileSlot_ = std::exchange(other.fileSlot_, -1);
  }
  return *this;
}

ImageBuffer::~ImageBuffer() { Release(); }

void ImageBuffer::Release() noexcept {
  // The slot is cleared before the munmap, so the bus-error handler stops matching an address
  // range that may later be reused.
  if (fileSlot_ >= 0) ForgetMapping(fileSlot_, mapping_);
  fileSlot_ = -1;
  if (mapping_ != nullptr) (void)::munmap(mapping_, mappingLength_);
  mapping_ = nullptr;
  mappingLength_ = 0;
  bytes_ = nullptr;
  size_ = 0;
}

}  // namespace kestrix
