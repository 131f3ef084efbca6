/*
 * Checks how FlashImage::ReplaceRange edits a stretch of a hand-laid tiny image's PPM. Each growth
 * or shrink resizes the section that holds the stretch, moves every later section, and rewrites
 * each moved section's stored length. Growth uses the erased bytes behind the PPM, and shrinking
 * leaves 0xFF where the tail used to be. Edits that are out of range or too large are refused and
 * change nothing. PpmSnapshot and EditAllOrNothing put bytes, section tables and a caller's table
 * back when a step fails part-way.
 */
#include <numeric>

#include <gtest/gtest.h>

#include "TinyImage.h"
#include "core/PpmSnapshot.h"

namespace kestrix {
namespace {

using testing::Bytes;
using testing::MakeLocatedTinyImage;
using testing::TinyImageSpec;

// Reads the big-endian length that section k stores 4 bytes after its start, so a test can check
// that sectionLength and the image bytes agree.
std::int32_t StoredLength(const FlashImage& image, std::size_t k) {
  return static_cast<std::int32_t>(ReadBE32(&image.data()[static_cast<std::size_t>(image.sectionOffset[k]) + 4]));
}

// Copies image bytes from `from` up to but not including `to`. Both are offsets into the whole
// image, not into the PPM.
std::vector<std::uint8_t> Range(const FlashImage& image, std::int32_t from, std::int32_t to) {
  return {image.data().begin() + from, image.data().begin() + to};
}

TEST(ReplaceRange, GrowingInsideASectionMovesTheSectionsBehindIt) {
  FlashImage image = MakeLocatedTinyImage({});
  const FlashImage before = image;
  const std::int32_t position = image.sectionOffset[3] + 8;
  const std::int32_t oldEnd = image.PpmEnd();
  const std::vector<std::uint8_t> source(12, 0xAB);

  // Replacing the first 8 content bytes of section 3 with 12 bytes grows it by 4. Its length goes
  // from 24 to 28 in both the table and the stored field, and sections 4 to 8 start 4 bytes later.
  ASSERT_TRUE(image.ReplaceRange(source, position, 8, 12));

  for (std::size_t k = 0; k < 9; ++k) {
    EXPECT_EQ(image.sectionOffset[k], before.sectionOffset[k] + (k > 3 ? 4 : 0)) << k;
    EXPECT_EQ(image.sectionLength[k], before.sectionLength[k] + (k == 3 ? 4 : 0)) << k;
    EXPECT_EQ(StoredLength(image, k), image.sectionLength[k]) << k;
  }
  EXPECT_EQ(Range(image, position, position + 12), source);
  const std::int32_t lengthField = image.sectionOffset[3] + 4;
  EXPECT_EQ(Range(image, 0, lengthField), Range(before, 0, lengthField));  // sections 0..2 untouched
  // The moved tail: the 4 bytes behind the old end hold the last 4 bytes of section 8.
  EXPECT_EQ(Range(image, oldEnd, oldEnd + 4), Range(before, oldEnd - 4, oldEnd));
  EXPECT_EQ(image.PpmEnd(), oldEnd + 4);
  EXPECT_EQ(image.checkEnd, before.checkEnd);  // the check block stays where it was found
  // The buffer never grows: the 4 extra bytes come out of the erased run between the PPM end and
  // the check block.
  EXPECT_EQ(image.size(), before.size());
}

TEST(ReplaceRange, ShrinkingErasesTheFreedBytesBeforeTheOldEnd) {
  FlashImage image = MakeLocatedTinyImage({});
  const FlashImage before = image;
  const std::int32_t position = image.sectionOffset[3] + 8;
  const std::int32_t oldEnd = image.PpmEnd();
  const std::vector<std::uint8_t> source(8, 0xCD);

  // Shrinking by 4 pulls everything behind the stretch 4 bytes down, so the last 4 bytes before
  // the old end are left to be erased.
  ASSERT_TRUE(image.ReplaceRange(source, position, 12, 8));

  EXPECT_EQ(image.sectionLength[3], before.sectionLength[3] - 4);
  EXPECT_EQ(image.sectionOffset[8], before.sectionOffset[8] - 4);
  EXPECT_EQ(Range(image, oldEnd - 4, oldEnd), std::vector<std::uint8_t>(4, 0xFF));
  EXPECT_EQ(Range(image, position + 8, oldEnd - 4), Range(before, position + 12, oldEnd));
}

TEST(ReplaceRange, AWholeSectionOfTheSameLengthOnlyCopiesTheSource) {
  FlashImage image = MakeLocatedTinyImage({});
  std::vector<std::uint8_t> expected = Bytes(image);
  const std::int32_t at = image.sectionOffset[5];
  // Keeps the section's own 8-byte head and overwrites only its 12 content bytes, so the stored
  // length of 20 stays right.
  std::vector<std::uint8_t> section(Range(image, at, at + 20));
  std::fill(section.begin() + 8, section.end(), 0x77);
  std::copy(section.begin(), section.end(), expected.begin() + at);

  // With equal old and new lengths nothing moves: the result is the old bytes with the source
  // copied in at `at`.
  ASSERT_TRUE(image.ReplaceRange(section, at, 20, 20));
  EXPECT_EQ(Bytes(image), expected);
  EXPECT_EQ(image.sectionLength[5], 20);
}

TEST(ReplaceRange, InsertingAtASectionStartGrowsTheSectionBefore) {
  FlashImage image = MakeLocatedTinyImage({});
  const FlashImage before = image;
  const std::vector<std::uint8_t> source = {1, 2, 3, 4, 5, 6};
  // A zero-length stretch at section 4's first byte counts as the end of section 3. Section 3
  // grows from 24 to 30, and section 4 only moves.
  ASSERT_TRUE(image.ReplaceRange(source, image.sectionOffset[4], 0, 6));
  EXPECT_EQ(image.sectionLength[3], before.sectionLength[3] + 6);
  EXPECT_EQ(image.sectionOffset[4], before.sectionOffset[4] + 6);
  EXPECT_EQ(image.sectionLength[4], before.sectionLength[4]);
}

TEST(ReplaceRange, WithoutASourceTheStretchKeepsWhatTheShiftLeft) {
  FlashImage image = MakeLocatedTinyImage({});
  const FlashImage before = image;
  const std::int32_t position = image.sectionOffset[6] + 8;
  // An empty source opens a 4-byte gap without filling it. The shift copies the old bytes 4
  // further on and leaves the originals where they were.
  ASSERT_TRUE(image.ReplaceRange({}, position, 0, 4));
  // The old bytes are still at the position (moved copies lie 4 further on).
  EXPECT_EQ(Range(image, position, position + 4), Range(before, position, position + 4));
  EXPECT_EQ(Range(image, position + 4, position + 8), Range(before, position, position + 4));
}

TEST(ReplaceRange, EightSectionPpmsMoveOnlyTheirRealSections) {
  TinyImageSpec spec;
  spec.ppmText = "V 06.10\n02-03-04\nNSE-1\n";
  // Eight section lengths with the NSE-1 product code lay out an eight-section PPM. Slot 8 of the
  // table then marks the PPM end.
  spec.sectionLengths.pop_back();
  FlashImage image = MakeLocatedTinyImage(spec);
  const FlashImage before = image;
  ASSERT_TRUE(image.ReplaceRange(std::vector<std::uint8_t>(10, 1), image.sectionOffset[7] + 8, 0, 10));
  EXPECT_EQ(image.sectionLength[7], before.sectionLength[7] + 10);
  EXPECT_EQ(image.PpmEnd(), before.PpmEnd() + 10);
  EXPECT_EQ(image.sectionOffset[8], image.PpmEnd());
  EXPECT_EQ(image.sectionLength[8], -1);  // not a section: never rewritten
}

TEST(ReplaceRange, RefusesGrowthBeyondTheErasedBytesAndChangesNothing) {
  TinyImageSpec spec;
  // Ten erased bytes behind the last section are all the room the PPM has to grow into.
  spec.erasedAfterPpm = 10;
  FlashImage image = MakeLocatedTinyImage(spec);
  ASSERT_EQ(image.PpmFreeSpace(), 10);
  const FlashImage before = image;
  const std::int32_t position = image.sectionOffset[2] + 8;

  // Eleven bytes is one more than fits. The call fails with NoRoom, and the message states both
  // counts.
  const Status refused = image.ReplaceRange(std::vector<std::uint8_t>(11, 0), position, 0, 11);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().code, ErrorCode::NoRoom);
  EXPECT_EQ(refused.message(), "not enough free space behind the PPM: 11 bytes needed, 10 free");
  EXPECT_EQ(Bytes(image), Bytes(before));
  EXPECT_EQ(image.sectionOffset, before.sectionOffset);
  EXPECT_EQ(image.sectionLength, before.sectionLength);

