#include "CheckValues.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ByteOrder.h"
#include "FlashImage.h"
#include "HexText.h"
#include "PhoneModel.h"
#include "ProcessorFeatures.h"

namespace kestrix {
namespace {

#if defined(KESTRIX_X86_DISPATCH)
using detail::CanRunAvx2;
using detail::CanRunClmul;
#endif

// The PPM CRC is a 32-bit Galois shift register; the phone knows it only for
// these check-block ends, each with its own starting accumulator and state.
struct CrcRow {
  std::int32_t checkEnd;
  std::uint32_t accumulator;
  std::uint32_t state;
};

constexpr std::array<CrcRow, 11> kCrcTable{{
    {0x0F0000, 0x9D78C6A9, 0xA92DE853},
    {0x100000, 0x0774E60A, 0xFCD5713C},
    {0x170000, 0xA77F5A56, 0x076A8BE8},
    {0x1D0000, 0xA0C3D00A, 0x599F9080},
    {0x200000, 0xDFCC13C3, 0x0B61F66E},
    {0x310000, 0x81791745, 0xC1C3B78D},
    {0x330000, 0x46DCD11C, 0x9DB3C59C},
    {0x370000, 0x6858FBE1, 0x4A77B21C},
    {0x380000, 0x1BE2301A, 0x5670696C},
    {0x390000, 0x7C2C39DD, 0x1369CC29},
    {0x3A0000, 0xAC299679, 0xF2688FB6},
}};

constexpr std::array<std::int32_t, 11> kCrcCheckEnds = [] {
  std::array<std::int32_t, 11> ends{};
  for (std::size_t i = 0; i < kCrcTable.size(); ++i) ends[i] = kCrcTable[i].checkEnd;
  return ends;
}();

constexpr std::uint32_t kCrcFeedback = 0x9024BF4A;

// The register's state after one more bit.
constexpr std::uint32_t CrcStep(std::uint32_t state) {
  return (state >> 1) ^ ((state & 1u) != 0 ? kCrcFeedback : 0u);
}

// A table that moves the register a fixed number of steps at once:
// table[j][v] is the state those steps make of v << 8j. The register is
// linear, so the steps from any state are the XOR of its four bytes' entries.
using CrcAdvanceTable = std::array<std::array<std::uint32_t, 256>, 4>;

constexpr std::uint32_t CrcAdvance(const CrcAdvanceTable& table, std::uint32_t state) {
  return table[0][state & 0xFF] ^ table[1][(state >> 8) & 0xFF] ^ table[2][(state >> 16) & 0xFF] ^
         table[3][state >> 24];
}

constexpr CrcAdvanceTable kCrcAdvance32 = [] {
  CrcAdvanceTable table{};
  for (std::size_t j = 0; j < 4; ++j) {
    for (std::uint32_t v = 0; v < 256; ++v) {
      std::uint32_t state = v << (8 * j);
      for (int bit = 0; bit < 32; ++bit) state = CrcStep(state);
      table[j][v] = state;
    }
  }
  return table;
}();

// Twice the steps of `table` (built from it: cheap for the compiler).
constexpr CrcAdvanceTable CrcAdvanceTwice(const CrcAdvanceTable& table) {
  CrcAdvanceTable twice{};
  for (std::size_t j = 0; j < 4; ++j) {
    for (std::uint32_t v = 0; v < 256; ++v) twice[j][v] = CrcAdvance(table, CrcAdvance(table, v << (8 * j)));
  }
  return twice;
}

constexpr CrcAdvanceTable kCrcAdvance128 = CrcAdvanceTwice(CrcAdvanceTwice(kCrcAdvance32));

// Word m of the CRC's sample, from the 64-byte block m + 1: two byte pairs,
// 32 bytes apart, fed in from the top bit.
std::uint32_t SampledWord(const std::uint8_t* image, std::size_t m) {
  const std::size_t b = 64 * (m + 1);
  return (std::uint32_t{image[b]} << 24) | (std::uint32_t{image[b + 1]} << 16) | (std::uint32_t{image[b + 32]} << 8) |
         std::uint32_t{image[b + 33]};
}

}  // namespace

std::uint32_t SectionSum(std::span<const std::uint8_t> image, std::int32_t offset, std::int32_t length) {
  std::uint32_t sum = 0;
  if (offset < 0 || length < 8) return sum;
  const std::int64_t end = std::min<std::int64_t>(std::int64_t{offset} + length, std::ssize(image));
  for (std::int64_t word = std::int64_t{offset} + 4; word + 4 <= end; word += 4) {
    sum += ReadBE32(&image[static_cast<std::size_t>(word)]);
  }
  return sum;
}

namespace detail {

// Eight bytes at a time, in the four 16-bit lanes of a 64-bit word, each
// emptied before 255 more bytes could overflow it: near the speed of memory
// at any optimisation level, instead of a byte swap per word. The sum of
// big-endian words is 256 times the sum of their first bytes plus the sum of
// their second bytes.
std::uint16_t SumBigEndianWordsPortably(const std::uint8_t* words, std::size_t bytes) {
  constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFull;
  constexpr std::size_t kBlock = 8 * 255;
  const auto laneSum = [](std::uint64_t lanes) {
    return (lanes & 0xFFFF) + ((lanes >> 16) & 0xFFFF) + ((lanes >> 32) & 0xFFFF) + (lanes >> 48);
  };
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  std::size_t i = 0;
  while (bytes - i >= 8) {
    const std::size_t blockEnd = i + std::min(kBlock, (bytes - i) / 8 * 8);
    std::uint64_t lowLanes = 0;  // the bytes at even addresses, on a little-endian machine
    std::uint64_t highLanes = 0;
    for (; i < blockEnd; i += 8) {
      std::uint64_t chunk = 0;
      std::memcpy(&chunk, words + i, sizeof chunk);
      lowLanes += chunk & kLanes;
      highLanes += (chunk >> 8) & kLanes;
    }
    if constexpr (std::endian::native == std::endian::little) {
      first += laneSum(lowLanes);
      second += laneSum(highLanes);
    } else {
      first += laneSum(highLanes);
      second += laneSum(lowLanes);
    }
  }
  for (; i < bytes; i += 2) {
    first += words[i];
    second += words[i + 1];
  }
  return static_cast<std::uint16_t>(first * 256 + second);
}

}  // namespace detail

namespace {

#if defined(__SSE2__)
// SSE2 is part of every x86-64 processor, which is little-endian: a 16-bit
// lane loaded from the image holds a word byte-swapped. Only the low 16
// bits of the checksum count, so lanes may wrap freely: one set of lanes
// adds the swapped words (second bytes times 256 plus first bytes), another
// the second bytes alone, and the two give the first bytes' sum. No lane
// ever needs emptying, and the loop is one addition per 16 bytes for each.
std::uint16_t SumBigEndianWordsSse2(const std::uint8_t* words, std::size_t bytes) {
  __m128i swapped0 = _mm_setzero_si128();
  __m128i swapped1 = _mm_setzero_si128();
  __m128i second0 = _mm_setzero_si128();
  __m128i second1 = _mm_setzero_si128();
  std::size_t i = 0;
  for (; bytes - i >= 32; i += 32) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + i + 16));
    swapped0 = _mm_add_epi16(swapped0, a);
    swapped1 = _mm_add_epi16(swapped1, b);
    second0 = _mm_add_epi16(second0, _mm_srli_epi16(a, 8));
    second1 = _mm_add_epi16(second1, _mm_srli_epi16(b, 8));
  }
  alignas(16) std::uint16_t swappedLanes[8];
  alignas(16) std::uint16_t secondLanes[8];
  _mm_store_si128(reinterpret_cast<__m128i*>(swappedLanes), _mm_add_epi16(swapped0, swapped1));
  _mm_store_si128(reinterpret_cast<__m128i*>(secondLanes), _mm_add_epi16(second0, second1));
  std::uint32_t swapped = 0;
  std::uint32_t second = 0;
  for (int lane = 0; lane < 8; ++lane) {
    swapped += swappedLanes[lane];
    second += secondLanes[lane];
  }
  std::uint32_t first = swapped - second * 256;  // modulo 2^16, as everything here
  for (; i < bytes; i += 2) {
    first += words[i];
    second += words[i + 1];
  }
  return static_cast<std::uint16_t>(first * 256 + second);
}
#endif

