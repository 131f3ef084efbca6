#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kestrix {

// `value` as exactly `digits` upper-case hexadecimal digits (1..8).
std::string FormatHex(std::uint32_t value, int digits);

// An offset in an image as the reports show it: six hex digits, or as many
// more as the offset needs (an image may be larger than 16 MiB).
std::string FormatOffset(std::int64_t offset);

// Hexadecimal text (either case) to its value, wrapping in 32 bits; -1 when a
// character is not a hex digit; the empty text is 0. Callers test for < 0.
std::int64_t ParseHex(std::string_view text);

// Pairs of upper-case hex digits to bytes, pair k into output[k]; a final
// unpaired digit is ignored. Writes at most output.size() bytes; returns the
// number of bytes written.
std::size_t HexToBytes(std::string_view text, std::span<std::uint8_t> output);

// The bytes in order with every zero byte left out (a zero does not end it).
std::string ReadFixedText(const std::uint8_t* p, std::size_t n);

}  // namespace kestrix
