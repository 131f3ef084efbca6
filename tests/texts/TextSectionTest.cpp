/*
 * Tests the parsing and rebuilding of the text section. The section holds a chain of language
 * blocks, each with a 16-byte head, one length byte per text, the texts, and fill up to a multiple
 * of four. Chains are built by hand with Block and Concat, and ImageWithChain frames them into a
 * demo image. ParseTexts or ParseInto then read them into a LanguageTable, which RebuildTexts
 * writes back. The cases check byte-exact round trips, the fill and wide-text rules, length and
 * space limits, and that every refused parse or rebuild leaves the image bytes as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ModelCases.h"
#include "core/PhoneModel.h"
#include "texts/DemoTexts.h"
#include "texts/SectionFixtures.h"
#include "texts/TextChain.h"

namespace kestrix {
namespace {

using testing::Bytes;

// A language block laid out by hand: head, length bytes, texts, fill.
Bytes Block(std::uint32_t id, const std::string& name, std::uint8_t flag0, const std::vector<Bytes>& texts,
            std::uint8_t fill = 0xFF) {
  // For a wide block each length byte counts two-byte units, so a 4-byte text gets the length byte
  // 2; otherwise it counts bytes.
  const bool wide = flag0 == kWideTextFlag;
  // Head layout: id at bytes 0-3, block length at 4-7, name from byte 8, flag at byte 12, the rest
  // zero.
  Bytes block(16, 0);
  WriteBE32(&block[0], id);
  std::copy(name.begin(), name.end(), block.begin() + 8);
  block[12] = flag0;
  for (const Bytes& text : texts) block.push_back(static_cast<std::uint8_t>(wide ? text.size() / 2 : text.size()));
  for (const Bytes& text : texts) block.insert(block.end(), text.begin(), text.end());
  // The length is taken before padding, so it excludes the fill: 16 head bytes + 2 length bytes +
  // 5 text bytes give 23, then one fill byte makes 24.
  WriteBE32(&block[4], static_cast<std::uint32_t>(block.size()));
  while (block.size() % 4 != 0) block.push_back(fill);
  return block;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Puts the chain, wrapped by FramedChain, in place of the demo image's text section content, so a
// test sets every block byte.
FlashImage ImageWithChain(const Bytes& chain) {
  FlashImage image = testing::DemoImageOf();
  LanguageTable table;
  testing::ReplaceSectionContent(image, kTextSection, testing::FramedChain(chain));
  return image;
}

// Runs the round trip once per phone model from EveryModel, each case named by ModelCaseName.
class DemoTexts : public ::testing::TestWithParam<PhoneModelEntry> {};

TEST_P(DemoTexts, ParseAndRebuildGiveBackTheSameBytes) {
  FlashImage image = testing::DemoImageOf(std::string(GetParam().model));
  LanguageTable table;
  const Bytes before = testing::ImageBytes(image);
  ASSERT_TRUE(testing::ParseInto(image, table));
  ASSERT_EQ(table.languages.size(), 5u);
  // An unchanged table must rebuild to the very bytes it was parsed from, fill included.
  ASSERT_TRUE(RebuildTexts(image, table));
  EXPECT_EQ(testing::ImageBytes(image), before);
}

INSTANTIATE_TEST_SUITE_P(AllModels, DemoTexts, testing::EveryModel(), testing::ModelCaseName());

TEST(TextSection, DemoLanguagesReadThroughTheirCharacterTables) {
  FlashImage image = testing::DemoImageOf("6210");
  LanguageTable table;
  ASSERT_TRUE(testing::ParseInto(image, table));
  struct Expected {
    std::string name;
    std::int32_t id;
    std::size_t text;
    std::string display;
  };
  // Each case gives a language name, its language id, a text index and the text as the table holds
  // it; bytes the parse shows as \xHH escapes appear escaped here, and line ends stay as CR LF.
  const Expected cases[] = {
      {"ENGL", 1, 0, "Menu 6210"},
      {"ENGL", 1, 2, "Call\r\nregister"},
      {"ENGL", 1, 3, ""},
      {"ENGL", 1, 4, "Price \\x7B5\\x7D a\\x5Cb"},
      {"DEUT", 2, 4, "Gr\xF5\xDF" "e \xC4nderung"},
      {"MAGY", 12, 4, "Hossz\xFB \xF5r"},
      {"MAGY", 12, 1, "\xDCzenetek"},
      {"TURK", 51, 4, "Se\xE7im \xA3"},
      {"CHIN", 30, 1, "\\x00M\\x00e\\x00n\\x00u"},
      {"CHIN", 30, 2, "\\x00\r\n\\x00A"},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.name + " text " + std::to_string(c.text));
    const auto found = std::find_if(table.languages.begin(), table.languages.end(),
                                    [&](const LanguageBlock& l) { return l.name == c.name; });
    ASSERT_NE(found, table.languages.end());
    EXPECT_EQ(found->languageId, c.id);
    // Every demo language has six texts, and text 3 of ENGL is empty.
    EXPECT_EQ(found->textCount, 6);
    ASSERT_EQ(found->texts.size(), 6u);
    EXPECT_EQ(found->texts[c.text], c.display);
  }
  // The last language of the table is the wide one.
  EXPECT_TRUE(table.languages.back().IsWide());
}

TEST(TextSection, BlockOfLength23IsFollowedByOneFillByte) {
  // 16 + 2 length bytes + 5 text bytes = 23.
  const Bytes first = Block(1, "ENGL", 0, {{'a', 'b', 'c'}, {'d', 'e'}}, 0x00);
  // The 23-byte block is padded to 24 with the given 0x00 fill, which a rebuild does not keep.
  ASSERT_EQ(first.size(), 24u);
  // The second block is 16 + 2 + 1 = 19 bytes, padded to 20 with 0xFF.
  const Bytes chain = Concat({first, Block(2, "DEUT", 0, {{'x'}, {}})});
  FlashImage image = ImageWithChain(chain);
  LanguageTable table;
  ASSERT_TRUE(testing::ParseInto(image, table));
  ASSERT_EQ(table.languages.size(), 2u);
  EXPECT_EQ(table.languages[0].blockLength, 23);
  EXPECT_EQ(table.languages[1].name, "DEUT");
  EXPECT_EQ(table.languages[1].texts, (std::vector<std::string>{"x", ""}));

  // The rebuild writes the fill bytes as 0xFF and nothing else differs.
  Bytes expected = testing::SectionBytes(image, kTextSection);
  // The section bytes reach the chain after 8 + 12 bytes, so index 8 + 12 + 23 is the first
  // block's only fill byte, the one byte the rebuild changes.
  expected[8 + 12 + 23] = 0xFF;
  ASSERT_TRUE(RebuildTexts(image, table));
  EXPECT_EQ(testing::SectionBytes(image, kTextSection), expected);
}

TEST(TextSection, ALastBlockWithoutRoomForItsFillEndsAtTheTail) {
  // 16 + 1 length byte + 4 text bytes = 21: its three fill bytes would reach into the tail.
  Bytes last = Block(1, "ENGL", 0, {{'a', 'b', 'c', 'd'}});
  // Cutting the block back to its declared 21 bytes drops its fill, so the chain ends exactly
  // where the tail begins.
  last.resize(21);
  FlashImage image = ImageWithChain(last);
  LanguageTable table;
  ASSERT_TRUE(testing::ParseInto(image, table));
  ASSERT_EQ(table.languages.size(), 1u);
  EXPECT_EQ(table.languages[0].texts, std::vector<std::string>{"abcd"});
  const auto blocks = WalkTextChain(image);
  ASSERT_TRUE(blocks);
  // The walk ends the last block at the start of the tail, not after fill that is not there.
  EXPECT_EQ(blocks->back().end,
            image.sectionOffset[kTextSection] + image.sectionLength[kTextSection] - kTextTailLength);
}

TEST(TextSection, RebuildWritesTheReverseLookupsCodes) {
  // Each block has a 16-byte head and one length byte, so its text starts 17 bytes in; the blocks
  // take 20, 20 and 24 bytes, which puts them at chain offsets 0, 20 and 40.
  FlashImage image = ImageWithChain(Concat({Block(2, "DEUT", 0, {{0xEF, 0xDF}}), Block(51, "TURK", 0, {{0x86}}),
                                           Block(12, "MAGY", 0, {{0xC5, 0xA1, 0xC3, 0x91}})}));
  LanguageTable table;
  ASSERT_TRUE(testing::ParseInto(image, table));
  ASSERT_TRUE(RebuildTexts(image, table));
  ASSERT_TRUE(testing::ParseInto(image, table));
  const auto chainStart = static_cast<std::size_t>(image.sectionOffset[kTextSection] + kTextChainStart);
  const auto at = [&](std::size_t offset) { return image.data()[chainStart + offset]; };
  EXPECT_EQ(at(17), 0xDF);  // 0xEF comes back as 0xDF
  EXPECT_EQ(at(20 + 17), 0x97);  // 0x86 comes back as 0x97
  EXPECT_EQ(at(40 + 17), 0xC3);  // the lead byte chosen by the code
  EXPECT_EQ(at(40 + 19), 0xC5);
}

TEST(TextSection, WideTextsCountTwoByteUnitsAndOddTextsAreCompleted) {
  // Text 0 is four bytes, so two units; text 1 is empty.
  FlashImage image = ImageWithChain(Block(30, "CHIN", kWideTextFlag, {{0x00, 'A', 0x4E, 0x2D}, {}}));
  LanguageTable table;
  ASSERT_TRUE(testing::ParseInto(image, table));
  ASSERT_EQ(table.languages.size(), 1u);
  EXPECT_EQ(table.languages[0].texts[0], "\\x00AN-");
  table.languages[0].texts[1] = "\\x41";  // one byte: completed by a zero
  ASSERT_TRUE(RebuildTexts(image, table));
  const auto chainStart = static_cast<std::size_t>(image.sectionOffset[kTextSection] + kTextChainStart);
  const Bytes block(image.data().begin() + static_cast<std::ptrdiff_t>(chainStart),
                    image.data().begin() + static_cast<std::ptrdiff_t>(chainStart) + 24);
  // After the edit: 16 head bytes, two length bytes, 4 + 2 text bytes, which is 24 and needs no
  // fill.
  EXPECT_EQ(ReadBE32(&block[4]), 16u + 2 + 4 + 2);
  // The length bytes count units: 2 for text 0, 1 for the completed text 1.
  EXPECT_EQ(block[16], 2);
  EXPECT_EQ(block[17], 1);
  EXPECT_EQ(Bytes(block.begin() + 22, block.begin() + 24), (Bytes{0x41, 0x00}));
  ASSERT_TRUE(testing::ParseInto(image, table));
  // The written byte reads back as a plain character, and the added zero reads back as an escape.
  EXPECT_EQ(table.languages[0].texts[1], "A\\x00");
}

TEST(TextSection, TextsLongerThanTheirLengthByteAreRefusedAndNothingChanges) {
  struct Case {
    std::uint8_t flag0;
    std::string text;
    bool fits;
  };
  // Narrow texts hold at most 255 bytes and wide ones 255 units: 510 bytes are 255 units, while
  // 511 bytes get a zero added, making 512 bytes and 256 units.
  const Case cases[] = {
      {0, std::string(255, 'a'), true},
      {0, std::string(256, 'a'), false},
      {0, std::string(254, 'a') + "\xE1", true},  // dropped character: 254 bytes
      {kWideTextFlag, std::string(510, 'a'), true},
      {kWideTextFlag, std::string(511, 'a'), false},  // completed to 256 units
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    // The second block is named CHIN but is wide only when flag0 says so; the ENGL edit shows that
    // a refusal also drops the changes made to other languages.
    FlashImage image = ImageWithChain(Concat({Block(1, "ENGL", 0, {{'a'}}), Block(30, "CHIN", c.flag0, {{}})}));
    LanguageTable table;
    ASSERT_TRUE(testing::ParseInto(image, table));
    table.languages[0].texts[0] = "changed";
    table.languages[1].texts[0] = c.text;
    const Bytes before = testing::ImageBytes(image);
    const Status rebuilt = RebuildTexts(image, table);
    EXPECT_EQ(rebuilt.ok(), c.fits);
    if (c.fits) continue;
    // The refusal names the text index and the quoted language name.
    EXPECT_NE(rebuilt.message().find("text 0"), std::string::npos) << rebuilt.message();
    EXPECT_NE(rebuilt.message().find("\"CHIN\""), std::string::npos) << rebuilt.message();
    EXPECT_EQ(testing::ImageBytes(image), before);
  }
}

TEST(TextSection, GrowthBeyondTheFreeSpaceIsRefusedAndNothingChanges) {
  FlashImage image = testing::DemoImageOf();
  LanguageTable table;
  ASSERT_TRUE(testing::ParseInto(image, table));
  const Bytes before = testing::ImageBytes(image);
  LanguageBlock huge = table.languages[0];
  // free/200 + 1 texts of 200 bytes each total more than the free space, while each text stays
  // under the 255 limit, so room is the only reason to refuse.
  huge.texts.assign(static_cast<std::size_t>(image.PpmFreeSpace() / 200 + 1), std::string(200, 'x'));
  table.languages.push_back(huge);
  const Status rebuilt = RebuildTexts(image, table);
  EXPECT_FALSE(rebuilt);
  EXPECT_EQ(rebuilt.error().code, ErrorCode::NoRoom);
  EXPECT_EQ(testing::ImageBytes(image), before);
}

TEST(TextSection, AddedAndRemovedLanguagesAreAddedAndRemovedInTheSection) {
  FlashImage image = testing::DemoImageOf();
  LanguageTable table;
  ASSERT_TRUE(testing::ParseInto(image, table));
  const std::int32_t lengthBefore = image.sectionLength[kTextSection];
  // The offset of the section at index 4 must move by exactly the text section's change in length.
  const std::int32_t fontsAfter = image.sectionOffset[4];
  LanguageBlock copy = table.languages[1];
  copy.name = "DEU0";
  table.languages.push_back(copy);
  // Language 0 is removed and a renamed copy of language 1 is appended, so the section changes
  // size.
  table.languages.erase(table.languages.begin());
  const auto expected = table.languages;
  ASSERT_TRUE(RebuildTexts(image, table));
  EXPECT_NE(image.sectionLength[kTextSection], lengthBefore);
  EXPECT_EQ(image.sectionOffset[4] - fontsAfter, image.sectionLength[kTextSection] - lengthBefore);
  // Parsing the rebuilt image gives back the edited languages in their new order.
  ASSERT_TRUE(testing::ParseInto(image, table));
  ASSERT_EQ(table.languages.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(table.languages[i].name, expected[i].name);
    EXPECT_EQ(table.languages[i].texts, expected[i].texts);
  }
  // The tail is carried behind the new chain.
  const Bytes section = testing::SectionBytes(image, kTextSection);
  Bytes tail;
  for (std::uint8_t i = 0; i < 16; ++i) tail.push_back(static_cast<std::uint8_t>(0xA0 + i));
  // The last 16 section bytes are the fixture's tail and follow the new chain unchanged.
  EXPECT_EQ(Bytes(section.end() - 16, section.end()), tail);
}

TEST(TextSection, EmptyChainAndEmptyTable) {
  // An empty chain parses to no languages, and an empty table rebuilds without touching a byte.
  FlashImage image = ImageWithChain({});
  LanguageTable table;
  ASSERT_TRUE(testing::ParseInto(image, table));
  EXPECT_TRUE(table.languages.empty());
  const Bytes before = testing::ImageBytes(image);
  ASSERT_TRUE(RebuildTexts(image, table));
  EXPECT_EQ(testing::ImageBytes(image), before);

  // Removing every language leaves head, carried bytes and tail.
  FlashImage demo = testing::DemoImageOf();
  LanguageTable demoTable;
  ASSERT_TRUE(testing::ParseInto(demo, demoTable));
  demoTable.languages.clear();
  ASSERT_TRUE(RebuildTexts(demo, demoTable));
  // 8 + 12 + 16 = 36 bytes, so no block is left at all.
  EXPECT_EQ(demo.sectionLength[kTextSection], 8 + 12 + 16);
  EXPECT_TRUE(testing::ParseInto(demo, demoTable));
}

TEST(TextSection, DamagedChainsAreNotParsedAndNotRewritten) {
  // zeroLength declares length 0, pastTheTail declares 0x100 bytes where the chain holds 20,
  // notAddingUp has a text longer than its block, hugeLength a length near the 32-bit limit, and
  // shortHead six bytes where a head needs sixteen.
  Bytes zeroLength = Block(1, "ENGL", 0, {{'a'}});
  WriteBE32(&zeroLength[4], 0);
  Bytes pastTheTail = Block(1, "ENGL", 0, {{'a'}});
  WriteBE32(&pastTheTail[4], 0x100);
  Bytes notAddingUp = Block(1, "ENGL", 0, {{'a', 'b', 'c'}});
  notAddingUp[16] = 5;  // the text would run past the block
  Bytes hugeLength = Block(1, "ENGL", 0, {{'a'}});
  WriteBE32(&hugeLength[4], 0xFFFFFFF0u);
  const Bytes shortHead = {0, 0, 0, 1, 0, 0};
  const Bytes goodFirst = Block(1, "ENGL", 0, {{'a'}});

  // The parse names the chain's fault and the image offset of the block at fault.
  struct Case {
    Bytes chain;
    std::int32_t brokenBlock;  // offset in the chain
  };
  const Case cases[] = {
      {zeroLength, 0},  {pastTheTail, 0}, {notAddingUp, 0}, {hugeLength, 0}, {shortHead, 0},
      {Concat({goodFirst, zeroLength}), static_cast<std::int32_t>(goodFirst.size())},
  };
  for (const Case& c : cases) {
    FlashImage image = ImageWithChain(c.chain);
    const auto parsed = ParseTexts(image);
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().code, ErrorCode::NoTable);
    EXPECT_EQ(parsed.message(), "the language blocks do not fit the text section");
    // The offset is the faulty block's place in the image: section start, then chain start, then
    // the block's offset in the chain.
    EXPECT_EQ(parsed.error().offset, image.sectionOffset[kTextSection] + kTextChainStart + c.brokenBlock);
    LanguageTable table;
    const Bytes before = testing::ImageBytes(image);
    // Even with an empty table, the rebuild refuses because of the image's damaged chain, and it
    // writes nothing.
    EXPECT_FALSE(RebuildTexts(image, table));
    EXPECT_EQ(testing::ImageBytes(image), before);
  }

  // A section too short for its own frame: no block is at fault.
  FlashImage image = testing::DemoImageOf();
  LanguageTable table;
  // Twenty zero bytes are shorter than the 36-byte frame of head, carried bytes and tail.
  testing::ReplaceSectionContent(image, kTextSection, Bytes(20, 0));
  const auto parsed = ParseTexts(image);
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.message(), "the language blocks do not fit the text section");
  EXPECT_EQ(parsed.error().offset, -1);
  EXPECT_FALSE(RebuildTexts(image, table));

  FlashImage noPpm;
  LanguageTable noPpmTable;
  // A bare 64-byte image: the parse reports no PPM area at offset -1, and the rebuild refuses with
  // NoPpm.
  noPpm.AllocateData(64);
  const auto withoutPpm = ParseTexts(noPpm);
  ASSERT_FALSE(withoutPpm);
  EXPECT_EQ(withoutPpm.message(), "no PPM area was found");
  EXPECT_EQ(withoutPpm.error().offset, -1);
  EXPECT_EQ(RebuildTexts(noPpm, noPpmTable).error().code, ErrorCode::NoPpm);
}

}  // namespace
}  // namespace kestrix

namespace kestrix {
namespace {

// Every byte of the demo text section flipped in turn: the parse either
// refuses or gives a table that rebuilds (or is refused without a change)
// and parses again to as many languages.
TEST(TextSection, EveryFlippedByteIsReadSafely) {
  // The 3310 demo section in a small image, which parses to five languages before any flip.
  const FlashImage base = testing::SmallImageWith(kTextSection, DemoTextSection("3310"));
  {
    FlashImage unflipped = base;
    LanguageTable unflippedTable;
    ASSERT_TRUE(testing::ParseInto(unflipped, unflippedTable));
    ASSERT_EQ(unflippedTable.languages.size(), 5u);
  }
  const auto start = static_cast<std::size_t>(base.sectionOffset[kTextSection]);
  const auto length = static_cast<std::size_t>(base.sectionLength[kTextSection]);
  // Flips start 8 bytes into the section, so its first 8 bytes stay as they are.
  for (std::size_t i = start + 8; i < start + length; ++i) {
    // Each byte is flipped in its lowest bit, its highest bit and in all eight bits, each time on
    // a fresh copy of the base.
    for (std::uint8_t mask : {std::uint8_t{0x01}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
      FlashImage image = base;
      LanguageTable table;
      image.data()[i] ^= mask;
      // A refused parse is an accepted outcome.
      if (!testing::ParseInto(image, table)) continue;
      const std::size_t count = table.languages.size();
      const Bytes before = testing::ImageBytes(image);
      // A rebuild that succeeds must give an image that parses to the same number of languages;
      // one that fails must leave the image as it was.
      if (RebuildTexts(image, table)) {
        ASSERT_TRUE(testing::ParseInto(image, table)) << "byte " << i;
        EXPECT_EQ(table.languages.size(), count) << "byte " << i;
      } else {
        EXPECT_EQ(testing::ImageBytes(image), before) << "byte " << i;
      }
    }
  }
}

}  // namespace
}  // namespace kestrix