#if defined(KESTRIX_X86_DISPATCH)
// With AVX2 the lanes are loaded one byte late, at odd addresses: a
// little-endian lane then holds a word's second byte and the next word's
// first byte times 256, which is the big-endian sum with the first bytes
// moved on by one word. So one addition per 32 bytes, straight from memory,
// sums everything but the first word's first byte, which is added, and the
// first byte after the summed words, which is taken off. The loads reach
// that byte, so the loops stop while there is at least one more.
__attribute__((target("avx2"))) std::uint16_t SumBigEndianWordsAvx2(const std::uint8_t* words, std::size_t bytes) {
  if (bytes == 0) return 0;  // not even a first byte to look at
  __m256i sum0 = _mm256_setzero_si256();
  __m256i sum1 = _mm256_setzero_si256();
  __m256i sum2 = _mm256_setzero_si256();
  __m256i sum3 = _mm256_setzero_si256();
  std::size_t i = 0;
  for (; bytes - i > 128; i += 128) {
    sum0 = _mm256_add_epi16(sum0, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words + i + 1)));
    sum1 = _mm256_add_epi16(sum1, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words + i + 32 + 1)));
    sum2 = _mm256_add_epi16(sum2, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words + i + 64 + 1)));
    sum3 = _mm256_add_epi16(sum3, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words + i + 96 + 1)));
  }
  for (; bytes - i > 32; i += 32) {
    sum0 = _mm256_add_epi16(sum0, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words + i + 1)));
  }
  alignas(32) std::uint16_t lanes[16];
  _mm256_store_si256(reinterpret_cast<__m256i*>(lanes),
                     _mm256_add_epi16(_mm256_add_epi16(sum0, sum1), _mm256_add_epi16(sum2, sum3)));
  std::uint32_t sum = 0;  // modulo 2^16
  for (const std::uint16_t lane : lanes) sum += lane;
  sum += (std::uint32_t{words[0]} - std::uint32_t{words[i]}) * 256;  // nothing when no lane was loaded
  for (; i < bytes; i += 2) sum += std::uint32_t{words[i]} * 256 + words[i + 1];
  return static_cast<std::uint16_t>(sum);
}
#endif

