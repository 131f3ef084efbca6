// The tone section and the MCU ringtone table: entry layout, parse and
// rebuild, ID renumbering, MCU block lengths, relocation and refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/ByteOrder.h"
#include "core/ModelCases.h"
#include "features/Feature.h"
#include "core/PhoneModel.h"
#include "ringtones/RingtoneEntry.h"
#include "ParsedRingtones.h"

namespace kestrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// EXPECT is used because the function returns a value. A failure prints the result's message.
FlashImage Demo(const std::string& model) {
  auto made = MakeDemoImage({.model = model});
  EXPECT_TRUE(made) << made.message();
  return std::move(made.value());
}

// One instance runs for each phone model entry, so every model's demo image goes through the round
// trip.
class RingtonesOfEveryModel : public ::testing::TestWithParam<PhoneModelEntry> {};

TEST_P(RingtonesOfEveryModel, ParseThenRebuildGivesBackTheSameBytes) {
  const std::string model(GetParam().model);
  FlashImage image = Demo(model);
  RingtoneTable table;
  const Bytes before(image.data().begin(), image.data().end());
  ASSERT_TRUE(Reparse(image, table));
  EXPECT_EQ(table.ppmRingtoneCount, 6);
  // These four models have no MCU table. The others each have three MCU ringtones, listed after
  // the six PPM ones.
  const bool hasTable = model != "6210" && model != "6250" && model != "7110" && model != "8855";
  EXPECT_EQ(table.mcuRingtoneCount, hasTable ? 3 : 0);
  ASSERT_EQ(table.ringtones.size(), static_cast<std::size_t>(table.ppmRingtoneCount + table.mcuRingtoneCount));
  EXPECT_EQ(table.ringtones[0].name, "Ring");
  EXPECT_EQ(table.ringtones[3].name, "Wake up");
  if (hasTable) {
    EXPECT_EQ(table.ringtones[6].name, "MCU_Ringtone0");
    EXPECT_EQ(table.ringtones[8].name, "MCU_Ringtone2");
    EXPECT_EQ(table.ringtones[8].data.back(), 0x0B);
  }

  // Rebuilding an unchanged table must write back exactly the bytes that were parsed.
  ASSERT_TRUE(RebuildRingtones(image, table));
  EXPECT_TRUE(std::equal(before.begin(), before.end(), image.data().begin()));
}

INSTANTIATE_TEST_SUITE_P(AllModels, RingtonesOfEveryModel, testing::EveryModel(), testing::ModelCaseName());

Ringtone Named(const std::string& name, Bytes data, std::uint32_t type = kTypeRingtone) {
  Ringtone ringtone;
  ringtone.name = name;
  ringtone.type = type;
  ringtone.data = std::move(data);
  return ringtone;
}

// Entries are padded with 0xFF to a multiple of 4. For 8-bit with 7 data bytes, 22+4+7 = 33
// becomes 36. For 16-bit, the count takes 2 bytes, 4 characters take 8 and the 0 takes 2, which
// puts the type at 28. Then 28+4+6 = 38 becomes 40.
TEST(RingtoneEntry, NameFormsAndPadding) {
  struct Case {
    const char* what;
    NameForm form;
    std::size_t dataBytes;
    std::size_t entryLength;
    std::size_t typeAt;
  };
  const Case cases[] = {
      {"8-bit, 6 data bytes: no padding", NameForm::Bits8, 6, 32, 22},
      {"8-bit, 7 data bytes: three 0xFF", NameForm::Bits8, 7, 36, 22},
      {"16-bit, 6 data bytes: two 0xFF", NameForm::Bits16, 6, 40, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto entry = EncodeRingtoneEntry(Named("Ring", Bytes(c.dataBytes, 0x5A)), c.form);
    ASSERT_TRUE(entry);
    const Bytes& bytes = entry.value();
    ASSERT_EQ(bytes.size(), c.entryLength);
    EXPECT_EQ(ReadBE32(&bytes[4]), c.entryLength);
    EXPECT_EQ(ReadBE32(&bytes[c.typeAt]), kTypeRingtone);
    if (c.form == NameForm::Bits8) {
      EXPECT_EQ(Bytes(bytes.begin() + 16, bytes.begin() + 22), (Bytes{5, 'R', 'i', 'n', 'g', 0}));
    } else {
      // The 16-bit count is also the character count plus one, 5, with each character stored as
      // two bytes, high byte first.
      EXPECT_EQ(Bytes(bytes.begin() + 16, bytes.begin() + 28), (Bytes{0, 5, 0, 'R', 0, 'i', 0, 'n', 0, 'g', 0, 0}));
    }
    for (std::size_t i = c.typeAt + 4 + c.dataBytes; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], 0xFF);

    const RingtoneEntryFields back = DecodeRingtoneEntry(bytes);
    EXPECT_EQ(back.form, c.form);
    EXPECT_EQ(back.name, "Ring");
    EXPECT_EQ(back.type, kTypeRingtone);
    // Decoding keeps the padding bytes in the data, so the data size is the entry length less the
    // type's end.
    EXPECT_EQ(back.data.size(), c.entryLength - c.typeAt - 4);  // padding included
  }
}

