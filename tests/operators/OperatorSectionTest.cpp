#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ModelCases.h"
#include "core/PhoneModel.h"
#include "operators/DemoOperators.h"
#include "operators/OperatorSection.h"
#include "texts/SectionFixtures.h"

namespace kestrix {
namespace {

using testing::Bytes;

FlashImage ImageWithChain(const Bytes& chain) {
  FlashImage image = testing::DemoImageOf();
  testing::ReplaceSectionContent(image, kOperatorSection, testing::FramedChain(chain));
  return image;
}

Bytes ChainOf(const FlashImage& image) {
  const Bytes section = testing::SectionBytes(image, kOperatorSection);
  return {section.begin() + kOperatorChainStart, section.end() - kOperatorTailLength};
}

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

TEST_P(DemoOperators, ParseAndRebuildGiveBackTheSameBytes) {
  FlashImage image = testing::DemoImageOf(std::string(GetParam().model));
  const Bytes before = testing::ImageBytes(image);
  ASSERT_EQ(image.ParseOperators(), 0);
  ASSERT_EQ(image.countries.size(), 6u);
  ASSERT_TRUE(image.RebuildOperators());
  EXPECT_EQ(testing::ImageBytes(image), before);
}

INSTANTIATE_TEST_SUITE_P(AllModels, DemoOperators, testing::EveryModel(), testing::ModelCaseName());

TEST(OperatorSection, DemoCountriesAndOperators) {
  FlashImage image = testing::DemoImageOf("8850");
  ASSERT_EQ(image.ParseOperators(), 0);
  const Country& hungary = image.countries[1];
  EXPECT_EQ(hungary.name, "H");
  EXPECT_EQ(hungary.code, 216);
  EXPECT_EQ(hungary.carried, 1);
  ASSERT_EQ(hungary.operators.size(), 3u);
  EXPECT_EQ(hungary.operators[1].name, "Westel 900");
  EXPECT_EQ(hungary.operators[1].code, 30);
  EXPECT_EQ(image.countries[2].operators[1].code, 91);
  EXPECT_EQ(image.countries[3].operators[2].name, "");
  EXPECT_TRUE(image.countries[4].operators.empty());
  EXPECT_EQ(image.countries[5].name, "8850");
}

// H, 216, one operator with a six-letter name and code 1: a 28-byte block.
TEST(OperatorSection, WritesTheTwentyEightByteBlock) {
  FlashImage image = ImageWithChain({});
  ASSERT_EQ(image.ParseOperators(), 0);
  image.countries.push_back({.name = "H", .code = 216, .operators = {{.name = "Pannon", .code = 1}}});
  ASSERT_TRUE(image.RebuildOperators());
  const Bytes expected = {'C', 'N', 'T', 'R', 0, 0, 0, 28, 'H', 0, 0, 0, 0x12, 0xF6, 1, 0,
                          0x0C, 0x10, 0xF0, 0x06, 'P', 'a', 'n', 'n', 'o', 'n', 0, 0};
  EXPECT_EQ(ChainOf(image), expected);
  EXPECT_EQ(image.countries[0].blockLength, 28u);
  EXPECT_EQ(image.countries[0].operators[0].recordLength, 12);
}

TEST(OperatorSection, RecordLengthsFollowTheNameLength) {
  const std::pair<std::size_t, int> cases[] = {{0, 4}, {1, 8}, {4, 8}, {5, 12}, {119, 124}, {120, 124}};
  for (const auto& [nameLength, recordLength] : cases) {
    SCOPED_TRACE(nameLength);
    FlashImage image = ImageWithChain({});
    ASSERT_EQ(image.ParseOperators(), 0);
    image.countries.push_back({.name = "XXXX", .operators = {{.name = std::string(nameLength, 'n')}}});
    ASSERT_TRUE(image.RebuildOperators());
    const Bytes chain = ChainOf(image);
    ASSERT_EQ(chain.size(), 16u + static_cast<std::size_t>(recordLength));
    EXPECT_EQ(chain[16], recordLength);
    EXPECT_EQ(chain[19], nameLength);
    ASSERT_EQ(image.ParseOperators(), 0);
    EXPECT_EQ(image.countries[0].operators[0].name, std::string(nameLength, 'n'));
  }
}

TEST(OperatorSection, NamesAreCutOrRefused) {
  FlashImage image = ImageWithChain({});
  ASSERT_EQ(image.ParseOperators(), 0);
  image.countries.push_back({.name = "ABCDEF", .code = 1});
  ASSERT_TRUE(image.RebuildOperators());
  ASSERT_EQ(image.ParseOperators(), 0);
  EXPECT_EQ(image.countries[0].name, "ABCD");

  image.countries[0].operators.push_back({.name = std::string(121, 'n')});
  const Bytes before = testing::ImageBytes(image);
  const Status rebuilt = image.RebuildOperators();
  ASSERT_FALSE(rebuilt);
  EXPECT_NE(rebuilt.message().find("120"), std::string::npos) << rebuilt.message();
  EXPECT_EQ(testing::ImageBytes(image), before);
}

TEST(OperatorSection, AChainOverSixteenKibIsRefusedAndNothingChanges) {
  FlashImage image = testing::DemoImageOf();
  ASSERT_EQ(image.ParseOperators(), 0);
  const Bytes before = testing::ImageBytes(image);
  // 16 + 124 * 132 = 16384 bytes fit exactly; one more byte does not.
  Country big{.name = "BIG", .code = 1};
  big.operators.assign(132, {.name = std::string(120, 'n')});
  image.countries.assign(1, big);
  EXPECT_TRUE(image.RebuildOperators());
  ASSERT_EQ(ChainOf(image).size(), 16384u);

  FlashImage other = testing::DemoImageOf();
  ASSERT_EQ(other.ParseOperators(), 0);
  big.name = "BIGR";
  other.countries.assign(1, big);
  other.countries.push_back({.name = "ONE"});  // 16 more bytes
  const Status rebuilt = other.RebuildOperators();
  ASSERT_FALSE(rebuilt);
  EXPECT_NE(rebuilt.message().find("16 KiB"), std::string::npos) << rebuilt.message();
  EXPECT_EQ(testing::ImageBytes(other), before);
}

TEST(OperatorSection, NoCntrBlockParsesEmptyAndAnEmptyTableClearsTheChain) {
  FlashImage image = ImageWithChain({'C', 'N', 'T', 'X', 0, 0, 0, 16, 0, 0, 0, 0, 0, 0xF0, 0, 0});
  ASSERT_EQ(image.ParseOperators(), 0);
  EXPECT_TRUE(image.countries.empty());
  ASSERT_TRUE(image.RebuildOperators());
  EXPECT_TRUE(ChainOf(image).empty());
  EXPECT_EQ(image.sectionLength[kOperatorSection], 8 + 12 + 16);
  const Bytes section = testing::SectionBytes(image, kOperatorSection);
  EXPECT_EQ(Bytes(section.begin() + 8, section.begin() + 20), Bytes(12, 0x5A));
  EXPECT_EQ(Bytes(section.end() - 16, section.end()), Bytes(16, 0xA5));
}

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