std::vector<detail::WordSumPath> FindWordSumPaths() {
  std::vector<detail::WordSumPath> paths{{"portable", &detail::SumBigEndianWordsPortably}};
#if defined(__SSE2__)
  paths.push_back({"SSE2", &SumBigEndianWordsSse2});
#endif
#if defined(KESTRIX_X86_DISPATCH)
  if (CanRunAvx2()) paths.push_back({"AVX2", &SumBigEndianWordsAvx2});
#endif
  return paths;
}

}  // namespace

std::span<const detail::WordSumPath> detail::WordSumPaths() {
  static const std::vector<WordSumPath> paths = FindWordSumPaths();
  return paths;
}

std::uint16_t McuChecksum(std::span<const std::uint8_t> image, std::int32_t end) {
  const std::int64_t limit = std::min<std::int64_t>(end, std::ssize(image));
  if (limit < std::int64_t{kMcuChecksumStart} + 2) return 0;
  const auto bytes = static_cast<std::size_t>(limit - kMcuChecksumStart) / 2 * 2;
  static auto* const sum = detail::WordSumPaths().back().compute;
  return sum(image.data() + kMcuChecksumStart, bytes);
}

std::int32_t McuChecksumEnd(std::string_view model, std::int32_t mcuEnd) {
  return PhoneModelFacts(model).mcuChecksumEnd.value_or(mcuEnd);
}

std::uint32_t detail::SampledRemainderPortably(std::span<const std::uint8_t> image, std::size_t words) {
  return SumAndRemainderPortably(image, words, 0).remainder;
}

detail::SumAndRemainder detail::SumAndRemainderPortably(std::span<const std::uint8_t> image, std::size_t words,
                                                        std::size_t summedGroups) {
  // Horner's rule from the last word, with table look-ups of many steps each.
  // The words go round-robin to four partial remainders (word m to remainder
  // m % 4, 128 steps per word of it), so that four look-ups are under way at
  // once; Horner's rule then joins the four. A group of four words comes
  // from 256 bytes, summed while they are at hand.
  std::array<std::uint32_t, 4> partial{};
  std::uint16_t sum = 0;
  std::size_t m = words;
  while (m % 4 != 0) {  // the last words start their partial remainders
    --m;
    partial[m % 4] = SampledWord(image.data(), m);
  }
  while (m > 0) {
    m -= 4;
    for (std::size_t r = 0; r < 4; ++r) {
      partial[r] = CrcAdvance(kCrcAdvance128, partial[r]) ^ SampledWord(image.data(), m + r);
    }
    if (m / 4 < summedGroups)
      sum = static_cast<std::uint16_t>(sum + SumBigEndianWordsPortably(&image[64 + 64 * m], 256));
  }
  const std::uint32_t remainder =
      partial[0] ^
      CrcAdvance(kCrcAdvance32,
                 partial[1] ^ CrcAdvance(kCrcAdvance32, partial[2] ^ CrcAdvance(kCrcAdvance32, partial[3])));
  return {sum, remainder};
}