// Bytes 4 to 7 of each case hold the entry length. The count at byte 16 points past the bytes that
// follow or has its top bit set. Decoding must only ever return name and data no longer than the
// entry.
TEST(RingtoneEntry, MalformedCountsNeverReadOutsideTheEntry) {
  // Each entry is handed over as a span of exactly its bytes; under the
  // sanitizers a read beyond it would abort.
  struct Case {
    const char* what;
    Bytes entry;
  };
  const Case cases[] = {
      {"count byte with the top bit set", {0, 0, 0, 1, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0x90, 'a', 'b', 0, 0, 2, 0xFC, 9}},
      {"16-bit count beyond the entry", {0, 0, 0, 1, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x7F, 0, 'a'}},
      {"negative 16-bit count", {0, 0, 0, 1, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0, 'a'}},
      {"8-bit count beyond the entry", {0, 0, 0, 1, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0x7E, 'a', 'b', 'c'}},
      {"shorter than the fixed fields", {0, 0, 0, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RingtoneEntryFields fields = DecodeRingtoneEntry(c.entry);
    EXPECT_LE(fields.name.size(), c.entry.size());
    EXPECT_LE(fields.data.size(), c.entry.size());
  }
}

TEST(RingtoneEntry, NamesOver126CharactersAreRefused) {
  // With 126 characters the 8-bit count is 127, the largest value without the top bit. With 127
  // characters the name is refused, and the message names the limit.
  EXPECT_TRUE(EncodeRingtoneEntry(Named(std::string(126, 'x'), {}), NameForm::Bits8));
  const auto refused = EncodeRingtoneEntry(Named(std::string(127, 'x'), {}), NameForm::Bits8);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.message().find("126"), std::string::npos);
}

// IDs are checked in list order. A repeated ID becomes the smallest unused ID from 1 up: for
// {3,3,1} the second 3 becomes 1, so the later 1 becomes 2. The repeated 300s stay as they are.
TEST(ToneSection, IdsAreMadeUniqueInListOrder) {
  struct Case {
    std::vector<std::uint32_t> ids;
    std::vector<std::uint32_t> expected;
  };
  const Case cases[] = {
      {{3, 3, 1}, {3, 1, 2}},
      {{0, 0}, {0, 1}},
      {{5, 0}, {5, 0}},  // a ringtone added in the dialog keeps ID 0 while no earlier one has it
      {{300, 300, 2}, {300, 300, 2}},
  };
  for (const Case& c : cases) {
    FlashImage image = Demo("3310");
    RingtoneTable table;
    ASSERT_TRUE(Reparse(image, table));
    // All PPM ringtones are removed and the test ones are put in front of the MCU ringtones, so
    // the MCU part stays the same.
    table.ringtones.erase(table.ringtones.begin(), table.ringtones.begin() + table.ppmRingtoneCount);
    for (std::size_t i = 0; i < c.ids.size(); ++i) {
      Ringtone ringtone = Named("T" + std::to_string(i), {0x07, 0x0B});
      ringtone.id = c.ids[i];
      table.ringtones.insert(table.ringtones.begin() + static_cast<std::ptrdiff_t>(i), ringtone);
    }
    table.ppmRingtoneCount = static_cast<std::int32_t>(c.ids.size());
    ASSERT_TRUE(RebuildRingtones(image, table));
    for (std::size_t i = 0; i < c.ids.size(); ++i) EXPECT_EQ(table.ringtones[i].id, c.expected[i]);
    // Parsing again shows that the renumbered IDs were written into the image, not only into the
    // table.
    ASSERT_TRUE(Reparse(image, table));
    ASSERT_EQ(table.ppmRingtoneCount, static_cast<std::int32_t>(c.ids.size()));
    for (std::size_t i = 0; i < c.ids.size(); ++i) EXPECT_EQ(table.ringtones[i].id, c.expected[i]);
  }
}

TEST(ToneSection, EmptySectionAndGrowthBeyondThePpm) {
  FlashImage image = Demo("3310");
  RingtoneTable table;
  ASSERT_TRUE(Reparse(image, table));
  table.ringtones.erase(table.ringtones.begin(), table.ringtones.begin() + table.ppmRingtoneCount);
  table.ppmRingtoneCount = 0;
  ASSERT_TRUE(RebuildRingtones(image, table));
  // The closing record now stands at offset 20: no PPM ringtones.
  EXPECT_EQ(image.sectionLength[5], 8 + 12 + 16);
  ASSERT_TRUE(Reparse(image, table));
  EXPECT_EQ(table.ppmRingtoneCount, 0);

  const Bytes before(image.data().begin(), image.data().end());
  // The data is 4 bytes more than the free PPM space, so the rebuild must fail and leave every
  // image byte as it was.
  table.ringtones.insert(table.ringtones.begin(), Named("Huge", Bytes(static_cast<std::size_t>(image.PpmFreeSpace()) + 4, 0x5A)));
  table.ppmRingtoneCount = 1;
  const Status refused = RebuildRingtones(image, table);
  EXPECT_FALSE(refused);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), image.data().begin()));
}

