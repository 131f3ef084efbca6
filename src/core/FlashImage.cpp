#include "FlashImage.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kestrix {

void FlashImage::AllocateData(std::int32_t n) {
  bytes_ = ImageBuffer();  // the old memory goes before the new is taken
  bytes_ = ImageBuffer(static_cast<std::size_t>(std::max(n, 0)));
}

void FlashImage::AdoptData(ImageBuffer bytes) { bytes_ = std::move(bytes); }

bool FlashImage::Contains(std::int64_t offset, std::int64_t length) const {
  return offset >= 0 && length >= 0 && offset <= size() && length <= size() - offset;
}

std::int32_t FlashImage::FindPattern(std::int32_t start, std::span<const std::uint8_t> pattern) const {
  if (start < 0 || !Contains(start, std::ssize(pattern))) return -1;
  if (pattern.empty()) return start;
  // memchr for the first byte, then a comparison of the rest: memchr runs
  // many bytes per cycle, and the patterns searched for (markers, the
  // signature) rarely have their first byte repeat in code.
  const std::uint8_t* const first = bytes_.bytes().data();
  const std::uint8_t* const last = first + bytes_.size() - pattern.size() + 1;  // first byte of the last candidate, plus one
  for (const std::uint8_t* p = first + start; p < last; ++p) {
    p = static_cast<const std::uint8_t*>(std::memchr(p, pattern[0], static_cast<std::size_t>(last - p)));
    if (p == nullptr) break;
    // The second byte first, in place: most candidates fail there, and a
    // call to memcmp for each would cost as much as the memchr.
    if (pattern.size() > 1 && p[1] != pattern[1]) continue;
    if (std::memcmp(p + 1, pattern.data() + 1, pattern.size() - 1) == 0) return static_cast<std::int32_t>(p - first);
  }
  return -1;
}

std::int32_t FlashImage::FindPattern(std::int32_t start, std::string_view pattern) const {
  const auto* first = reinterpret_cast<const std::uint8_t*>(pattern.data());  // NOLINT: bytes of a text
  return FindPattern(start, std::span(first, pattern.size()));
}

}  // namespace kestrix
