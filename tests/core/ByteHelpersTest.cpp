/*
 * Tests the low-level helpers that image parsing builds on: big- and little-endian number reads
 * and writes, bit-field extraction, hex text, Windows-1250 text, pattern search in a FlashImage,
 * and the bounds-checked ByteReader. The ByteReader cases pin down its failure rule: once a read,
 * seek, skip or sub-reader would leave the bytes, the reader stays failed and every later read
 * gives 0, so one ok() check after a whole record is enough. Each test builds its own bytes and
 * shares no state with the others.
 */
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ByteOrder.h"
#include "core/ByteReader.h"
#include "core/FlashImage.h"
#include "core/HexText.h"
#include "core/Windows1250.h"

namespace kestrix {
namespace {

// 0xFF 0xFE reads as 65534, not -2, and 0x80000001 as 2147483649, so the top bit is never taken as
// a sign.
TEST(ByteOrder, ReadsAreUnsignedAndBigEndian) {
  const std::uint8_t fffe[] = {0xFF, 0xFE};
  const std::uint8_t high[] = {0x80, 0x00, 0x00, 0x01};
  EXPECT_EQ(ReadBE16(fffe), 65534u);
  EXPECT_EQ(ReadBE32(high), 2147483649u);
}

TEST(ByteOrder, WritesRoundTripAndWriteBE16KeepsTheLowBits) {
  std::array<std::uint8_t, 4> bytes{};
  WriteBE32(bytes.data(), 0x12345678);
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{0x12, 0x34, 0x56, 0x78}));
  EXPECT_EQ(ReadBE32(bytes.data()), 0x12345678u);
  // 0xABCDEF does not fit in 16 bits; only its low part 0xCDEF is written, high byte first.
  WriteBE16(bytes.data(), 0xABCDEF);
  EXPECT_EQ(bytes[0], 0xCD);
  EXPECT_EQ(bytes[1], 0xEF);
}

TEST(ByteOrder, GetBits) {
  // Both ends of the bit range count: bits 4 to 7 of 0x30 give 3, and 0 to 31 return the whole
  // word.
  EXPECT_EQ(GetBits(0x30, 4, 7), 3u);
  EXPECT_EQ(GetBits(0xDEADBEEF, 0, 31), 0xDEADBEEFu);
  EXPECT_EQ(GetBits(0x80000000, 31, 31), 1u);
}

TEST(ByteReader, FailsStickilyInsteadOfReadingPastTheEnd) {
  const std::vector<std::uint8_t> bytes = {0x01, 0x02, 0x03, 0x04, 0x05};
  ByteReader reader(bytes);
  EXPECT_EQ(reader.ReadBE32(), 0x01020304u);
  EXPECT_TRUE(reader.ok());
  // With one byte left, the 16-bit read fails as a whole and returns 0 rather than a half-filled
  // value.
  EXPECT_EQ(reader.ReadBE16(), 0u);  // only one byte left
  EXPECT_FALSE(reader.ok());
  EXPECT_EQ(reader.ReadU8(), 0u);  // stays failed
  EXPECT_EQ(reader.remaining(), 0u);

  ByteReader seeker(bytes);
  // Position 6 lies past the five bytes; position 5, the very end, is allowed, as the empty
  // ReadBytes there shows.
  seeker.Seek(6);
  EXPECT_FALSE(seeker.ok());
  EXPECT_TRUE(ByteReader(bytes, 5).ReadBytes(0).empty());
}

TEST(ByteReader, LittleEndianReadsAreUnsignedAndFailLikeTheOthers) {
  const std::vector<std::uint8_t> bytes = {0xFE, 0xFF, 0x01, 0x00, 0x00, 0x80, 0x42};
  ByteReader reader(bytes);
  EXPECT_EQ(reader.ReadLE16(), 65534u);
  EXPECT_EQ(reader.ReadLE32(), 2147483649u);
  EXPECT_EQ(reader.position(), 6u);
  EXPECT_EQ(reader.ReadLE16(), 0u);  // one byte left: 0x42 is not read as half a number
  EXPECT_FALSE(reader.ok());
  EXPECT_EQ(ByteReader(bytes, 4).ReadLE32(), 0u);
  // From position 3 the bytes are 0x00 0x00 0x80 0x42, least significant first, giving 0x42800000.
  EXPECT_EQ(ByteReader(bytes, 3).ReadLE32(), 0x42800000u);
}