TEST(ToneSection, EntryLengthsThatDoNotAdvanceEndTheWalk) {
  FlashImage image = Demo("3310");
  RingtoneTable table;
  // The first entry starts 20 bytes into section 5. The second entry follows it by the first
  // entry's length.
  const auto first = static_cast<std::size_t>(image.sectionOffset[5] + 20);
  ASSERT_TRUE(Reparse(image, table));
  const auto secondEntry = first + static_cast<std::size_t>(table.ringtones[0].entryLength);
  // Each of these lengths written into the second entry ends the walk after the first entry, and
  // parsing still succeeds.
  for (std::uint32_t length : {0u, 3u, 0x80000000u, 0xFFFFFFF0u}) {
    WriteBE32(&image.data()[secondEntry + 4], length);
    ASSERT_TRUE(Reparse(image, table));
    EXPECT_EQ(table.ppmRingtoneCount, 1) << length;
  }
}

// The MCU table of the demo image: blocks at 0x10100, 0x10110, 0x10120,
// the table at 0x10400.
constexpr std::size_t kTable = 0x10400;

TEST(McuRingtones, TableEndsAtAnIdWithANonZeroLowHalf) {
  FlashImage image = Demo("3310");
  RingtoneTable table;
  // This writes the low half of the ID word of the table's second 8-byte entry. That ID ends the
  // table, so only one MCU ringtone is read.
  WriteBE16(&image.data()[kTable + 8 + 6], 0x0001);
  ASSERT_TRUE(Reparse(image, table));
  EXPECT_EQ(table.mcuRingtoneCount, 1);
  EXPECT_EQ(table.mcuRingtoneTable, static_cast<std::int32_t>(kTable));
}

TEST(McuRingtones, LastBlockEndsAtItsEndInstructionOrAfter4094Bytes) {
  FlashImage image = Demo("3310");
  RingtoneTable table;
  ASSERT_TRUE(Reparse(image, table));
  EXPECT_EQ(table.ringtones.back().dataLength(), 12);  // 80 0A 01 05 02 5A 08 5C 08 06 07 0B

  // Without 07 0B in the 4096 bytes behind its type word the block is 4094 bytes long.
  FlashImage endless = Demo("3310");
  RingtoneTable endlessTable;
  const auto last = static_cast<std::size_t>(0x10124);
  for (std::size_t i = last; i < last + 4100; ++i) {
    if (endless.data()[i] == 0x07) endless.data()[i] = 0x08;
  }
  ASSERT_TRUE(Reparse(endless, endlessTable));
  EXPECT_EQ(endlessTable.ringtones.back().dataLength(), 4094);
}

TEST(McuRingtones, ABlockAtTheImageEndIsReadUpToItsLastByteAndNoFurther) {
  // Only the first entry counts: the second gets an ID with a nonzero low half.
  struct Case { std::int64_t fromEnd; std::int32_t count; std::size_t dataLength; };
  // The data is read to the image end, so its length is the distance from the end less 4: 4 gives
  // 0 bytes, 6 gives 2 and 7 gives 3. A block 3 bytes from the end is not read at all.
  for (const Case& c : {Case{4, 1, 0}, Case{3, 0, 0}, Case{6, 1, 2}, Case{7, 1, 3}}) {
    FlashImage image = Demo("3310");
    const std::int64_t block = image.size() - c.fromEnd;
    // The table stores block addresses as image offsets plus FlashBaseAddress.
    WriteBE32(&image.data()[kTable], static_cast<std::uint32_t>(block + FlashBaseAddress));
    WriteBE16(&image.data()[kTable + 8 + 6], 0x0001);
    // An end instruction cut by the image end is none.
    image.data()[static_cast<std::size_t>(image.size() - 1)] = 0x07;
    RingtoneTable table;
    ASSERT_TRUE(Reparse(image, table));
    ASSERT_EQ(table.mcuRingtoneCount, c.count) << c.fromEnd;
    if (c.count == 0) continue;
    EXPECT_EQ(table.ringtones.back().mcuOffset, block);
    EXPECT_EQ(table.ringtones.back().data.size(), c.dataLength) << c.fromEnd;
  }
}