namespace {

#if defined(KESTRIX_X86_DISPATCH)
// The state the register reaches from the polynomial 1 (its top bit alone)
// in n steps: x^n modulo the register's polynomial.
constexpr std::uint32_t CrcPowerOfX(int n) {
  std::uint32_t state = 0x80000000u;
  for (int step = 0; step < n; ++step) state = CrcStep(state);
  return state;
}

// x^191 and x^127 as 64-bit halves in the bit order below: a half holds
// x^(63 - i) in bit i, so a state, at most x^31, is its upper 32 bits.
constexpr std::uint64_t kHighHalfFold = std::uint64_t{CrcPowerOfX(191)} << 32;
constexpr std::uint64_t kLowHalfFold = std::uint64_t{CrcPowerOfX(127)} << 32;

// Horner's rule four words at a time, by carry-less multiplication. A state
// holds the coefficient of x^(31 - i) in bit i, so the 128-bit register here
// holds that of x^(127 - i): four words, the latest in the lowest lane, the
// earliest in the highest. Moving it on by four words (times x^128) splits
// it into a high half H times x^64 and a low half L, and multiplies H by
// x^192 and L by x^128, each power taken modulo the register's polynomial:
// the products have at most 96 bits, so the next four words are simply added. In this order of bits a product of two
// 64-bit halves comes out one place short (bit i of the result holds
// x^(126 - i)), so the constants are x^191 and x^127, one power less. The
// lanes left at the end are joined by table look-ups.
//
// The steps are inlined into each kernel that folds, so that a kernel
// summing words with other instructions around them runs one loop.
#define KESTRIX_CLMUL_STEP __attribute__((target("pclmul,ssse3"), always_inline)) inline

// The last group, short of words when `words` is not a multiple of four,
// taken as if the missing ones were 0; nothing when it is.
KESTRIX_CLMUL_STEP __m128i ClmulLastGroup(const std::uint8_t* bytes, std::size_t words) {
  if (words % 4 == 0) return _mm_setzero_si128();
  std::array<std::uint32_t, 4> lanes{};
  const std::size_t first = words / 4 * 4;
  for (std::size_t m = first; m < words; ++m) lanes[first + 3 - m] = SampledWord(bytes, m);
  return _mm_setr_epi32(static_cast<int>(lanes[0]), static_cast<int>(lanes[1]), static_cast<int>(lanes[2]),
                        static_cast<int>(lanes[3]));
}

// The remainder moved on by four words, and words 4g + 3 .. 4g of `group`
// g (from blocks 4g + 4 .. 4g + 1) added.
KESTRIX_CLMUL_STEP __m128i ClmulFoldGroup(__m128i remainder, const std::uint8_t* bytes, std::size_t group) {
  const __m128i powers = _mm_set_epi64x(static_cast<long long>(kLowHalfFold), static_cast<long long>(kHighHalfFold));
  // The byte pairs go in as loaded; each 32-bit lane is then put in the
  // order of a word's bits.
  const __m128i wordOrder = _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
  const auto pair = [bytes](std::size_t at) {
    std::uint16_t value = 0;
    std::memcpy(&value, bytes + at, sizeof value);
    return static_cast<short>(value);
  };
  const std::size_t at = 256 * group;
  __m128i next = _mm_cvtsi32_si128(static_cast<int>(static_cast<std::uint16_t>(pair(at + 256))));
  next = _mm_insert_epi16(next, pair(at + 288), 1);
  next = _mm_insert_epi16(next, pair(at + 192), 2);
  next = _mm_insert_epi16(next, pair(at + 224), 3);
  next = _mm_insert_epi16(next, pair(at + 128), 4);
  next = _mm_insert_epi16(next, pair(at + 160), 5);
  next = _mm_insert_epi16(next, pair(at + 64), 6);
  next = _mm_insert_epi16(next, pair(at + 96), 7);
  next = _mm_shuffle_epi8(next, wordOrder);
  return _mm_xor_si128(
      _mm_xor_si128(_mm_clmulepi64_si128(remainder, powers, 0x00), _mm_clmulepi64_si128(remainder, powers, 0x11)),
      next);
}

// The four lanes joined into one state.
KESTRIX_CLMUL_STEP std::uint32_t ClmulJoinLanes(__m128i remainder) {
  std::array<std::uint32_t, 4> lanes{};
  _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes.data()), remainder);
  std::uint32_t state = lanes[0];
  for (std::size_t lane = 1; lane < 4; ++lane) state = CrcAdvance(kCrcAdvance32, state) ^ lanes[lane];
  return state;
}

