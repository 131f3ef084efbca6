#pragma once

// Big-endian access to raw bytes. Every multi-byte number inside a flash
// image is big-endian; these work on any buffer, not only the image. The
// caller guarantees that the bytes exist (use ByteReader where it cannot).

#include <cstdint>

namespace kestrix {

inline std::uint32_t ReadBE32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

inline std::uint16_t ReadBE16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

inline void WriteBE32(std::uint8_t* p, std::uint32_t value) {
  p[0] = static_cast<std::uint8_t>(value >> 24);
  p[1] = static_cast<std::uint8_t>(value >> 16);
  p[2] = static_cast<std::uint8_t>(value >> 8);
  p[3] = static_cast<std::uint8_t>(value);
}

// Stores the low 16 bits.
inline void WriteBE16(std::uint8_t* p, std::uint32_t value) {
  p[0] = static_cast<std::uint8_t>(value >> 8);
  p[1] = static_cast<std::uint8_t>(value);
}

// Bits low..high (inclusive, bit 0 least significant) shifted down to bit 0.
constexpr std::uint32_t GetBits(std::uint32_t value, unsigned low, unsigned high) {
  const unsigned width = high - low + 1;
  const std::uint32_t mask = width >= 32 ? 0xFFFFFFFFu : ((1u << width) - 1u);
  return (value >> low) & mask;
}

// The phone sees image offset 0 at this address for every model.
constexpr std::uint32_t FlashBaseAddress = 0x200000;

}  // namespace kestrix