TEST(McuRingtones, AGrownBlockMovesBehindTheSignatureAndLaterOnesStillPack) {
  FlashImage image = Demo("3310");
  RingtoneTable table;
  ASSERT_TRUE(Reparse(image, table));
  const std::size_t first = static_cast<std::size_t>(table.ppmRingtoneCount);
  Ringtone& grown = table.ringtones[first];
  // The block no longer fits below the table, so it moves to 16 bytes after the signature. The
  // table's first address is rewritten, and the shrunk second block packs into the old place at
  // 0x10100.
  grown.data.assign(0x400, 0x5A);  // no longer fits below the table at 0x10400
  table.ringtones[first + 1].data = {0x80, 0x0A, 0x01, 0x07, 0x0B};
  ASSERT_TRUE(RebuildRingtones(image, table));

  const std::int32_t relocated = image.signatureOffset + 16;
  EXPECT_EQ(table.ringtones[first].mcuOffset, relocated);
  EXPECT_EQ(ReadBE32(&image.data()[kTable]), static_cast<std::uint32_t>(relocated) + FlashBaseAddress);
  EXPECT_EQ(table.ringtones[first + 1].mcuOffset, 0x10100);  // packed where the first one was
  EXPECT_EQ(table.ringtones[first + 2].mcuOffset, 0x1010C);

  ASSERT_TRUE(Reparse(image, table));
  ASSERT_EQ(table.mcuRingtoneCount, 3);
  EXPECT_EQ(table.ringtones[first].mcuOffset, relocated);
  EXPECT_EQ(Bytes(table.ringtones[first].data.begin(), table.ringtones[first].data.begin() + 4), Bytes(4, 0x5A));
}

TEST(McuRingtones, RelocationPastTheMcuEndIsRefusedAndChangesNothing) {
  FlashImage image = Demo("3310");
  RingtoneTable table;
  ASSERT_TRUE(Reparse(image, table));
  const Bytes before(image.data().begin(), image.data().end());
  const std::size_t first = static_cast<std::size_t>(table.ppmRingtoneCount);
  // A block as long as the space from the signature to mcuEnd, placed 16 bytes after the
  // signature, would run past mcuEnd. The whole rebuild, the PPM rename included, is refused and
  // nothing is written.
  table.ringtones[first].data.assign(static_cast<std::size_t>(image.mcuEnd - image.signatureOffset), 0x5A);
  table.ringtones[0].name = "Renamed";  // a PPM change that must not be written either
  const Status refused = RebuildRingtones(image, table);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.message().find("MCU area"), std::string::npos);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), image.data().begin()));
  EXPECT_EQ(table.ringtones[first].mcuOffset, 0x10100);
}

TEST(McuRingtones, ModelsWithoutATableAndImagesWithoutPattern) {
  FlashImage image = Demo("3310");
  RingtoneTable table;
  // With the byte at 0x10010 changed, no MCU table is read, but the six PPM ringtones still are.
  image.data()[0x10010] = 0x22;  // the code pattern is gone
  ASSERT_TRUE(Reparse(image, table));
  EXPECT_EQ(table.mcuRingtoneCount, 0);
  EXPECT_EQ(table.ppmRingtoneCount, 6);

  // Without a PPM there is no table, and the reason says so.
  FlashImage noPpm;
  const auto refused = ParseRingtones(noPpm);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().code, ErrorCode::NoTable);
  EXPECT_EQ(refused.message(), "no PPM area was found");
  EXPECT_EQ(refused.error().offset, -1);
}

TEST(RingtoneNames, TypesIdsAndLength) {
  const std::pair<std::uint32_t, const char*> types[] = {
      {0x0002FC09, "Ringtone"},   {0x0002FC0A, "Call tone"}, {0x0002FD09, "SMS(increasing vol.)"},
      {0x0002FD0A, "SMS"},        {0x00090A01, "Alarm clock1"}, {0x00801340, "You win!"},
      {0x00090123, "Game sound"}, {0x0012ABCD, "0012ABCD"},
  };
  // A type with no name is shown as its value in eight hex digits.
  for (const auto& [type, name] : types) EXPECT_EQ(RingtoneTypeName(type), name);
  // IDs are padded to four digits, and longer ones are not cut.
  EXPECT_EQ(FormatRingtoneId(7), "0007");
  EXPECT_EQ(FormatRingtoneId(12345), "12345");
  Ringtone ringtone;
  ringtone.seconds = 75;
  ringtone.notes.resize(40);
  EXPECT_EQ(RingtoneLengthText(ringtone), "1:15, 40 tones");
  ringtone.seconds = 65;
  // The seconds are not padded with zeros: 65 seconds reads "1:5".
  EXPECT_EQ(RingtoneLengthText(ringtone).substr(0, 4), "1:5,");
}

}  // namespace
}  // namespace kestrix
