#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrix {

// Stamped into the MCU area by every save; an image that already carries it
// gets it written over in place.
constexpr std::string_view kEditSignature = "Kestrix by Jat";

// Shown when checkEnd is not in the CRC table (the doubled apostrophe is the
// message's own).
constexpr std::string_view kCrcWarning = "Kestrix can''t calculate PPM CRC! You have to correct it!";

// The MCU checksum is stored here and covers the words from offset 36 on.
constexpr std::int32_t kMcuChecksumOffset = 34;
constexpr std::int32_t kMcuChecksumStart = 36;
constexpr int kSummedSectionCount = 7;  // sections 0..6 carry a sum

struct StoredCheckValues {
  std::array<std::uint32_t, kSummedSectionCount> sectionSums{};  // valid with a PPM
  std::optional<std::uint16_t> mcuChecksum;      // offset 34, with the MCU text
  std::optional<std::uint16_t> mcuChecksumCopy;  // checkEnd - 6, with both areas
  std::optional<std::uint32_t> crc;              // checkEnd - 4, with both areas
};

struct ComputedCheckValues {
  std::array<std::uint32_t, kSummedSectionCount> sectionSums{};
  std::optional<std::uint16_t> mcuChecksum;
  std::optional<std::uint32_t> crc;  // empty when checkEnd is not in the CRC table
};

struct CheckValueReport {
  bool sectionSumsWritten = false;
  bool signatureWritten = false;
  bool mcuChecksumWritten = false;
  bool crcWritten = false;
  // Both areas found but checkEnd is not in the CRC table: show kCrcWarning.
  bool crcUnknown = false;
};

// The check values an image stores, in the order a save writes them.
enum class CheckValueKind {
  SectionSum,       // 32 bits at the start of each of sections 0-6
  McuChecksum,      // 16 bits at offset 34
  McuChecksumCopy,  // 16 bits at checkEnd - 6, a copy of the MCU checksum
  PpmCrc,           // 32 bits at checkEnd - 4
};

// One stored check value beside the value computed over the same bytes.
struct CheckComparison {
  CheckValueKind kind = CheckValueKind::SectionSum;
  std::string name;  // "section 3 sum", "MCU checksum", "MCU checksum copy", "PPM CRC"
  std::uint32_t stored = 0;
  std::optional<std::uint32_t> computed;  // empty when it cannot be computed
  std::string whyNotComputed;             // set exactly when computed is empty
  int digits = 8;                         // hex digits of the stored field

  bool Computable() const { return computed.has_value(); }
  bool Matches() const { return computed == stored; }
};

class FlashImage;

// Every check value the image stores, each with its name, width and the
// value computed anew: the sums of sections 0-6 (with a PPM), the MCU
// checksum at offset 34 (with the MCU text), its copy in the check block
// and the PPM CRC (with both areas). Empty when neither area was found.
// `verify`, `info` and the save's read-back all compare through this.
std::vector<CheckComparison> CompareCheckValues(const FlashImage& image);

// Sum of the big-endian words at offsets 4, 8, ... of a section that end
// within its length (the length field is the first word summed).
std::uint32_t SectionSum(std::span<const std::uint8_t> image, std::int32_t offset, std::int32_t length);

// Sum of the big-endian 16-bit words at even offsets in [kMcuChecksumStart, end)
// that lie wholly inside the image.
std::uint16_t McuChecksum(std::span<const std::uint8_t> image, std::int32_t end);

// The MCU checksum and the PPM CRC, computed together.
struct McuChecksumAndCrc {
  std::uint16_t mcuChecksum = 0;
  std::optional<std::uint32_t> crc;  // empty where PpmCrc is
};

namespace detail {
// The low 16 bits of the sum of the big-endian words in the first `bytes`
// (an even number) bytes at `words`. McuChecksum takes it from vector code
// where the processor has it; this is the code for every other machine,
// kept here so that tests hold every path against a word-by-word sum.
std::uint16_t SumBigEndianWordsPortably(const std::uint8_t* words, std::size_t bytes);

// One way of computing a kernel, named for test messages.
template <typename Function>
struct KernelPath {
  std::string_view name;
  Function* compute;
};

using WordSumPath = KernelPath<std::uint16_t(const std::uint8_t* words, std::size_t bytes)>;

// Every way of summing the words this processor can run, the portable code
// first; McuChecksum uses the last, the one with the fewest instructions.
std::span<const WordSumPath> WordSumPaths();

// The PPM CRC's sampled words 0 .. words - 1 (word m from the 64-byte block
// m + 1) taken as one polynomial, and its remainder by the CRC register's
// polynomial, as a register state (see PpmCrc). `image` must hold
// 64 * words + 34 bytes.
std::uint32_t SampledRemainderPortably(std::span<const std::uint8_t> image, std::size_t words);

using SampledRemainderPath = KernelPath<std::uint32_t(std::span<const std::uint8_t> image, std::size_t words)>;

// As WordSumPaths, for the remainder: PpmCrc uses the last.
std::span<const SampledRemainderPath> SampledRemainderPaths();

// The MCU checksum and the PPM CRC read the same cache lines: the CRC one
// word from every 64-byte block, the checksum every word. A sweep computes
// both at once, so that the image streams from memory once, not twice.
struct SumAndRemainder {
  std::uint16_t sum = 0;        // of the big-endian words in [64, 64 + 256 * summedGroups)
  std::uint32_t remainder = 0;  // as SampledRemainderPortably(image, words)
};

// The sampled remainder of `words` words and, in the same pass, the sum of
// the words of the lowest `summedGroups` groups of four sampled blocks
// (at most words / 4 of them, the bytes [64, 64 + 256 * summedGroups)).
// `image` must hold 64 * words + 34 bytes.
SumAndRemainder SumAndRemainderPortably(std::span<const std::uint8_t> image, std::size_t words,
                                        std::size_t summedGroups);

using SumAndRemainderPath =
    KernelPath<SumAndRemainder(std::span<const std::uint8_t> image, std::size_t words, std::size_t summedGroups)>;

// As WordSumPaths, for the sweep: McuChecksumAndPpmCrc uses the last.
std::span<const SumAndRemainderPath> SumAndRemainderPaths();

// McuChecksumAndPpmCrc through the given sweep, so that tests can hold every
// path against the separate computations.
McuChecksumAndCrc McuChecksumAndPpmCrcVia(const SumAndRemainderPath& path, std::span<const std::uint8_t> image,
                                          std::int32_t mcuChecksumEnd, std::int32_t checkEnd);
}  // namespace detail

// The end of the MCU checksum range for a phone model.
std::int32_t McuChecksumEnd(std::string_view model, std::int32_t mcuEnd);

// The PPM CRC over the sampled words below checkEnd; empty when checkEnd is
// not one of the table's values or lies beyond the image.
std::optional<std::uint32_t> PpmCrc(std::span<const std::uint8_t> image, std::int32_t checkEnd);

// McuChecksum(image, mcuChecksumEnd) and PpmCrc(image, checkEnd), exactly,
// from one sweep over the bytes they share.
McuChecksumAndCrc McuChecksumAndPpmCrc(std::span<const std::uint8_t> image, std::int32_t mcuChecksumEnd,
                                       std::int32_t checkEnd);

// The values of checkEnd for which the PPM CRC is defined.
std::span<const std::int32_t> CrcTableCheckEnds();

}  // namespace kestrix
