// ReplaceRange: the one way an edit of a PPM section reaches the image.
//
// The PPM keeps its place and the image its size; a stretch that grows
// pushes the rest of the PPM into the erased (0xFF) bytes that separate the
// PPM from its check block, and a stretch that shrinks leaves erased bytes
// behind. The check block itself does not move.

#include <algorithm>
#include <cstring>

#include "ByteOrder.h"
#include "FlashImage.h"

namespace kestrix {

std::int32_t FlashImage::PpmFreeSpace() const {
  if (ppmOffset == -1) return 0;
  return std::max(0, checkEnd - kCheckBlockSize - PpmEnd());
}

Status FlashImage::ReplaceRange(std::span<const std::uint8_t> source, std::int32_t position,
                                std::int32_t oldLength, std::int32_t newLength) {
  if (ppmOffset == -1) return Error{ErrorCode::NoPpm, "the image has no PPM"};
  const std::int32_t tailEnd = PpmEnd();
  if (oldLength < 0 || newLength < 0 || position < sectionOffset[0] ||
      std::int64_t{position} + oldLength > tailEnd) {
    return Error{ErrorCode::OutOfRange, "the stretch to replace does not lie inside the PPM"};
  }
  if (!source.empty() && std::ssize(source) < newLength) {
    return Error{ErrorCode::OutOfRange, "fewer new bytes were given than the new length"};
  }
  const std::int32_t difference = newLength - oldLength;
  if (difference > PpmFreeSpace()) {
    return Error{ErrorCode::NoRoom, "not enough free space behind the PPM: " + std::to_string(difference) +
                                        " bytes needed, " + std::to_string(PpmFreeSpace()) + " free"};
  }

  auto* bytes = bytes_.bytes().data();
  const auto tailStart = static_cast<std::size_t>(position + oldLength);
  std::memmove(bytes + position + newLength, bytes + tailStart, static_cast<std::size_t>(tailEnd) - tailStart);
  if (!source.empty()) std::copy_n(source.begin(), newLength, bytes + position);
  if (difference < 0) std::fill(bytes + tailEnd + difference, bytes + tailEnd, std::uint8_t{0xFF});

  // First move the sections behind the stretch, then lengthen (or shorten)
  // the one that holds it: an insertion exactly at a section's start thus
  // moves that section and grows the one before it.
  for (int k = 0; k < kPpmSectionCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (sectionOffset[i] >= position + oldLength) sectionOffset[i] += difference;
    if (k > ppmLastSection) continue;  // not a section: nothing to rewrite there
    if (sectionOffset[i] <= position &&
        std::int64_t{sectionOffset[i]} + sectionLength[i] >= std::int64_t{position} + oldLength) {
      sectionLength[i] += difference;
      WriteBE32(bytes + sectionOffset[i] + 4, static_cast<std::uint32_t>(sectionLength[i]));
    }
  }
  return Status::Ok();
}

}  // namespace kestrix