__attribute__((target("pclmul,ssse3"))) std::uint32_t SampledRemainderClmul(std::span<const std::uint8_t> image,
                                                                            std::size_t words) {
  const std::uint8_t* bytes = image.data();
  __m128i remainder = ClmulLastGroup(bytes, words);
  for (std::size_t group = words / 4; group > 0;) {
    --group;
    remainder = ClmulFoldGroup(remainder, bytes, group);
  }
  return ClmulJoinLanes(remainder);
}

// The sweeps sum the words of a group the way SumBigEndianWordsAvx2 does,
// but with the lanes loaded one byte early, at odd addresses, not late: the
// loads then never reach past the group, whose last byte may be the image's
// last. A lane holds a word's first byte times 256 and the previous word's
// second byte, so the lanes sum every word but with the second bytes moved
// back by one word: the byte before the summed words (offset 63) is in, the
// last summed byte is out. `lanes` is the sum of the lanes, modulo 2^16.
std::uint16_t SumFromEarlyLanes(std::uint32_t lanes, const std::uint8_t* bytes, std::size_t summedGroups) {
  if (summedGroups == 0) return 0;
  return static_cast<std::uint16_t>(lanes - bytes[63] + bytes[64 + 256 * summedGroups - 1]);
}

// The groups above the summed ones are folded alone, from the last down;
// then each summed group's 256 bytes are added to the lanes as its four
// words are folded in.
__attribute__((target("pclmul,ssse3"))) detail::SumAndRemainder SumAndRemainderSse2Clmul(
    std::span<const std::uint8_t> image, std::size_t words, std::size_t summedGroups) {
  const std::uint8_t* bytes = image.data();
  __m128i remainder = ClmulLastGroup(bytes, words);
  std::size_t group = words / 4;
  for (; group > summedGroups; --group) remainder = ClmulFoldGroup(remainder, bytes, group - 1);
  __m128i sum0 = _mm_setzero_si128();
  __m128i sum1 = _mm_setzero_si128();
  __m128i sum2 = _mm_setzero_si128();
  __m128i sum3 = _mm_setzero_si128();
  for (; group > 0; --group) {
    const std::uint8_t* early = bytes + 64 + 256 * (group - 1) - 1;
    for (std::size_t at = 0; at < 256; at += 64) {
      sum0 = _mm_add_epi16(sum0, _mm_loadu_si128(reinterpret_cast<const __m128i*>(early + at)));
      sum1 = _mm_add_epi16(sum1, _mm_loadu_si128(reinterpret_cast<const __m128i*>(early + at + 16)));
      sum2 = _mm_add_epi16(sum2, _mm_loadu_si128(reinterpret_cast<const __m128i*>(early + at + 32)));
      sum3 = _mm_add_epi16(sum3, _mm_loadu_si128(reinterpret_cast<const __m128i*>(early + at + 48)));
    }
    remainder = ClmulFoldGroup(remainder, bytes, group - 1);
  }
  alignas(16) std::uint16_t lanes[8];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes),
                  _mm_add_epi16(_mm_add_epi16(sum0, sum1), _mm_add_epi16(sum2, sum3)));
  std::uint32_t lanesSum = 0;
  for (const std::uint16_t lane : lanes) lanesSum += lane;
  return {SumFromEarlyLanes(lanesSum, bytes, summedGroups), ClmulJoinLanes(remainder)};
}

__attribute__((target("avx2,pclmul"))) detail::SumAndRemainder SumAndRemainderAvx2Clmul(
    std::span<const std::uint8_t> image, std::size_t words, std::size_t summedGroups) {
  const std::uint8_t* bytes = image.data();
  __m128i remainder = ClmulLastGroup(bytes, words);
  std::size_t group = words / 4;
  for (; group > summedGroups; --group) remainder = ClmulFoldGroup(remainder, bytes, group - 1);
  __m256i sum0 = _mm256_setzero_si256();
  __m256i sum1 = _mm256_setzero_si256();
  __m256i sum2 = _mm256_setzero_si256();
  __m256i sum3 = _mm256_setzero_si256();
  for (; group > 0; --group) {
    const std::uint8_t* early = bytes + 64 + 256 * (group - 1) - 1;
    for (std::size_t at = 0; at < 256; at += 128) {
      sum0 = _mm256_add_epi16(sum0, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(early + at)));
      sum1 = _mm256_add_epi16(sum1, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(early + at + 32)));
      sum2 = _mm256_add_epi16(sum2, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(early + at + 64)));
      sum3 = _mm256_add_epi16(sum3, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(early + at + 96)));
    }
    remainder = ClmulFoldGroup(remainder, bytes, group - 1);
  }
  alignas(32) std::uint16_t lanes[16];
  _mm256_store_si256(reinterpret_cast<__m256i*>(lanes),
                     _mm256_add_epi16(_mm256_add_epi16(sum0, sum1), _mm256_add_epi16(sum2, sum3)));
  std::uint32_t lanesSum = 0;
  for (const std::uint16_t lane : lanes) lanesSum += lane;
  return {SumFromEarlyLanes(lanesSum, bytes, summedGroups), ClmulJoinLanes(remainder)};
}
#undef KESTRIX_CLMUL_STEP
#endif

