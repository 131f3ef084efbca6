#include "FlashImage.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "ByteSearch.h"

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
  // The patterns searched for (markers, the signature, table heads) rarely
  // have their first byte repeat in code. The second byte is looked at in
  // place first: most candidates fail there, and a call to memcmp for each
  // would cost as much as the memchr.
  return FirstMatch(bytes_.bytes(), static_cast<std::size_t>(start), bytes_.size(), pattern.size(), pattern[0],
                    [pattern](const std::uint8_t* p) {
                      return pattern.size() == 1 ||
                             (p[1] == pattern[1] && std::memcmp(p + 1, pattern.data() + 1, pattern.size() - 1) == 0);
                    });
}

std::int32_t FlashImage::FindPattern(std::int32_t start, std::string_view pattern) const {
  const auto* first = reinterpret_cast<const std::uint8_t*>(pattern.data());  // NOLINT: bytes of a text
  return FindPattern(start, std::span(first, pattern.size()));
}

}  // namespace kestrix
