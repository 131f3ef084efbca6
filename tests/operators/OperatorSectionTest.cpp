/*
 * Tests the reading and writing of the operator section, a framed chain of CNTR blocks, each
 * holding a country and its operator records. It covers the digit encoding of codes, byte-exact
 * rebuilds of every model's demo section, the block and record length rules and the 16 KiB chain
 * limit. It also covers how damaged chains are refused with a message and the damaged block's
 * offset, and that a failed rebuild leaves the image untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/HexText.h"
#include "core/ModelCases.h"
#include "core/PhoneModel.h"
#include "operators/DemoOperators.h"
#include "operators/OperatorSection.h"
#include "features/SectionFixtures.h"

namespace kestrix {
namespace {

using testing::Bytes;

// A demo image whose operator section holds the given chain inside the section's usual head and
// tail.
FlashImage ImageWithChain(const Bytes& chain) {
  FlashImage image = testing::DemoImageOf();
  testing::ReplaceSectionContent(image, kOperatorSection, testing::FramedChain(chain));
  return image;
}

// The image's table; an empty one, and a failed test, when it cannot be read.
OperatorTable TableOf(const FlashImage& image) {
  auto parsed = ParseOperators(image);
  EXPECT_TRUE(parsed.ok()) << parsed.message();
  return parsed ? std::move(parsed.value()) : OperatorTable{};
}

// The chain alone: the section without its head up to kOperatorChainStart and without the fixed
// tail.
Bytes ChainOf(const FlashImage& image) {
  const Bytes section = testing::SectionBytes(image, kOperatorSection);
  return {section.begin() + kOperatorChainStart, section.end() - kOperatorTailLength};
}

// Codes are stored as decimal digits, two to a byte, low nibble first: 216 gives 0x12 0xF6, the
// first byte holding 2 then 1 and the second holding 6 under a high nibble of F. Operator code 30
// gives 0x03 and 1 gives 0x10. The loops check that every code up to the maximum decodes back.
TEST(OperatorCodes, SwappedNibbleDigits) {
  struct Case {
    std::uint16_t code;
    std::uint8_t first;
    std::uint8_t second;
  };
  const Case countries[] = {{216, 0x12, 0xF6}, {0, 0x00, 0xF0}, {999, 0x99, 0xF9}, {262, 0x62, 0xF2}, {7, 0x00, 0xF7},
                            {100, 0x01, 0xF0}, {90, 0x90, 0xF0}};
  for (const Case& c : countries) {
    SCOPED_TRACE(c.code);
    const CountryCodeBytes bytes = EncodeCountryCode(c.code);
    EXPECT_EQ(bytes.first, c.first);
    EXPECT_EQ(bytes.second, c.second);
    EXPECT_EQ(DecodeCountryCode(c.first, c.second), c.code);
  }
  for (int code = 0; code <= kMaxCountryCode; ++code) {
    const CountryCodeBytes bytes = EncodeCountryCode(static_cast<std::uint16_t>(code));
    EXPECT_EQ(DecodeCountryCode(bytes.first, bytes.second), code);
  }
  const std::pair<std::uint8_t, std::uint8_t> operators[] = {{30, 0x03}, {1, 0x10}, {0, 0x00}, {99, 0x99}, {91, 0x19}};
  for (const auto& [code, byte] : operators) {
    EXPECT_EQ(EncodeOperatorCode(code), byte);
    EXPECT_EQ(DecodeOperatorCode(byte), code);
  }
  for (int code = 0; code <= kMaxOperatorCode; ++code) {
    EXPECT_EQ(DecodeOperatorCode(EncodeOperatorCode(static_cast<std::uint8_t>(code))), code);
  }
}

class DemoOperators : public ::testing::TestWithParam<PhoneModelEntry> {};

// Each model's demo section parses into six countries and rebuilds to exactly the same image
// bytes.
TEST_P(DemoOperators, ParseAndRebuildGiveBackTheSameBytes) {
  FlashImage image = testing::DemoImageOf(std::string(GetParam().model));
  const Bytes before = testing::ImageBytes(image);
  OperatorTable table = TableOf(image);
  ASSERT_EQ(table.countries.size(), 6u);
  ASSERT_TRUE(RebuildOperators(image, table));
  EXPECT_EQ(testing::ImageBytes(image), before);
}

INSTANTIATE_TEST_SUITE_P(AllModels, DemoOperators, testing::EveryModel(), testing::ModelCaseName());

TEST(OperatorSection, DemoCountriesAndOperators) {
  FlashImage image = testing::DemoImageOf("8850");
  OperatorTable table = TableOf(image);
  const Country& hungary = table.countries[1];
  EXPECT_EQ(hungary.name, "H");
  EXPECT_EQ(hungary.code, 216);
  EXPECT_EQ(hungary.carried, 1);
  ASSERT_EQ(hungary.operators.size(), 3u);
  EXPECT_EQ(hungary.operators[1].name, "Westel 900");
  EXPECT_EQ(hungary.operators[1].code, 30);
  EXPECT_EQ(table.countries[2].operators[1].code, 91);
  EXPECT_EQ(table.countries[3].operators[2].name, "");
  EXPECT_TRUE(table.countries[4].operators.empty());
  EXPECT_EQ(table.countries[5].name, "8850");
}

// H, 216, one operator with a six-letter name and code 1: a 28-byte block.
TEST(OperatorSection, WritesTheTwentyEightByteBlock) {
  // The 28 bytes are a 16-byte country head and one 12-byte operator record; rebuilding also
  // writes these lengths back into the table.
  FlashImage image = ImageWithChain({});
  OperatorTable table = TableOf(image);
  table.countries.push_back({.name = "H", .code = 216, .operators = {{.name = "Pannon", .code = 1}}});
  ASSERT_TRUE(RebuildOperators(image, table));
  const Bytes expected = {'C', 'N', 'T', 'R', 0, 0, 0, 28, 'H', 0, 0, 0, 0x12, 0xF6, 1, 0,
                          0x0C, 0x10, 0xF0, 0x06, 'P', 'a', 'n', 'n', 'o', 'n', 0, 0};
  EXPECT_EQ(ChainOf(image), expected);
  EXPECT_EQ(table.countries[0].blockLength, 28u);
  EXPECT_EQ(table.countries[0].operators[0].recordLength, 12);
}

// A record is 4 bytes plus the name rounded up to whole 4-byte words: 0 gives 4, 5 gives 4 + 8 =
// 12, and 120 gives 124. Byte 16 of the chain is the record length and byte 19 the name length;
// parsing again returns the name.
TEST(OperatorSection, RecordLengthsFollowTheNameLength) {
  const std::pair<std::size_t, int> cases[] = {{0, 4}, {1, 8}, {4, 8}, {5, 12}, {119, 124}, {120, 124}};
  for (const auto& [nameLength, recordLength] : cases) {
    SCOPED_TRACE(nameLength);
    FlashImage image = ImageWithChain({});
    OperatorTable table = TableOf(image);
    table.countries.push_back({.name = "XXXX", .operators = {{.name = std::string(nameLength, 'n')}}});
    ASSERT_TRUE(RebuildOperators(image, table));
    const Bytes chain = ChainOf(image);
    ASSERT_EQ(chain.size(), 16u + static_cast<std::size_t>(recordLength));
    EXPECT_EQ(chain[16], recordLength);
    EXPECT_EQ(chain[19], nameLength);
    table = TableOf(image);
    EXPECT_EQ(table.countries[0].operators[0].name, std::string(nameLength, 'n'));
  }
}

TEST(OperatorSection, NamesAreCutOrRefused) {
  FlashImage image = ImageWithChain({});
  OperatorTable table = TableOf(image);
  table.countries.push_back({.name = "ABCDEF", .code = 1});
  ASSERT_TRUE(RebuildOperators(image, table));
  table = TableOf(image);
  EXPECT_EQ(table.countries[0].name, "ABCD");

  table.countries[0].operators.push_back({.name = std::string(121, 'n')});
  const Bytes before = testing::ImageBytes(image);
  const Status rebuilt = RebuildOperators(image, table);
  ASSERT_FALSE(rebuilt);
  EXPECT_NE(rebuilt.message().find("120"), std::string::npos) << rebuilt.message();
  EXPECT_EQ(testing::ImageBytes(image), before);
}

// 132 records of 124 bytes plus the 16-byte head make 16384. The second table adds a 16-byte
// country for 16400 and is refused. other is compared with before because both come from
// DemoImageOf() with the same arguments.
TEST(OperatorSection, AChainOverSixteenKibIsRefusedAndNothingChanges) {
  FlashImage image = testing::DemoImageOf();
  OperatorTable table = TableOf(image);
  const Bytes before = testing::ImageBytes(image);
  // 16 + 124 * 132 = 16384 bytes fit exactly; one more byte does not.
  Country big{.name = "BIG", .code = 1};
  big.operators.assign(132, {.name = std::string(120, 'n')});
  table.countries.assign(1, big);
  EXPECT_TRUE(RebuildOperators(image, table));
  ASSERT_EQ(ChainOf(image).size(), 16384u);

  FlashImage other = testing::DemoImageOf();
  OperatorTable otherTable = TableOf(other);
  big.name = "BIGR";
  otherTable.countries.assign(1, big);
  otherTable.countries.push_back({.name = "ONE"});  // 16 more bytes
  const Status rebuilt = RebuildOperators(other, otherTable);
  ASSERT_FALSE(rebuilt);
  EXPECT_NE(rebuilt.message().find("16 KiB"), std::string::npos) << rebuilt.message();
  EXPECT_EQ(testing::ImageBytes(other), before);
}

// A block tagged CNTX is not a country block, so the table parses empty. Rebuilding an empty table
// leaves no chain and a 36-byte section whose 12 filler bytes are 0x5A and whose 16 tail bytes are
// 0xA5.
TEST(OperatorSection, NoCntrBlockParsesEmptyAndAnEmptyTableClearsTheChain) {
  FlashImage image = ImageWithChain({'C', 'N', 'T', 'X', 0, 0, 0, 16, 0, 0, 0, 0, 0, 0xF0, 0, 0});
  OperatorTable table = TableOf(image);
  EXPECT_TRUE(table.countries.empty());
  ASSERT_TRUE(RebuildOperators(image, table));
  EXPECT_TRUE(ChainOf(image).empty());
  EXPECT_EQ(image.sectionLength[kOperatorSection], 8 + 12 + 16);
  const Bytes section = testing::SectionBytes(image, kOperatorSection);
  EXPECT_EQ(Bytes(section.begin() + 8, section.begin() + 20), Bytes(12, 0x5A));
  EXPECT_EQ(Bytes(section.end() - 16, section.end()), Bytes(16, 0xA5));
}

// Each variant changes one field of a good 24-byte block: the block length at byte 7 set below the
// 16-byte head or past the section, the record count at byte 14 raised to 2 with one record
// present, or the name length at byte 19 set to 9 in an 8-byte record. The last variant cuts the
// head to 6 bytes.
TEST(OperatorSection, DamagedBlocksAreNotParsedAndNothingIsReadOutside) {
  const Bytes good = {'C', 'N', 'T', 'R', 0, 0, 0, 24, 'H', 0, 0, 0, 0x12, 0xF6, 1, 0,
                      8, 0x10, 0xF0, 3, 'a', 'b', 'c', 0};
  Bytes tooShort = good;
  tooShort[7] = 8;
  Bytes pastTheTail = good;
  pastTheTail[7] = 200;
  Bytes tooManyRecords = good;
  tooManyRecords[14] = 2;
  Bytes nameOutside = good;
  nameOutside[19] = 9;
  const Bytes cutHead = {'C', 'N', 'T', 'R', 0, 0};
  // The second block is the damaged one: the error points at it.
  Bytes secondDamaged = good;
  secondDamaged.insert(secondDamaged.end(), tooManyRecords.begin(), tooManyRecords.end());

  const std::int32_t chainStart = ImageWithChain({}).sectionOffset[kOperatorSection] + kOperatorChainStart;
  const struct {
    const char* what;
    Bytes chain;
    std::string phrase;  // the message, the block's offset left out
    std::int32_t block;  // the damaged block's distance from the chain's start
  } cases[] = {
      {"too short", tooShort, "has a length that does not fit the operator section", 0},
      {"past the tail", pastTheTail, "has a length that does not fit the operator section", 0},
      {"too many records", tooManyRecords, "do not fit their block", 0},
      {"name outside", nameOutside, "do not fit their block", 0},
      {"cut head", cutHead, "a CNTR block runs past the operator section", 0},
      {"second block", secondDamaged, "do not fit their block", 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<OperatorTable> parsed = ParseOperators(ImageWithChain(c.chain));
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().code, ErrorCode::NoTable);
    EXPECT_NE(parsed.message().find(c.phrase), std::string::npos) << parsed.message();
    // The reported offset is the damaged block's image offset: the chain's start, plus 24 when the
    // good first block comes before it.
    EXPECT_EQ(parsed.error().offset, chainStart + c.block);
  }
  EXPECT_EQ(ParseOperators(ImageWithChain(tooShort)).message(),
            "the CNTR block at 0x" + FormatHex(static_cast<std::uint32_t>(chainStart), 6) +
                " has a length that does not fit the operator section");

  FlashImage image = ImageWithChain(good);
  OperatorTable table = TableOf(image);
  EXPECT_EQ(table.countries.at(0).operators.at(0).name, "abc");

  // An image without a PPM area: parsing gives the fixed message and rebuilding gives the NoPpm
  // code.
  FlashImage noPpm;
  noPpm.AllocateData(64);
  EXPECT_EQ(ParseOperators(noPpm).message(), "no PPM area was found");
  EXPECT_EQ(RebuildOperators(noPpm, table).error().code, ErrorCode::NoPpm);
}

}  // namespace
}  // namespace kestrix

namespace kestrix {
namespace {

// Every byte of the demo operator section flipped in turn: the parse either
// refuses or gives a table that rebuilds and parses again.
TEST(OperatorSection, EveryFlippedByteIsReadSafely) {
  // Flips bit 0, bit 7 or all bits of each section byte after the first eight, one flip at a time.
  // A parse that succeeds must either rebuild into a section that parses again with the same
  // country count, or fail to rebuild and leave the image as it was.
  const FlashImage base = testing::SmallImageWith(kOperatorSection, DemoOperatorSection("3310"));
  {
    ASSERT_EQ(TableOf(base).countries.size(), 6u);
  }
  const auto start = static_cast<std::size_t>(base.sectionOffset[kOperatorSection]);
  const auto length = static_cast<std::size_t>(base.sectionLength[kOperatorSection]);
  for (std::size_t i = start + 8; i < start + length; ++i) {
    for (std::uint8_t mask : {std::uint8_t{0x01}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
      FlashImage image = base;
      image.data()[i] ^= mask;
      auto parsed = ParseOperators(image);
      if (!parsed) continue;
      OperatorTable& table = parsed.value();
      const std::size_t count = table.countries.size();
      const Bytes before = testing::ImageBytes(image);
      if (RebuildOperators(image, table)) {
        const auto reread = ParseOperators(image);
        ASSERT_TRUE(reread) << "byte " << i;
        EXPECT_EQ(reread.value().countries.size(), count) << "byte " << i;
      } else {
        EXPECT_EQ(testing::ImageBytes(image), before) << "byte " << i;
      }
    }
  }
}

}  // namespace
}  // namespace kestrix
