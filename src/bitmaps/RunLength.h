#pragma once

// The run-length coding of the table bitmaps of the 6210, 6250 and 3410.
//
// A coded picture is a sequence of groups:
//   control C: high nibble H, low nibble L (repeat counts, 0..15)
//   first value  (present when H != 0)
//   second value (present when L != 0)
// A group expands to H copies of the first value, then L copies of the
// second. The first group with a zero nibble is the last one. Runs longer
// than 15 continue in the next nibble with the same value.
//
//   00 00 00 00 00 FF FF FF   <->   53 00 FF 00
//   20 x v                    <->   F5 v v 00
//   7 x v                     <->   70 v

#include <cstdint>
#include <span>
#include <vector>

namespace kestrix {

// The coded bytes of a picture; an empty picture codes as the single byte 00.
std::vector<std::uint8_t> EncodeRunLength(std::span<const std::uint8_t> picture);

struct RunLengthDecoding {
  bool complete = false;      // false: the groups ran past the end of source
  std::size_t written = 0;    // bytes put into the output
  std::size_t consumed = 0;   // bytes of source the groups took
};

// Expands the groups at the start of source into output. Output beyond
// output.size() is cut, never written. Only the bytes a group uses are read:
// a final group may lack the value its zero nibble does not need.
RunLengthDecoding DecodeRunLength(std::span<const std::uint8_t> source, std::span<std::uint8_t> output);

}  // namespace kestrix
