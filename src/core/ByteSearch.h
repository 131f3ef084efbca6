#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace kestrix {

// The first position in [from, to) where a match of `length` bytes starts:
// memchr for its first byte, which runs many bytes per cycle, then
// `matches` for the whole. A match is looked at whole even when it runs
// past `to`, never past the bytes. -1 when none.
template <typename Matches>
std::int32_t FirstMatch(std::span<const std::uint8_t> bytes, std::size_t from, std::size_t to, std::size_t length,
                        std::uint8_t first, Matches matches) {
  if (bytes.size() < length) return -1;
  to = std::min(to, bytes.size() - length + 1);  // no match starts later
  const std::uint8_t* const start = bytes.data();
  for (std::size_t at = from; at < to; ++at) {
    const auto* p = static_cast<const std::uint8_t*>(std::memchr(start + at, first, to - at));
    if (p == nullptr) break;
    if (matches(p)) return static_cast<std::int32_t>(p - start);
    at = static_cast<std::size_t>(p - start);
  }
  return -1;
}

}  // namespace kestrix
