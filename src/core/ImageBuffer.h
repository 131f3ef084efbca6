#pragma once

// The bytes of one image, in memory the program owns page by page: a fresh
// buffer is an anonymous mapping (zero without a pass of its own), a file
// is either read into one or mapped privately, so that opening costs one
// pass over the bytes and no second copy. A copy of a buffer is a private
// anonymous one.

#include <cstddef>
#include <cstdint>
#include <span>

namespace kestrix {

class ImageBuffer {
 public:
  ImageBuffer() = default;
  // n zero bytes; throws std::bad_alloc when the memory is not there.
  explicit ImageBuffer(std::size_t n);
  // The first n bytes of the open file fd as a private, writable mapping:
  // the pages come from the page cache and are copied only where the
  // program writes. Empty when the system refuses the mapping (errno set).
  // The caller must know that the file stays at least n bytes long while
  // the buffer lives: a file cut short behind the program's back would
  // fault on the next read of the bytes it lost.
  static ImageBuffer MapFile(int fd, std::size_t n, bool& mapped);

  // A view of bytes that another buffer owns and that outlive it, for a
  // second look at an image without a copy; it must never be written. A
  // copy of it owns its bytes.
  static ImageBuffer Borrowed(std::span<const std::uint8_t> bytes);

  ImageBuffer(const ImageBuffer& other);
  ImageBuffer& operator=(const ImageBuffer& other);
  ImageBuffer(ImageBuffer&& other) noexcept;
  ImageBuffer& operator=(ImageBuffer&& other) noexcept;
  ~ImageBuffer();

  std::span<std::uint8_t> bytes() { return {bytes_, size_}; }
  std::span<const std::uint8_t> bytes() const { return {bytes_, size_}; }
  std::size_t size() const { return size_; }
  // Keeps only the first n bytes (n at most size()); the memory stays.
  void Shorten(std::size_t n) {
    if (n < size_) size_ = n;
  }

 private:
  void Release() noexcept;

  void* mapping_ = nullptr;
  std::size_t mappingLength_ = 0;
  std::uint8_t* bytes_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace kestrix
