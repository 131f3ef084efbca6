#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TinyImage.h"
#include "core/CheckValues.h"
#include "core/FlashFile.h"
#include "core/HexText.h"

namespace kestrix {
namespace {

using testing::Bytes;
using testing::MakeLocatedTinyImage;
using testing::MakeTinyImage;
using testing::TinyImageSpec;

void ExpectVerifies(const FlashImage& image) {
  const StoredCheckValues stored = image.ReadStoredCheckValues();
  const ComputedCheckValues computed = image.ComputeCheckValues();
  EXPECT_EQ(stored.sectionSums, computed.sectionSums);
  EXPECT_EQ(stored.mcuChecksum, computed.mcuChecksum);
  EXPECT_EQ(stored.mcuChecksumCopy, computed.mcuChecksum);
  EXPECT_EQ(stored.crc, computed.crc);
}

TEST(SectionSum, CoversTheLengthFieldAndWholeWordsOnly) {
  std::vector<std::uint8_t> bytes(32, 0);
  struct Case { std::uint32_t length; std::uint32_t sum; };
  // Words: length at +4, 0x01020304 at +8, 0x10000000 at +12.
  WriteBE32(&bytes[8], 0x01020304);
  WriteBE32(&bytes[12], 0x10000000);
  for (const Case& c : {Case{8, 8}, Case{12, 12 + 0x01020304}, Case{14, 14 + 0x01020304},
                        Case{16, 16 + 0x01020304 + 0x10000000}, Case{7, 0}, Case{4, 0}, Case{0, 0}}) {
    WriteBE32(&bytes[4], c.length);
    EXPECT_EQ(SectionSum(bytes, 0, static_cast<std::int32_t>(c.length)), c.sum) << c.length;
  }
  // Wraps in 32 bits, and never reads past the buffer.
  std::vector<std::uint8_t> big(16, 0xFF);
  EXPECT_EQ(SectionSum(big, 0, 16), 0xFFFFFFFDu);
  EXPECT_EQ(SectionSum(big, 8, 100), 0xFFFFFFFFu);
}

TEST(McuChecksum, SumsWholeWordsFromOffset36AndWraps) {
  std::vector<std::uint8_t> bytes(41, 0);
  WriteBE16(&bytes[34], 0xAAAA);  // where the checksum itself lives: not summed
  WriteBE16(&bytes[36], 0xFFFF);
  WriteBE16(&bytes[38], 0x0003);
  bytes[40] = 0x55;  // half a word
  EXPECT_EQ(McuChecksum(bytes, 41), 0x0002);
  EXPECT_EQ(McuChecksum(bytes, 39), 0xFFFF);  // odd end: the last word ends before it
  EXPECT_EQ(McuChecksum(bytes, 1000), 0x0002);  // words beyond the buffer are not summed
  EXPECT_EQ(McuChecksum(bytes, 0), 0);
}

// The sum runs many bytes a step, in vector code where the processor has it
// and in portable code elsewhere; each, for every end, every alignment of
// the image's first byte, a long erased stretch (the lanes that fill up
// fastest) and an all-erased image, give what adding word after word gives.
TEST(McuChecksum, EqualsAWordByWordSumForEveryEndAndAlignment) {
  std::vector<std::uint8_t> bytes(80000);
  std::uint32_t seed = 12345;
  for (auto& b : bytes) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(seed >> 16);
  }
  std::fill(bytes.begin() + 3000, bytes.end(), std::uint8_t{0xFF});
  const std::vector<std::uint8_t> erased(70000, 0xFF);
  const auto wordByWord = [](std::span<const std::uint8_t> image, std::int64_t end) {
    std::uint16_t sum = 0;
    for (std::int64_t w = kMcuChecksumStart; w + 2 <= std::min<std::int64_t>(end, std::ssize(image)); w += 2) {
      sum = static_cast<std::uint16_t>(sum + (image[static_cast<std::size_t>(w)] << 8) + image[static_cast<std::size_t>(w) + 1]);
    }
    return sum;
  };
  // Each way of summing this machine can run (the portable code, SSE2, AVX2),
  // not only the one McuChecksum chose.
  for (const detail::WordSumPath& path : detail::WordSumPaths()) {
    const auto viaPath = [&](std::span<const std::uint8_t> image, std::int64_t end) {
      const std::int64_t limit = std::min<std::int64_t>(end, std::ssize(image));
      if (limit < kMcuChecksumStart + 2) return std::uint16_t{0};
      const auto summed = static_cast<std::size_t>(limit - kMcuChecksumStart) / 2 * 2;
      return path.compute(image.data() + kMcuChecksumStart, summed);
    };
    for (const std::size_t shift : std::initializer_list<std::size_t>{0, 1, 2, 3, 7, 8, 13, 15, 16, 31, 32}) {
      const auto image = std::span<const std::uint8_t>(bytes).subspan(shift);
      for (const std::int32_t end :
           {37,  38,  44,  45,  46,   52,   67,   68,   69,   70,   71,    72,    100,   101,
            164, 165, 166, 167, 2077, 2076, 4116, 4117, 5999, 6000, 79984, 79999, 80000, 90000}) {
        EXPECT_EQ(viaPath(image, end), wordByWord(image, end)) << path.name << ", shift " << shift << ", end " << end;
        EXPECT_EQ(McuChecksum(image, end), wordByWord(image, end)) << "shift " << shift << ", end " << end;
      }
    }
    for (const std::int32_t end : {68, 69000, 69999, 70000}) {
      EXPECT_EQ(viaPath(erased, end), wordByWord(erased, end)) << path.name << ", erased, end " << end;
      EXPECT_EQ(McuChecksum(erased, end), wordByWord(erased, end)) << "erased, end " << end;
    }
  }
}

TEST(McuChecksum, FixedRangeModels) {
  EXPECT_EQ(McuChecksumEnd("6210", 0x100), 0x130102);
  EXPECT_EQ(McuChecksumEnd("6250", 0x300000), 0x41ABA);
  EXPECT_EQ(McuChecksumEnd("3310", 0x1234), 0x1234);
  EXPECT_EQ(McuChecksumEnd("", 0x1234), 0x1234);
}

TEST(PpmCrc, GoldenValues) {
  // Computed by a separate, line-by-line Python transcription of the shift register.
  std::vector<std::uint8_t> pattern(0x100000);
  for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<std::uint8_t>(i * 7 + 3);
  EXPECT_EQ(PpmCrc(pattern, 0x100000), 0x58BE3CC2u);
  EXPECT_EQ(PpmCrc(std::vector<std::uint8_t>(0x0F0000, 0xFF), 0x0F0000), 0x3AF2D7ADu);
  // No set bit sampled: the accumulator keeps its initial value.
  EXPECT_EQ(PpmCrc(std::vector<std::uint8_t>(0x0F0000, 0), 0x0F0000), 0x9D78C6A9u);
}

TEST(PpmCrc, EveryRowOfTheTable) {
  // A pseudo-random image, the same in both programs; the expected values come
  // from the Python transcription of the shift register, bit by bit.
  std::vector<std::uint8_t> image(0x3A0000);
  for (std::size_t i = 0; i < image.size(); ++i) {
    image[i] = static_cast<std::uint8_t>((static_cast<std::uint32_t>(i) * 2654435761u) >> 13);
  }
  const std::pair<std::int32_t, std::uint32_t> expected[] = {
      {0x0F0000, 0x0BC5E824}, {0x100000, 0xF44A182F}, {0x170000, 0xFD7B9DAF}, {0x1D0000, 0xB35DD5B0},
      {0x200000, 0xC9826690}, {0x310000, 0x9CF22C8D}, {0x330000, 0x465437B7}, {0x370000, 0x559A32DB},
      {0x380000, 0xC681E0EB}, {0x390000, 0x7A2AB4C8}, {0x3A0000, 0xF7ECBD19}};
  for (const auto& [checkEnd, crc] : expected) EXPECT_EQ(PpmCrc(image, checkEnd), crc) << std::hex << checkEnd;
}

// The CRC's remainder comes from carry-less multiplication where the
// processor has it: every path this machine can run, held against the
// portable table look-ups, for each number of words left over from the
// groups of four and for every check-block end of the table, over random
// bytes and over erased ones.
TEST(PpmCrc, EveryPathGivesThePortableRemainder) {
  std::vector<std::uint8_t> random(0x3A0000);
  std::uint32_t seed = 2463534242u;
  for (auto& b : random) {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    b = static_cast<std::uint8_t>(seed >> 7);
  }
  const std::vector<std::uint8_t> erased(0x3A0000, 0xFF);
  std::vector<std::size_t> wordCounts;
  for (std::size_t words = 0; words <= 13; ++words) wordCounts.push_back(words);
  for (const std::int32_t checkEnd : CrcTableCheckEnds())
    wordCounts.push_back(static_cast<std::size_t>(checkEnd - 1) / 64);
  for (const detail::SampledRemainderPath& path : detail::SampledRemainderPaths()) {
    for (const std::size_t words : wordCounts) {
      EXPECT_EQ(path.compute(random, words), detail::SampledRemainderPortably(random, words))
          << path.name << ", random, " << words << " words";
      EXPECT_EQ(path.compute(erased, words), detail::SampledRemainderPortably(erased, words))
          << path.name << ", erased, " << words << " words";
    }
    // One set bit at a time, in each of the four bytes of the first, a middle
    // and the last word: a bit placed at the wrong power shows here first.
    std::vector<std::uint8_t> single(64 * 9 + 34, 0);
    for (const std::size_t at : {64u, 65u, 96u, 97u, 64u * 5, 64u * 5 + 33, 64u * 9, 64u * 9 + 33}) {
      for (int bit = 0; bit < 8; ++bit) {
        single[at] = static_cast<std::uint8_t>(1u << bit);
        EXPECT_EQ(path.compute(single, 9), detail::SampledRemainderPortably(single, 9))
            << path.name << ", byte " << at << ", bit " << bit;
        single[at] = 0;
      }
    }
  }
}

std::vector<std::uint8_t> RandomBytes(std::size_t size, std::uint32_t seed) {
  std::vector<std::uint8_t> bytes(size);
  for (auto& b : bytes) {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    b = static_cast<std::uint8_t>(seed >> 7);
  }
  return bytes;
}

// The sweep that sums groups of sampled blocks while it folds their words:
// every path, for each number of words left over from the groups of four and
// every number of summed groups up to all of them, over random bytes (where
// a byte summed once too often or too few shows) and erased ones, at an odd
// address too (the vector loads are unaligned and start a byte early).
TEST(McuChecksumAndPpmCrc, EverySweepPathGivesThePortableSumAndRemainder) {
  const std::vector<std::uint8_t> random = RandomBytes(64 * 203 + 35, 88172645u);
  const std::vector<std::uint8_t> erased(64 * 203 + 35, 0xFF);
  for (const detail::SumAndRemainderPath& path : detail::SumAndRemainderPaths()) {
    for (const std::size_t shift : {0u, 1u}) {
      for (const auto* bytes : {&random, &erased}) {
        const auto image = std::span<const std::uint8_t>(*bytes).subspan(shift);
        for (const std::size_t words : {0u, 1u, 3u, 4u, 5u, 7u, 8u, 9u, 12u, 13u, 200u, 201u, 203u}) {
          for (std::size_t summedGroups = 0; summedGroups <= words / 4; ++summedGroups) {
            const detail::SumAndRemainder swept = path.compute(image, words, summedGroups);
            EXPECT_EQ(swept.sum, detail::SumBigEndianWordsPortably(image.data() + 64, 256 * summedGroups))
                << path.name << ", shift " << shift << ", " << words << " words, " << summedGroups << " groups";
            EXPECT_EQ(swept.remainder, detail::SampledRemainderPortably(image, words))
                << path.name << ", shift " << shift << ", " << words << " words, " << summedGroups << " groups";
          }
        }
      }
    }
  }
}

// The one sweep, with the words it does not cover summed alone, gives what
// McuChecksum and PpmCrc give one after the other: for checksum ranges that
// end before offset 64, at and around the edges of the summed groups and of
// the CRC's sample, inside the check block and beyond the image, odd ends;
// and for check-block ends that have no CRC (not in the table, beyond the
// image), where the checksum is still computed.
TEST(McuChecksumAndPpmCrc, EqualsTheSeparateComputationsForEveryRange) {
  const std::vector<std::uint8_t> random = RandomBytes(0x100000, 2463534242u);
  const std::vector<std::uint8_t> erased(0x100000, 0xFF);
  const std::vector<std::uint8_t> tiny = RandomBytes(100, 7u);
  // The groups the sweep can sum end at 0xEFF40 for 0x0F0000, 0xFFF40 for 0x100000.
  const std::int32_t ends[] = {0,       36,      37,      38,      39,      63,       64,
                               65,      66,      319,     320,     321,     322,      576,
                               0x8001,  0x41ABA, 0xEFF3F, 0xEFF40, 0xEFF41, 0xEFF42,  0xEFFFA,
                               0xF0000, 0xFFF40, 0xFFF41, 0xFFFFA, 0xFFFFF, 0x100000, 0x130102};
  const std::int32_t checkEnds[] = {0x0F0000, 0x100000, 0x0F0001, 0x0EFFC0, 0x170000};
  for (const auto* bytes : {&random, &erased, &tiny}) {
    const std::span<const std::uint8_t> image(*bytes);
    for (const std::int32_t checkEnd : checkEnds) {
      for (const std::int32_t end : ends) {
        const std::uint16_t checksum = McuChecksum(image, end);
        const std::optional<std::uint32_t> crc = PpmCrc(image, checkEnd);
        for (const detail::SumAndRemainderPath& path : detail::SumAndRemainderPaths()) {
          const McuChecksumAndCrc both = detail::McuChecksumAndPpmCrcVia(path, image, end, checkEnd);
          EXPECT_EQ(both.mcuChecksum, checksum)
              << path.name << ", " << image.size() << " bytes, end " << std::hex << end << ", checkEnd " << checkEnd;
          EXPECT_EQ(both.crc, crc) << path.name << ", " << image.size() << " bytes, end " << std::hex << end
                                   << ", checkEnd " << checkEnd;
        }
      }
    }
  }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The paths are chosen from what the C library's loader found the processor
// to offer; the compiler's own query must agree, or a fast path would be
// skipped (or, worse, run where it cannot).
TEST(CheckValuePaths, OfferWhatTheProcessorCanRun) {
  const auto names = [](auto paths) {
    std::vector<std::string> list;
    for (const auto& path : paths) list.emplace_back(path.name);
    return list;
  };
  const auto sums = names(detail::WordSumPaths());
  const auto remainders = names(detail::SampledRemainderPaths());
  EXPECT_EQ(std::count(sums.begin(), sums.end(), "AVX2"), __builtin_cpu_supports("avx2") ? 1 : 0);
  EXPECT_EQ(std::count(remainders.begin(), remainders.end(), "PCLMULQDQ"),
            __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("ssse3") ? 1 : 0);
  const auto sweeps = names(detail::SumAndRemainderPaths());
  const bool clmul = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("ssse3");
  EXPECT_EQ(std::count(sweeps.begin(), sweeps.end(), "SSE2 and PCLMULQDQ"), clmul ? 1 : 0);
  EXPECT_EQ(std::count(sweeps.begin(), sweeps.end(), "AVX2 and PCLMULQDQ"),
            clmul && __builtin_cpu_supports("avx2") ? 1 : 0);
}
#endif

TEST(PpmCrc, OnlyForTheTableValuesInsideTheImage) {
  const std::vector<std::uint8_t> bytes(0x100000, 0);
  EXPECT_FALSE(PpmCrc(bytes, 0x1F0000));
  EXPECT_FALSE(PpmCrc(bytes, 0x0F0001));
  EXPECT_FALSE(PpmCrc(bytes, 0x170000));  // in the table, but beyond these bytes
  EXPECT_EQ(CrcTableCheckEnds().size(), 11u);
}

TEST(WriteCheckValues, MakesTheImageVerifyAndIsStableWhenRepeated) {
  FlashImage image = MakeLocatedTinyImage({});
  // checkEnd of a tiny image is not in the CRC table: everything but the CRC.
  const CheckValueReport report = image.WriteCheckValues();
  EXPECT_TRUE(report.sectionSumsWritten);
  EXPECT_TRUE(report.signatureWritten);
  EXPECT_TRUE(report.mcuChecksumWritten);
  EXPECT_FALSE(report.crcWritten);
  EXPECT_TRUE(report.crcUnknown);
  const StoredCheckValues stored = image.ReadStoredCheckValues();
  EXPECT_EQ(stored.sectionSums, image.ComputeCheckValues().sectionSums);
  EXPECT_EQ(stored.mcuChecksum, image.ComputeCheckValues().mcuChecksum);
  EXPECT_EQ(stored.mcuChecksumCopy, stored.mcuChecksum);
  EXPECT_EQ(std::string(image.data().begin() + image.signatureOffset, image.data().begin() + image.signatureOffset + 14),
            kEditSignature);

  const auto once = Bytes(image);
  (void)image.WriteCheckValues();
  EXPECT_EQ(Bytes(image), once);
}

TEST(WriteCheckValues, ErasedTailUpToTheEndOfATwoMegabyteImageUsesThe200000Row) {
  TinyImageSpec spec;
  spec.size = 0x200000;
  spec.erasedAfterPpm = 0x300000;  // erased to the end
  FlashImage image = MakeLocatedTinyImage(spec);
  ASSERT_EQ(image.checkEnd, 0x200000);
  const CheckValueReport report = image.WriteCheckValues();
  EXPECT_TRUE(report.crcWritten);
  EXPECT_EQ(ReadBE32(&image.data()[0x200000 - 4]), PpmCrc(image.data(), 0x200000));
  EXPECT_EQ(ReadBE16(&image.data()[0x200000 - 6]), ReadBE16(&image.data()[34]));
  EXPECT_EQ(ReadBE16(&image.data()[34]), McuChecksum(image.data(), McuChecksumEnd(image.Model(), image.mcuEnd)));
  ExpectVerifies(image);
}

TEST(WriteCheckValues, CheckEndOutsideTheTableKeepsTheOldCrc) {
  TinyImageSpec spec;
  spec.size = 0x1F0000 + 0x100;
  spec.erasedAfterPpm = 0x1F0000 - 6 - (0x400 + kPpmHeaderSize + 130);
  FlashImage image = MakeTinyImage(spec);
  WriteBE32(&image.data()[0x1F0000 - 4], 0x12345678);
  image.data()[0x1F0000 - 6] = 0x00;
  (void)image.LocatePpm();
  (void)image.LocateMcu();
  ASSERT_EQ(image.checkEnd, 0x1F0000);

  const CheckValueReport report = image.WriteCheckValues();
  EXPECT_TRUE(report.crcUnknown);
  EXPECT_TRUE(report.mcuChecksumWritten);
  EXPECT_EQ(ReadBE32(&image.data()[0x1F0000 - 4]), 0x12345678u);
  EXPECT_EQ(ReadBE16(&image.data()[0x1F0000 - 6]), ReadBE16(&image.data()[34]));
}

TEST(WriteCheckValues, The6250SumsOnlyItsFixedRange) {
  TinyImageSpec spec;
  spec.size = 0x60000;
  spec.ppmOffset = 0x50000;
  spec.mcuProductCode = "NHM-3";
  FlashImage image = MakeLocatedTinyImage(spec);
  ASSERT_EQ(image.Model(), "6250");
  ASSERT_EQ(image.mcuEnd, 0x50000);

  image.data()[0x41ABA] = 0x42;  // inside the MCU area, beyond the 6250's range
  const auto unchanged = image.ComputeCheckValues().mcuChecksum;
  image.data()[0x41ABA] = 0xFF;
  EXPECT_EQ(image.ComputeCheckValues().mcuChecksum, unchanged);
  image.data()[0x41AB8] = 0x42;  // the last word inside it
  EXPECT_NE(image.ComputeCheckValues().mcuChecksum, unchanged);
}

TEST(WriteCheckValues, SignatureOnlyWhereItStaysInsideTheMcuArea) {
  // The MCU text runs right up to the PPM: no erased run, no room.
  TinyImageSpec spec;
  spec.ppmOffset = 0x108;
  FlashImage image = MakeLocatedTinyImage(spec);
  ASSERT_EQ(image.mcuEnd, 0x108);
  ASSERT_EQ(image.signatureOffset, 0x108);
  const auto ppmBefore = std::vector<std::uint8_t>(image.data().begin() + 0x108, image.data().begin() + 0x108 + 14);
  const CheckValueReport report = image.WriteCheckValues();
  EXPECT_FALSE(report.signatureWritten);
  EXPECT_TRUE(report.mcuChecksumWritten);
  EXPECT_EQ(std::vector<std::uint8_t>(image.data().begin() + 0x108, image.data().begin() + 0x108 + 14), ppmBefore);

  // Without a PPM and without trailing erased bytes the signature would run past the image.
  TinyImageSpec full;
  full.ppmOffset = -1;
  full.size = 0x108;
  FlashImage noRoom = MakeLocatedTinyImage(full);
  EXPECT_FALSE(noRoom.WriteCheckValues().signatureWritten);
}

TEST(WriteCheckValues, WritesOnlyWhatTheFoundAreasAllow) {
  TinyImageSpec noPpm;
  noPpm.ppmOffset = -1;
  FlashImage mcuOnly = MakeLocatedTinyImage(noPpm);
  const CheckValueReport mcuReport = mcuOnly.WriteCheckValues();
  EXPECT_FALSE(mcuReport.sectionSumsWritten);
  EXPECT_TRUE(mcuReport.mcuChecksumWritten);
  EXPECT_FALSE(mcuReport.crcUnknown);  // no PPM: no CRC and no warning

  TinyImageSpec noMcu;
  noMcu.mcuTextAt = -1;
  FlashImage ppmOnly = MakeLocatedTinyImage(noMcu);
  const auto before = Bytes(ppmOnly);
  const CheckValueReport ppmReport = ppmOnly.WriteCheckValues();
  EXPECT_TRUE(ppmReport.sectionSumsWritten);
  EXPECT_FALSE(ppmReport.signatureWritten);
  EXPECT_FALSE(ppmReport.mcuChecksumWritten);
  EXPECT_FALSE(ppmReport.crcUnknown);
  // Only the seven section sums changed.
  std::size_t changed = 0;
  for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != ppmOnly.data()[i];
  EXPECT_LE(changed, 7u * 4u);
  EXPECT_EQ(std::vector<std::uint8_t>(ppmOnly.data().begin() + 34, ppmOnly.data().begin() + 36),
            std::vector<std::uint8_t>(before.begin() + 34, before.begin() + 36));

  FlashImage empty;
  const CheckValueReport nothing = empty.WriteCheckValues();
  EXPECT_FALSE(nothing.sectionSumsWritten || nothing.signatureWritten || nothing.mcuChecksumWritten);
}

// One list names every check value with its width; the save's read-back
// reports the first value that list finds wrong, in the same words, so
// `verify`, `info` and the save cannot disagree on what is wrong.
TEST(CompareCheckValues, ListsEveryValueAndTheReadBackNamesTheSameMismatch) {
  TinyImageSpec spec;
  spec.size = 0x200000;
  spec.erasedAfterPpm = 0x300000;  // checkEnd 0x200000: the CRC can be computed
  const auto made = [&] {
    FlashImage image = MakeLocatedTinyImage(spec);
    (void)image.WriteCheckValues();
    return image;
  };
  FlashImage intact = made();
  const auto all = CompareCheckValues(intact);
  std::vector<std::string> names;
  std::vector<int> digits;
  for (const CheckComparison& check : all) {
    names.push_back(check.name);
    digits.push_back(check.digits);
    EXPECT_TRUE(check.Computable() && check.Matches()) << check.name;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"section 0 sum", "section 1 sum", "section 2 sum", "section 3 sum",
                                             "section 4 sum", "section 5 sum", "section 6 sum", "MCU checksum",
                                             "MCU checksum copy", "PPM CRC"}));
  EXPECT_EQ(digits, (std::vector<int>{8, 8, 8, 8, 8, 8, 8, 4, 4, 8}));
  EXPECT_TRUE(CheckValuesReadBack(intact).ok());