TEST(ByteReader, AtFailsForPositionsOutsideTheBytes) {
  const std::vector<std::uint8_t> bytes = {0x01, 0x02, 0x03, 0x04};
  struct Case { std::int64_t position; bool ok; };
  // A position equal to the size is the valid end; -1 and large negative positions fail instead of
  // wrapping to a huge unsigned offset.
  for (const Case& c : {Case{0, true}, Case{4, true}, Case{5, false}, Case{-1, false},
                        Case{std::int64_t{-1} << 40, false}}) {
    EXPECT_EQ(ByteReader::At(bytes, c.position).ok(), c.ok) << c.position;
  }
  ByteReader at = ByteReader::At(bytes, 2);
  EXPECT_EQ(at.ReadBE16(), 0x0304u);
  EXPECT_TRUE(at.ok());
  EXPECT_EQ(ByteReader::At(bytes, -2).ReadBE16(), 0u);  // not the bytes 0x01 0x02 of a wrapped position
  EXPECT_TRUE(ByteReader::At(bytes, 1).Has(3));
  EXPECT_FALSE(ByteReader::At(bytes, 1).Has(4));
  EXPECT_TRUE(ByteReader::At(bytes, 4).Has(0));
  EXPECT_FALSE(ByteReader::At(bytes, -1).Has(0));  // nothing is there, not even no bytes
}

TEST(ByteReader, SkipFailsInsteadOfWrappingAround) {
  const std::vector<std::uint8_t> bytes = {0x01, 0x02, 0x03, 0x04};
  ByteReader reader(bytes, 1);
  // SIZE_MAX added to position 1 would wrap around to 0; the skip must fail instead.
  reader.Skip(SIZE_MAX);
  EXPECT_FALSE(reader.ok());
  EXPECT_EQ(reader.ReadU8(), 0u);
  ByteReader exact(bytes, 1);
  exact.Skip(3);
  EXPECT_TRUE(exact.ok());
  EXPECT_EQ(exact.remaining(), 0u);
}

TEST(ByteReader, SubReadsOnlyItsStretchAndInheritsFailure) {
  const std::vector<std::uint8_t> bytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
  ByteReader reader(bytes, 1);
  // Sub hands the next three bytes to a reader of their own and moves the parent past them, to
  // position 4.
  ByteReader record = reader.Sub(3);
  EXPECT_EQ(reader.position(), 4u);
  EXPECT_EQ(record.ReadU8(), 0x02u);
  EXPECT_EQ(record.ReadBE16(), 0x0304u);
  EXPECT_TRUE(record.ok());
  EXPECT_EQ(record.ReadU8(), 0u);  // 0x05 belongs to the next record
  EXPECT_FALSE(record.ok());
  EXPECT_TRUE(reader.ok());

  // Asking for more bytes than are left fails both the new reader and the parent.
  ByteReader tooLong = reader.Sub(3);  // two bytes are left
  EXPECT_FALSE(tooLong.ok());
  EXPECT_FALSE(reader.ok());
  EXPECT_FALSE(reader.Sub(0).ok());  // a failed reader hands out failed readers
}

TEST(Text, ReadFixedTextSkipsZeroBytesWithoutStopping) {
  const std::uint8_t cntr[] = {'C', 'N', 0, 'T', 'R'};
  const std::uint8_t zeros[] = {0, 0, 0, 0};
  // The zero byte between N and T is dropped and reading goes on, so the result is CNTR rather
  // than CN.
  EXPECT_EQ(ReadFixedText(cntr, 5), "CNTR");
  EXPECT_EQ(ReadFixedText(zeros, 4), "");
}

TEST(Text, FormatHex) {
  struct Case { std::uint32_t value; int digits; const char* text; };
  for (const Case& c : {Case{0, 6, "000000"}, Case{255, 2, "FF"}, Case{2097152, 6, "200000"},
                        Case{0xDEADBEEF, 8, "DEADBEEF"}, Case{10, 1, "A"}}) {
    EXPECT_EQ(FormatHex(c.value, c.digits), c.text) << c.value;
  }
}