  for (const Bytes& chain : {tooShort, pastTheTail, tooManyRecords, nameOutside, cutHead}) {
    FlashImage image = ImageWithChain(chain);
    EXPECT_EQ(image.ParseOperators(), -1);
    EXPECT_TRUE(image.countries.empty());
  }
  FlashImage image = ImageWithChain(good);
  ASSERT_EQ(image.ParseOperators(), 0);
  EXPECT_EQ(image.countries.at(0).operators.at(0).name, "abc");

  FlashImage noPpm;
  noPpm.AllocateData(64);
  EXPECT_EQ(noPpm.ParseOperators(), -1);
  EXPECT_EQ(noPpm.RebuildOperators().error().code, ErrorCode::NoPpm);
}

}  // namespace
}  // namespace kestrix

namespace kestrix {
namespace {

// Every byte of the demo operator section flipped in turn: the parse either
// refuses or gives a table that rebuilds and parses again.
TEST(OperatorSection, EveryFlippedByteIsReadSafely) {
  const FlashImage base = testing::SmallImageWith(kOperatorSection, DemoOperatorSection("3310"));
  {
    FlashImage unflipped = base;
    ASSERT_EQ(unflipped.ParseOperators(), 0);
    ASSERT_EQ(unflipped.countries.size(), 6u);
  }
  const auto start = static_cast<std::size_t>(base.sectionOffset[kOperatorSection]);
  const auto length = static_cast<std::size_t>(base.sectionLength[kOperatorSection]);
  for (std::size_t i = start + 8; i < start + length; ++i) {
    for (std::uint8_t mask : {std::uint8_t{0x01}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
      FlashImage image = base;
      image.data()[i] ^= mask;
      if (image.ParseOperators() != 0) continue;
      const std::size_t count = image.countries.size();
      const Bytes before = testing::ImageBytes(image);
      if (image.RebuildOperators()) {
        ASSERT_EQ(image.ParseOperators(), 0) << "byte " << i;
        EXPECT_EQ(image.countries.size(), count) << "byte " << i;
      } else {
        EXPECT_EQ(testing::ImageBytes(image), before) << "byte " << i;
      }
    }
  }
}

}  // namespace
}  // namespace kestrix
