#pragma once

// The bytes of one image, in memory the program owns page by page: a fresh
// buffer is an anonymous mapping (zero without a pass of its own), and a
// file is read straight into one, so that opening costs one pass over the
// bytes and no second copy; for a command, a file may instead be mapped
// privately (see MappedRead.h). A copy of a buffer is a private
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
  // A view of bytes that another buffer owns and that outlive it, for a
  // second look at an image without a copy; it must never be written. A
  // copy of it owns its bytes.
  static ImageBuffer Borrowed(std::span<const std::uint8_t> bytes);
  // Takes over a private mapping of n bytes of a file that MapForActiveScope
  // made and guards under slot; unmapped when the buffer goes.
  static ImageBuffer FromFileMapping(void* mapping, std::size_t n, int slot);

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
  int fileSlot_ = -1;  // a file's mapping, guarded under this slot; -1 for memory of our own
};

}  // namespace kestrix