  struct Case { std::string name; std::int32_t lastByte; };
  for (const Case& c : {Case{"section 3 sum", intact.sectionOffset[3] + 3}, Case{"MCU checksum", kMcuChecksumOffset + 1},
                        Case{"MCU checksum copy", intact.checkEnd - kCheckBlockSize + 1},
                        Case{"PPM CRC", intact.checkEnd - 1}}) {
    FlashImage damaged = made();
    damaged.data()[static_cast<std::size_t>(c.lastByte)] ^= 0x01;
    const auto comparisons = CompareCheckValues(damaged);
    const auto wrong = std::find_if(comparisons.begin(), comparisons.end(),
                                    [](const CheckComparison& check) { return !check.Matches(); });
    ASSERT_NE(wrong, comparisons.end()) << c.name;
    EXPECT_EQ(wrong->name, c.name);
    EXPECT_EQ(wrong->stored ^ *wrong->computed, 1u) << c.name;
    const Status readBack = CheckValuesReadBack(damaged);
    ASSERT_FALSE(readBack.ok()) << c.name;
    EXPECT_EQ(readBack.error().code, ErrorCode::Unverified);
    EXPECT_EQ(readBack.message().rfind("the " + c.name + " does not verify after saving (stored 0x" +
                                           FormatHex(wrong->stored, wrong->digits) + ", computed 0x" +
                                           FormatHex(*wrong->computed, wrong->digits) + ")",
                                       0),
              0u)
        << readBack.message();
  }
}

}  // namespace
}  // namespace kestrix
