/*
 * Edits a demo image's bytes at offsets taken from its `info --json` report, giving damaged,
 * half-found or blank images. At reads one integer by JSON pointer, and nlohmann::json throws if
 * the key is missing. Every offset passes through Index, which reports an out-of-range offset as a
 * test failure and clamps it so the write stays inside the buffer. The builders take the bytes by
 * value and return the edited copy, while FlipByte edits in place.
 */
#include "SyntheticImages.h"

#include <algorithm>
#include <cstddef>

#include <gtest/gtest.h>

namespace kestrix::clitest {
namespace {

std::size_t Index(const Bytes& bytes, std::int64_t offset) {
  EXPECT_GE(offset, 0);
  EXPECT_LT(offset, static_cast<std::int64_t>(bytes.size()));
  // For 100 bytes, offset -3 fails the check and becomes 0, and offset 150 fails it and becomes
  // 99.
  return static_cast<std::size_t>(std::clamp<std::int64_t>(offset, 0, static_cast<std::int64_t>(bytes.size()) - 1));
}

}  // namespace

std::int64_t At(const nlohmann::json& report, const char* pointer) {
  return report.at(nlohmann::json::json_pointer(pointer)).get<std::int64_t>();
}

bool ContainsText(const Bytes& bytes, std::string_view text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

void FlipByte(Bytes& bytes, std::int64_t offset) { bytes[Index(bytes, offset)] ^= 0x01; }

Bytes WithCheckBlockAt(Bytes bytes, const nlohmann::json& report, std::int64_t newCheckEnd) {
  const std::size_t from = Index(bytes, At(report, "/ppm/checkEnd") - 6);
  const std::size_t to = Index(bytes, newCheckEnd - 6);
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(from), 6, bytes.begin() + static_cast<std::ptrdiff_t>(to));
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(from), 6, std::uint8_t{0xFF});
  return bytes;
}

Bytes WithDamagedPpm(Bytes bytes, const nlohmann::json& report) {
  const std::size_t lengthField = Index(bytes, At(report, "/ppm/sections/2/offset") + 4);
  const std::uint8_t huge[] = {0x7F, 0xFF, 0xFF, 0xF0};
  std::copy(std::begin(huge), std::end(huge), bytes.begin() + static_cast<std::ptrdiff_t>(lengthField));
  return bytes;
}

Bytes WithoutMcuText(Bytes bytes, const nlohmann::json& report) {
  bytes[Index(bytes, At(report, "/mcu/textOffset") + 1)] = 'C';  // "(C) " is not accepted
  return bytes;
}

Bytes Blank(Bytes bytes, const nlohmann::json& /*report*/) { return Bytes(bytes.size() / 64, 0xFF); }

}  // namespace kestrix::clitest