std::vector<detail::SampledRemainderPath> FindSampledRemainderPaths() {
  std::vector<detail::SampledRemainderPath> paths{{"portable", &detail::SampledRemainderPortably}};
#if defined(KESTRIX_X86_DISPATCH)
  if (CanRunClmul()) {
    paths.push_back({"PCLMULQDQ", &SampledRemainderClmul});
  }
#endif
  return paths;
}

std::vector<detail::SumAndRemainderPath> FindSumAndRemainderPaths() {
  std::vector<detail::SumAndRemainderPath> paths{{"portable", &detail::SumAndRemainderPortably}};
#if defined(KESTRIX_X86_DISPATCH)
  if (CanRunClmul()) {
    paths.push_back({"SSE2 and PCLMULQDQ", &SumAndRemainderSse2Clmul});
    if (CanRunAvx2()) paths.push_back({"AVX2 and PCLMULQDQ", &SumAndRemainderAvx2Clmul});
  }
#endif
  return paths;
}

}  // namespace

std::span<const detail::SumAndRemainderPath> detail::SumAndRemainderPaths() {
  static const std::vector<SumAndRemainderPath> paths = FindSumAndRemainderPaths();
  return paths;
}

std::span<const detail::SampledRemainderPath> detail::SampledRemainderPaths() {
  static const std::vector<SampledRemainderPath> paths = FindSampledRemainderPaths();
  return paths;
}

namespace {

// The table's row for checkEnd, or nothing when the CRC is not defined there
// or the check block would lie beyond the image.
const CrcRow* CrcRowFor(std::span<const std::uint8_t> image, std::int32_t checkEnd) {
  const auto row = std::find_if(kCrcTable.begin(), kCrcTable.end(),
                                [&](const CrcRow& r) { return r.checkEnd == checkEnd; });
  if (row == kCrcTable.end() || checkEnd > std::ssize(image)) return nullptr;
  return &*row;
}

// The phone's definition: from every 64-byte block from offset 64 on, a
// word of two byte pairs, fed in from its top bit; each bit steps the state,
// and a set bit first adds the state to the accumulator. The table's ends
// are multiples of 64, so the last block sampled ends 31 bytes before
// checkEnd and the check block is never part of its own CRC.
//
// Fed like that, a 4 MiB image takes two million dependent steps. But the
// register is linear: bit n of the stream adds CrcStep^n(state) to the
// accumulator, so the stream acts as a polynomial P over GF(2) in CrcStep
// applied to the starting state, and only P's remainder by the register's
// own polynomial matters: 32 coefficients, found by Horner's rule from the
// last word, in the order the register takes its bits. Fed to the register
// as one word, the remainder gives the same CRC as the whole stream.
constexpr std::size_t SampledWordCount(std::int32_t checkEnd) { return static_cast<std::size_t>(checkEnd - 1) / 64; }

std::uint32_t CrcFromRemainder(const CrcRow& row, std::uint32_t remainder) {
  std::uint32_t accumulator = row.accumulator;
  std::uint32_t state = row.state;
  for (int bit = 31; bit >= 0; --bit) {
    if ((remainder >> bit) & 1u) accumulator ^= state;
    state = CrcStep(state);
  }
  return accumulator;
}

// Whether the CRC ending at checkEnd samples the byte at offset.
constexpr bool SampledByCrc(std::int32_t offset, std::int32_t checkEnd) {
  const std::int32_t block = offset / 64;
  const std::int32_t inBlock = offset % 64;
  return block >= 1 && static_cast<std::size_t>(block - 1) < SampledWordCount(checkEnd) &&
         (inBlock == 0 || inBlock == 1 || inBlock == 32 || inBlock == 33);
}

// WriteCheckValues computes the CRC in the same sweep as the MCU checksum,
// before that checksum is written at offset 34 and, as a copy, at the start
// of the check block. The CRC of the bytes before those writes is the CRC
// of the bytes after them only because the CRC samples neither place, for
// any end in the table.
static_assert(std::all_of(kCrcTable.begin(), kCrcTable.end(), [](const CrcRow& row) {
  const std::int32_t copyAt = row.checkEnd - kCheckBlockSize;
  return !SampledByCrc(kMcuChecksumOffset, row.checkEnd) && !SampledByCrc(kMcuChecksumOffset + 1, row.checkEnd) &&
         !SampledByCrc(copyAt, row.checkEnd) && !SampledByCrc(copyAt + 1, row.checkEnd);
}));

}  // namespace

