/*
 * Converts pictures to and from the nibble-group run-length form described in RunLength.h.
 * EncodeRunLength pairs runs of at most 15 equal bytes into groups and stops at the first group
 * with an empty nibble. DecodeRunLength walks the same groups, cuts its output to the buffer, and
 * reports whether it reached that closing group.
 */
#include "bitmaps/RunLength.h"

#include <algorithm>

namespace kestrix {
namespace {

// The run of bytes equal to picture[s] starting at s, at most 15 long; 0 at the end.
std::size_t RunAt(std::span<const std::uint8_t> picture, std::size_t s) {
  std::size_t run = 0;
  while (s + run < picture.size() && run < 15 && picture[s + run] == picture[s]) ++run;
  return run;
}

}  // namespace

std::vector<std::uint8_t> EncodeRunLength(std::span<const std::uint8_t> picture) {
  std::vector<std::uint8_t> coded;
  std::size_t s = 0;
  // A picture that ends exactly after a full group gets one more pass with both runs 0, which
  // appends the closing 00; five 00 then three FF gives 53 00 FF 00.
  for (;;) {
    const std::size_t high = RunAt(picture, s);
    const std::uint8_t first = high > 0 ? picture[s] : 0;
    s += high;
    const std::size_t low = RunAt(picture, s);
    const std::uint8_t second = low > 0 ? picture[s] : 0;
    s += low;
    coded.push_back(static_cast<std::uint8_t>(high * 16 + low));
    if (high > 0) coded.push_back(first);
    if (low > 0) coded.push_back(second);
    if (high == 0 || low == 0) return coded;
  }
}

RunLengthDecoding DecodeRunLength(std::span<const std::uint8_t> source, std::span<std::uint8_t> output) {
  RunLengthDecoding result;
  auto put = [&](std::uint8_t value, std::size_t count) {
    const std::size_t n = std::min(count, output.size() - result.written);
    std::fill_n(output.begin() + static_cast<std::ptrdiff_t>(result.written), n, value);
    result.written += n;
  };
  // Every group except the closing one has both nibbles set, so it is exactly three bytes long;
  // that is why the stride is fixed.
  for (std::size_t at = 0;; at += 3) {
    if (at >= source.size()) return result;
    const std::size_t high = source[at] >> 4;
    const std::size_t low = source[at] & 15u;
    // A group whose value bytes lie past the end of source leaves complete false and consumed 0.
    if ((high > 0 && at + 1 >= source.size()) || (low > 0 && at + 2 >= source.size())) return result;
    if (high > 0) put(source[at + 1], high);
    if (low > 0) put(source[at + 2], low);
    if (high == 0 || low == 0) {
      result.complete = true;
      result.consumed = at + 1 + (high > 0 ? 1 : 0) + (low > 0 ? 1 : 0);
      return result;
    }
  }
}

}  // namespace kestrix
