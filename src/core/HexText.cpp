/*
 * Converts between numbers or bytes and hexadecimal text for offsets and reports, and pulls text
 * out of fixed-width byte fields.
 */
#include "HexText.h"

namespace kestrix {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string FormatHex(std::uint32_t value, int digits) {
  std::string text(static_cast<std::size_t>(digits), '0');
  // Fills from the right and stops once value reaches zero, so the leading places keep their '0':
  // FormatHex(0x1A, 4) gives "001A".
  for (int i = digits - 1; i >= 0 && value != 0; --i) {
    text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    value >>= 4;
  }
  return text;
}

std::string FormatOffset(std::int64_t offset) {
  // Only the low 32 bits are kept, and the width grows past six only as needed: 0x1234567 gives
  // seven digits.
  const auto value = static_cast<std::uint32_t>(offset);
  int digits = 6;
  while (digits < 8 && (value >> (4 * digits)) != 0) ++digits;
  return FormatHex(value, digits);
}

std::int64_t ParseHex(std::string_view text) {
  std::uint32_t value = 0;
  for (char c : text) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return -1;
    // Wraps modulo 2^32, so "100000000" gives 0; the result is never negative except for the -1 of
    // a bad digit.
    value = value * 16u + static_cast<std::uint32_t>(digit);
  }
  return value;
}

std::size_t HexToBytes(std::string_view text, std::span<std::uint8_t> output) {
  std::size_t count = 0;
  for (std::size_t i = 0; i + 1 < text.size() && count < output.size(); i += 2) {
    const int high = HexDigitValue(text[i]);
    const int low = HexDigitValue(text[i + 1]);
    output[count++] = static_cast<std::uint8_t>(((high & 0xF) << 4) | (low & 0xF));
  }
  return count;
}

std::string ReadFixedText(const std::uint8_t* p, std::size_t n) {
  std::string text;
  text.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (p[i] != 0) text.push_back(static_cast<char>(p[i]));
  }
  return text;
}

}  // namespace kestrix