std::optional<std::uint32_t> PpmCrc(std::span<const std::uint8_t> image, std::int32_t checkEnd) {
  const CrcRow* row = CrcRowFor(image, checkEnd);
  if (row == nullptr) return std::nullopt;
  static auto* const remainderOf = detail::SampledRemainderPaths().back().compute;
  return CrcFromRemainder(*row, remainderOf(image, SampledWordCount(checkEnd)));
}

McuChecksumAndCrc detail::McuChecksumAndPpmCrcVia(const SumAndRemainderPath& path, std::span<const std::uint8_t> image,
                                                  std::int32_t mcuChecksumEnd, std::int32_t checkEnd) {
  const CrcRow* row = CrcRowFor(image, checkEnd);
  if (row == nullptr) return {McuChecksum(image, mcuChecksumEnd), std::nullopt};

  // The checksum's words [kMcuChecksumStart, sumEnd), as McuChecksum takes them.
  const std::int64_t limit = std::min<std::int64_t>(mcuChecksumEnd, std::ssize(image));
  const std::int64_t sumEnd = limit < std::int64_t{kMcuChecksumStart} + 2
                                  ? kMcuChecksumStart
                                  : kMcuChecksumStart + (limit - kMcuChecksumStart) / 2 * 2;
  // The sweep sums the groups of four sampled blocks that lie wholly below
  // sumEnd; the words before the first group and after the last summed one
  // are summed alone, by the fastest sum there is.
  const std::size_t words = SampledWordCount(checkEnd);
  const std::size_t summedGroups = sumEnd < 64 ? 0 : std::min(words / 4, static_cast<std::size_t>(sumEnd - 64) / 256);
  const SumAndRemainder swept = path.compute(image, words, summedGroups);
  static auto* const sumOf = WordSumPaths().back().compute;
  const auto sumAlone = [&](std::int64_t from, std::int64_t to) {
    return from < to ? sumOf(image.data() + from, static_cast<std::size_t>(to - from)) : std::uint16_t{0};
  };
  const std::int64_t sweptEnd = 64 + 256 * static_cast<std::int64_t>(summedGroups);
  const auto checksum = static_cast<std::uint16_t>(
      swept.sum + sumAlone(kMcuChecksumStart, std::min<std::int64_t>(sumEnd, 64)) + sumAlone(sweptEnd, sumEnd));
  return {checksum, CrcFromRemainder(*row, swept.remainder)};
}

McuChecksumAndCrc McuChecksumAndPpmCrc(std::span<const std::uint8_t> image, std::int32_t mcuChecksumEnd,
                                       std::int32_t checkEnd) {
  static const detail::SumAndRemainderPath& sweep = detail::SumAndRemainderPaths().back();
  return detail::McuChecksumAndPpmCrcVia(sweep, image, mcuChecksumEnd, checkEnd);
}

std::span<const std::int32_t> CrcTableCheckEnds() { return kCrcCheckEnds; }

StoredCheckValues FlashImage::ReadStoredCheckValues() const {
  StoredCheckValues stored;
  const auto bytes = data();
  if (ppmOffset != -1) {
    for (int k = 0; k < kSummedSectionCount; ++k) {
      stored.sectionSums[static_cast<std::size_t>(k)] = ReadBE32(&bytes[static_cast<std::size_t>(sectionOffset[static_cast<std::size_t>(k)])]);
    }
  }
  if (mcuTextOffset != -1 && Contains(kMcuChecksumOffset, 2)) {
    stored.mcuChecksum = ReadBE16(&bytes[kMcuChecksumOffset]);
  }
  if (mcuTextOffset != -1 && ppmOffset != -1) {
    const auto block = static_cast<std::size_t>(checkEnd - kCheckBlockSize);
    stored.mcuChecksumCopy = ReadBE16(&bytes[block]);
    stored.crc = ReadBE32(&bytes[block + 2]);
  }
  return stored;
}

