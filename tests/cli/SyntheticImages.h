#pragma once

// Byte edits that turn a demo image into the awkward images users bring:
// damaged, half-found or with a check block where no CRC is known.

#include <cstdint>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kestrix::clitest {

using Bytes = std::vector<std::uint8_t>;

// A check-block end behind every demo PPM that is not in the CRC table.
constexpr std::int64_t kCheckEndOffTable = 0x1C0000;

// The integer at pointer (e.g. "/ppm/checkEnd") of an `info --json` report.
std::int64_t At(const nlohmann::json& report, const char* pointer);

bool ContainsText(const Bytes& bytes, std::string_view text);
void FlipByte(Bytes& bytes, std::int64_t offset);

// The check block moved from the image's checkEnd to end at newCheckEnd,
// the old place erased, so the block is found at the new place.
Bytes WithCheckBlockAt(Bytes bytes, const nlohmann::json& report, std::int64_t newCheckEnd);

// Section 2's length field made to point far past the image: the PPM is
// then rejected as damaged.
Bytes WithDamagedPpm(Bytes bytes, const nlohmann::json& report);

// The "(c) " of the MCU version text spoiled, so only the PPM is found.
Bytes WithoutMcuText(Bytes bytes, const nlohmann::json& report);

// Erased flash and nothing else: no area at all.
Bytes Blank(Bytes bytes, const nlohmann::json& report);

}  // namespace kestrix::clitest