  // Exactly the free space fits, and touches the check block not at all.
  const auto block = Range(image, image.checkEnd - kCheckBlockSize, image.checkEnd);
  // Growing by exactly 10 uses up the erased run to the last byte, and the check block stays in
  // place.
  ASSERT_TRUE(image.ReplaceRange(std::vector<std::uint8_t>(10, 0), position, 0, 10));
  EXPECT_EQ(image.PpmFreeSpace(), 0);
  EXPECT_EQ(Range(image, image.checkEnd - kCheckBlockSize, image.checkEnd), block);
}

TEST(ReplaceRange, RefusesStretchesOutsideThePpm) {
  FlashImage image = MakeLocatedTinyImage({});
  const auto before = Bytes(image);
  const std::int32_t start = image.sectionOffset[0];
  const std::int32_t end = image.PpmEnd();
  struct Case { std::int32_t position, oldLength, newLength; };
  // Each case is refused: a start one byte before section 0, a stretch running 2 bytes past the
  // PPM end, a negative old length, a negative new length, and a stretch ending beyond the int32
  // range.
  for (const Case& c : {Case{start - 1, 1, 1}, Case{end - 2, 4, 4}, Case{start, -1, 0}, Case{start, 0, -4},
                        Case{0x7FFFFFF0, 0x20, 0}}) {
    EXPECT_FALSE(image.ReplaceRange({}, c.position, c.oldLength, c.newLength)) << c.position;
  }
  EXPECT_FALSE(image.ReplaceRange(std::vector<std::uint8_t>(3), start + 8, 0, 4));  // source too short
  EXPECT_EQ(Bytes(image), before);

  // An image whose PPM was never located reports NoPpm, even for an empty edit.
  FlashImage noPpm;
  noPpm.AllocateData(16);
  EXPECT_EQ(noPpm.ReplaceRange({}, 0, 0, 0).error().code, ErrorCode::NoPpm);
}

TEST(PpmSnapshot, RestoresAnEditThatFailsHalfWay) {
  TinyImageSpec spec;
  // With 12 erased bytes, the first growth of 8 fits and leaves 4 free. The second growth of 8
  // then fails after the image has already changed once.
  spec.erasedAfterPpm = 12;
  FlashImage image = MakeLocatedTinyImage(spec);
  const FlashImage before = image;

  // The snapshot is taken before both edits, so Restore must undo the successful first edit as
  // well.
  const PpmSnapshot snapshot(image);
  ASSERT_TRUE(image.ReplaceRange(std::vector<std::uint8_t>(8, 9), image.sectionOffset[2] + 8, 0, 8));
  ASSERT_FALSE(image.ReplaceRange(std::vector<std::uint8_t>(8, 9), image.sectionOffset[6] + 8, 0, 8));
  snapshot.Restore(image);

  EXPECT_EQ(Bytes(image), Bytes(before));
  EXPECT_EQ(image.sectionOffset, before.sectionOffset);
  EXPECT_EQ(image.sectionLength, before.sectionLength);
}

// An edit of bytes and table in steps: a failing last step leaves both as
// they were; an edit whose steps all succeed keeps both.
TEST(PpmSnapshot, AnEditOfImageAndTableIsAllOrNothing) {
  TinyImageSpec spec;
  spec.erasedAfterPpm = 12;
  const FlashImage start = MakeLocatedTinyImage(spec);
  const std::vector<int> startTable{1, 2};
  // Builds an edit that appends 3 to the working table and grows section 2 by 8. When failAtTheEnd
  // is set, it then returns an error as its last step.
  const auto edit = [](FlashImage& image, bool failAtTheEnd) {
    return [&image, failAtTheEnd](std::vector<int>& working) -> Status {
      working.push_back(3);
      if (Status grown = image.ReplaceRange(std::vector<std::uint8_t>(8, 9), image.sectionOffset[2] + 8, 0, 8); !grown) {
        return grown;
      }
      if (failAtTheEnd) return Error{ErrorCode::OutOfRange, "the last step failed"};
      return Status::Ok();
    };
  };

  FlashImage image = start;
  std::vector<int> table = startTable;
  // The failing edit has already grown the image and pushed 3, yet the image, its section tables
  // and the table all come back as they started.
  EXPECT_EQ(EditAllOrNothing(image, table, edit(image, true)).message(), "the last step failed");
  EXPECT_EQ(Bytes(image), Bytes(start));
  EXPECT_EQ(image.sectionOffset, start.sectionOffset);
  EXPECT_EQ(image.sectionLength, start.sectionLength);
  EXPECT_EQ(table, startTable);

  // The same edit without the failure runs on the restored image, which again has 12 free bytes,
  // and both changes are kept.
  EXPECT_TRUE(EditAllOrNothing(image, table, edit(image, false)));
  EXPECT_EQ(image.sectionLength[2], start.sectionLength[2] + 8);
  EXPECT_EQ(table, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace kestrix
