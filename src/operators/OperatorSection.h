#pragma once

// The operator section (PPM section 6): its constants, digit coding, and
// the table read from it and written back.

#include <cstdint>

#include "core/FlashImage.h"
#include "core/Status.h"
#include "operators/Country.h"

namespace kestrix {

constexpr int kOperatorSection = 6;
constexpr std::int32_t kOperatorChainStart = 20;  // behind the head and 12 carried bytes
constexpr std::int32_t kOperatorTailLength = 16;
constexpr std::int32_t kCountryHeadLength = 16;
constexpr std::int32_t kOperatorRecordHeadLength = 4;
// The scratch area the whole chain is built in.
constexpr std::int32_t kMaxOperatorChainLength = 0x4000;

// GSM codes are stored as swapped-nibble decimal digits: the first digit in
// the low nibble. A country code takes 12 bits and a 0xF filler nibble.
struct CountryCodeBytes {
  std::uint8_t first;   // digits 1 and 2
  std::uint8_t second;  // 0xF0 | digit 3
};
std::uint16_t DecodeCountryCode(std::uint8_t first, std::uint8_t second);
CountryCodeBytes EncodeCountryCode(std::uint16_t code);
std::uint8_t DecodeOperatorCode(std::uint8_t byte);
std::uint8_t EncodeOperatorCode(std::uint8_t code);

// Every CNTR block of the section; an empty table when the chain starts with
// no "CNTR". The error says why the section cannot be read, with the
// block's offset when one block is at fault.
Result<OperatorTable> ParseOperators(const FlashImage& image);
// Writes the table back between offset 20 and the tail with one
// ReplaceRange, then sets the table's lengths and counts to what was
// written. Refuses, changing nothing, names and chains the section cannot hold.
Status RebuildOperators(FlashImage& image, OperatorTable& table);

}  // namespace kestrix
