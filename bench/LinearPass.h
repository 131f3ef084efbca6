#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kestrix::bench {

// The linear pass of every floor: each byte read once, as 64-bit words, so
// that it runs at the speed of memory. A byte-wise sum would be several times
// slower and flatter every ratio.
inline std::uint64_t SumOfWords(const std::uint8_t* bytes, std::size_t size) {
  std::uint64_t sum = 0;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, sizeof word);
    sum += word;
  }
  for (; i < size; ++i) sum += bytes[i];
  return sum;
}

}  // namespace kestrix::bench