ComputedCheckValues FlashImage::ComputeCheckValues() const {
  ComputedCheckValues computed;
  const auto bytes = data();
  if (ppmOffset != -1) {
    for (std::size_t k = 0; k < kSummedSectionCount; ++k) {
      computed.sectionSums[k] = SectionSum(bytes, sectionOffset[k], sectionLength[k]);
    }
  }
  if (mcuTextOffset != -1) {
    const std::int32_t end = McuChecksumEnd(Model(), mcuEnd);
    if (ppmOffset != -1) {
      const McuChecksumAndCrc both = McuChecksumAndPpmCrc(bytes, end, checkEnd);
      computed.mcuChecksum = both.mcuChecksum;
      computed.crc = both.crc;
    } else {
      computed.mcuChecksum = McuChecksum(bytes, end);
    }
  }
  return computed;
}

std::vector<CheckComparison> CompareCheckValues(const FlashImage& image) {
  const StoredCheckValues stored = image.ReadStoredCheckValues();
  const ComputedCheckValues computed = image.ComputeCheckValues();
  std::vector<CheckComparison> comparisons;

  if (image.ppmOffset != -1) {
    for (std::size_t k = 0; k < stored.sectionSums.size(); ++k) {
      comparisons.push_back({CheckValueKind::SectionSum, "section " + std::to_string(k) + " sum", stored.sectionSums[k],
                             computed.sectionSums[k], {}, 8});
    }
  }
  // The copy in the check block repeats the checksum at offset 34, so both
  // are held against the one computed checksum.
  if (stored.mcuChecksum && computed.mcuChecksum) {
    comparisons.push_back({CheckValueKind::McuChecksum, "MCU checksum", *stored.mcuChecksum, *computed.mcuChecksum, {}, 4});
  }
  if (stored.mcuChecksumCopy && computed.mcuChecksum) {
    comparisons.push_back(
        {CheckValueKind::McuChecksumCopy, "MCU checksum copy", *stored.mcuChecksumCopy, *computed.mcuChecksum, {}, 4});
  }
  if (stored.crc) {
    CheckComparison crc{CheckValueKind::PpmCrc, "PPM CRC", *stored.crc, computed.crc, {}, 8};
    if (!crc.Computable()) {
      crc.whyNotComputed = "the check block ends at 0x" + FormatOffset(image.checkEnd) + ", which is not in the CRC table";
    }
    comparisons.push_back(std::move(crc));
  }
  return comparisons;
}

CheckValueReport FlashImage::WriteCheckValues() {
  // Order matters: the MCU checksum covers the signature (and, for the
  // fixed-range models, possibly section sums), and the CRC covers all of them.
  CheckValueReport report;
  const std::string model = Model();
  const auto bytes = data();

  if (ppmOffset != -1) {
    for (std::size_t k = 0; k < kSummedSectionCount; ++k) {
      WriteBE32(&bytes[static_cast<std::size_t>(sectionOffset[k])], SectionSum(bytes, sectionOffset[k], sectionLength[k]));
    }
    report.sectionSumsWritten = true;
  }

  if (mcuTextOffset == -1) return report;

  // The signature goes only where it stays inside the MCU area, so it can
  // never overwrite the PPM or run past the image.
  const auto signatureLength = static_cast<std::int32_t>(kEditSignature.size());
  if (signatureOffset >= 0 && std::int64_t{signatureOffset} + signatureLength <= mcuEnd &&
      Contains(signatureOffset, signatureLength)) {
    std::copy(kEditSignature.begin(), kEditSignature.end(), bytes.begin() + signatureOffset);
    report.signatureWritten = true;
  }

  // Both from one sweep, before either is written: the CRC samples neither
  // place the checksum goes (see the static_assert beside SampledByCrc).
  const McuChecksumAndCrc values = ppmOffset != -1
                                       ? McuChecksumAndPpmCrc(bytes, McuChecksumEnd(model, mcuEnd), checkEnd)
                                       : McuChecksumAndCrc{McuChecksum(bytes, McuChecksumEnd(model, mcuEnd)), {}};
  if (Contains(kMcuChecksumOffset, 2)) {
    WriteBE16(&bytes[kMcuChecksumOffset], values.mcuChecksum);
    if (ppmOffset != -1) WriteBE16(&bytes[static_cast<std::size_t>(checkEnd - kCheckBlockSize)], values.mcuChecksum);
    report.mcuChecksumWritten = true;
  }

  if (ppmOffset == -1) return report;
  if (const auto crc = values.crc) {
    WriteBE32(&bytes[static_cast<std::size_t>(checkEnd - 4)], *crc);
    report.crcWritten = true;
  } else {
    report.crcUnknown = true;
  }
  return report;
}

}  // namespace kestrix
