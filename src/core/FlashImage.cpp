#include "FlashImage.h"

#include <algorithm>
#include <functional>

namespace kestrix {

void FlashImage::AllocateData(std::int32_t n) {
  bytes_.assign(static_cast<std::size_t>(std::max(n, 0)), 0);
}

bool FlashImage::Contains(std::int64_t offset, std::int64_t length) const {
  return offset >= 0 && length >= 0 && offset <= size() && length <= size() - offset;
}

std::int32_t FlashImage::FindPattern(std::int32_t start, std::span<const std::uint8_t> pattern) const {
  if (start < 0 || !Contains(start, std::ssize(pattern))) return -1;
  const auto from = bytes_.begin() + start;
  const auto found = std::search(from, bytes_.end(),
                                 std::boyer_moore_horspool_searcher(pattern.begin(), pattern.end()));
  if (found == bytes_.end() && !pattern.empty()) return -1;
  return static_cast<std::int32_t>(found - bytes_.begin());
}

std::int32_t FlashImage::FindPattern(std::int32_t start, std::string_view pattern) const {
  const auto* first = reinterpret_cast<const std::uint8_t*>(pattern.data());  // NOLINT: bytes of a text
  return FindPattern(start, std::span(first, pattern.size()));
}

}  // namespace kestrix