TEST(Text, ParseHex) {
  struct Case { const char* text; std::int64_t value; };
  for (const Case& c : {Case{"1f", 31}, Case{"", 0}, Case{"1G", -1}, Case{"FFFFFFFF", 0xFFFFFFFF},
                        Case{"100000000", 0} /* wraps in 32 bits */, Case{" 1", -1}}) {
    EXPECT_EQ(ParseHex(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(Text, HexToBytesIgnoresAFinalUnpairedDigitAndNeverOverruns) {
  std::array<std::uint8_t, 5> out{};
  EXPECT_EQ(HexToBytes("211C43414B", out), 5u);
  EXPECT_EQ(out, (std::array<std::uint8_t, 5>{0x21, 0x1C, 0x43, 0x41, 0x4B}));
  std::array<std::uint8_t, 2> two{};
  // ABC gives the single byte 0xAB; the lone C has no partner and is ignored.
  EXPECT_EQ(HexToBytes("ABC", two), 1u);
  EXPECT_EQ(two[0], 0xAB);
  EXPECT_EQ(HexToBytes("0102030405", two), 2u);  // output full: stops
}

// Copies the bytes into a newly allocated FlashImage so that FindPattern can search them.
FlashImage ImageOf(const std::vector<std::uint8_t>& bytes) {
  FlashImage image;
  image.AllocateData(static_cast<std::int32_t>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), image.data().begin());
  return image;
}

TEST(FindPattern, RestartsAfterAPartialMatchAndFindsThePatternAtTheVeryEnd) {
  const FlashImage image = ImageOf({'P', 'P', 'P', 'P', 'M', 'x', 'A', 'B'});
  const std::vector<std::uint8_t> pppm = {'P', 'P', 'P', 'M'};
  const std::vector<std::uint8_t> ab = {'A', 'B'};
  // The match begun at 0 fails at index 3; the search must retry from 1, where PPPM is found.
  EXPECT_EQ(image.FindPattern(0, pppm), 1);
  EXPECT_EQ(image.FindPattern(0, ab), 6);
  // Starts past the last possible match, beyond the size or negative all give -1.
  EXPECT_EQ(image.FindPattern(2, pppm), -1);
  EXPECT_EQ(image.FindPattern(7, ab), -1);
  EXPECT_EQ(image.FindPattern(100, ab), -1);
  EXPECT_EQ(image.FindPattern(-5, ab), -1);
  // The image holds no zero byte, so a one-byte zero pattern is not found.
  EXPECT_EQ(image.FindPattern(0, std::string_view("\0", 1)), -1);
  EXPECT_EQ(FlashImage().FindPattern(0, ab), -1);
}

TEST(FindPattern, PassesOverCandidatesThatDifferInTheSecondOrALaterByte) {
  const FlashImage image = ImageOf({'A', 'x', 'A', 'B', 'x', 'A', 'B', 'C'});
  const struct {
    std::string_view pattern;
    std::int32_t found;
  } cases[] = {{"AB", 2}, {"ABC", 5}, {"Ax", 0}, {"xA", 1}, {"A", 0}, {"C", 7}, {"BC", 6}, {"CA", -1}, {"AC", -1}};
  for (const auto& c : cases) EXPECT_EQ(image.FindPattern(0, c.pattern), c.found) << c.pattern;
}

TEST(FindPattern, MatchesZeroBytesInsideThePattern) {
  const FlashImage image = ImageOf({1, 0, 2, 0, 0, 3});
  const std::vector<std::uint8_t> pattern = {0, 0, 3};
  EXPECT_EQ(image.FindPattern(0, pattern), 3);
}

TEST(Windows1250, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  // Byte 0 is left out; each of the other 255 bytes must decode to UTF-8 and encode back
  // unchanged.
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string utf8 = DecodeWindows1250(all);
  EXPECT_EQ(EncodeWindows1250(utf8), all);
}

TEST(Windows1250, DecodesTheCentralEuropeanLetters) {
  // Reference pairs from the Windows-1250 code chart.
  EXPECT_EQ(DecodeWindows1250("\x8A\xB9\xE8\xF8\x80"), "\u0160\u0105\u010D\u0159\u20AC");
  EXPECT_EQ(DecodeWindows1250("NHM-5"), "NHM-5");
}

TEST(Windows1250, RejectsCharactersWithoutAFormAndMalformedUtf8) {
  // Characters with no Windows-1250 byte and malformed UTF-8, such as a lone 0xC3 or 0xFF, give a
  // result that tests false.
  EXPECT_FALSE(EncodeWindows1250("\u4E2D"));  // a CJK character
  EXPECT_FALSE(EncodeWindows1250("\xC3"));     // truncated sequence
  EXPECT_FALSE(EncodeWindows1250("\xFF"));
  EXPECT_EQ(EncodeWindows1250("\u00E9"), "\xE9");
}

}  // namespace
}  // namespace kestrix
