#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "ByteOrder.h"

namespace kestrix {

// Reads numbers from a byte span with a sticky failure flag: a read past
// the end yields 0 and marks the reader failed, so a long parser checks ok()
// once at the end instead of guarding every read. Image words are
// big-endian; the little-endian reads are for files from outside (BMP, the
// font file).
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes, std::size_t position = 0)
      : bytes_(bytes), position_(position), failed_(position > bytes.size()) {}

  // A reader at a position computed from words of the image, which may be
  // negative: such a reader is failed from the start.
  static ByteReader At(std::span<const std::uint8_t> bytes, std::int64_t position) {
    ByteReader reader(bytes);
    if (position < 0) reader.failed_ = true;
    else reader.Seek(static_cast<std::size_t>(position));
    return reader;
  }

  bool ok() const { return !failed_; }
  std::size_t position() const { return position_; }
  std::size_t remaining() const { return failed_ ? 0 : bytes_.size() - position_; }
  // True when the next count bytes are there to read (and the reader has not failed).
  bool Has(std::size_t count) const { return !failed_ && count <= bytes_.size() - position_; }

  void Seek(std::size_t position) {
    if (position > bytes_.size()) failed_ = true;
    else position_ = position;
  }
  void Skip(std::size_t count) {
    if (count > bytes_.size() - position_) failed_ = true;
    else position_ += count;
  }

  std::uint8_t ReadU8() { return Take(1) ? bytes_[position_ - 1] : 0; }
  std::uint16_t ReadBE16() { return Take(2) ? kestrix::ReadBE16(&bytes_[position_ - 2]) : 0; }
  std::uint32_t ReadBE32() { return Take(4) ? kestrix::ReadBE32(&bytes_[position_ - 4]) : 0; }
  std::uint16_t ReadLE16() {
    return Take(2) ? static_cast<std::uint16_t>(bytes_[position_ - 2] | (bytes_[position_ - 1] << 8)) : 0;
  }
  std::uint32_t ReadLE32() {
    if (!Take(4)) return 0;
    const std::uint8_t* p = &bytes_[position_ - 4];
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
  }

  // The next count bytes, or an empty span (and failure) when they are not there.
  std::span<const std::uint8_t> ReadBytes(std::size_t count) {
    return Take(count) ? bytes_.subspan(position_ - count, count) : std::span<const std::uint8_t>{};
  }

  // A reader over just the next count bytes (this one moves past them), so
  // that a record's reads cannot run into what follows it. Failed, like
  // this reader, when the bytes are not there.
  ByteReader Sub(std::size_t count) {
    ByteReader sub(ReadBytes(count));
    sub.failed_ = failed_;
    return sub;
  }

 private:
  bool Take(std::size_t count) {
    if (failed_ || count > bytes_.size() - position_) {
      failed_ = true;
      return false;
    }
    position_ += count;
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t position_;
  bool failed_;
};

}  // namespace kestrix
