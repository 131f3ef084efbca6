// The bitmap table stays where the phone's code looks for it: its address
// and the address behind it stand in the anchor word and in a drawing
// routine's literals. Table pictures are repacked in front of it, and a
// picture that no longer fits there moves into the erased room behind the
// edit signature, beside the MCU ringtones.

#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "BitmapFixture.h"
#include "features/Feature.h"
#include "ringtones/Ringtone.h"
#include "ringtones/RingtoneTable.h"

namespace kestrix {
namespace {

using testing::ImageBytes;

FlashImage Demo(const std::string& model) {
  auto made = MakeDemoImage({.model = model});
  EXPECT_TRUE(made) << made.message();
  return std::move(made.value());
}

// What an independent reader of real firmware learns from the drawing
// routine, walking it as the phone runs it: big-endian Thumb, one halfword
// per instruction at an even offset, high byte first.
//   anchor: xx 0C, D1 07 (or D1 06), 1C 01, 1C yy with yy >= 41; instead of
//           0C ... 01 also 00 ... 28, 00 ... 29 and 03 ... 20
//   back from the branch to the push (B5xx): the first load (48xx-4Fxx)
//           loads the address behind the table
//   from the branch + 10 to the pop (BDxx): the first load loads another
//           flash address, the second the table's address
//   a load 4r ii at x reads the word at ((x + 4) & ~3) + 4 * ii
struct DrawingRoutine {
  std::int64_t push = -1, branch = -1, pop = -1;
  std::uint32_t table = 0, behind = 0, called = 0;
  bool conditional = false;               // a D0xx (beq) between push and pop
  bool strayHalfwords = false;            // another B5xx, BDxx or 48xx-4Fxx there
  std::vector<std::int64_t> literalsAt;   // where the three loads read
};

std::optional<DrawingRoutine> WalkDrawingRoutine(std::span<const std::uint8_t> bytes) {
  const auto size = std::ssize(bytes);
  const auto high = [&](std::int64_t at) { return bytes[static_cast<std::size_t>(at)]; };
  const auto low = [&](std::int64_t at) { return bytes[static_cast<std::size_t>(at + 1)]; };
  const auto isLoad = [&](std::int64_t at) { return high(at) >= 0x48 && high(at) <= 0x4F; };
  const auto isAnchor = [&](std::int64_t at) {
    const std::pair<std::uint8_t, std::uint8_t> pairs[] = {{0x0C, 0x01}, {0x00, 0x28}, {0x00, 0x29}, {0x03, 0x20}};
    const bool paired = std::any_of(std::begin(pairs), std::end(pairs),
                                    [&](const auto& p) { return low(at) == p.first && low(at + 4) == p.second; });
    return paired && high(at + 2) == 0xD1 && (low(at + 2) == 0x07 || low(at + 2) == 0x06) && high(at + 4) == 0x1C &&
           high(at + 6) == 0x1C && low(at + 6) >= 0x41;
  };
  std::int64_t anchor = 0;
  while (anchor + 8 <= size && !isAnchor(anchor)) anchor += 2;
  if (anchor + 8 > size) return std::nullopt;

  DrawingRoutine routine;
  routine.branch = anchor + 2;
  std::int64_t back = -1;
  for (std::int64_t at = routine.branch - 2; at >= 0 && routine.push < 0; at -= 2) {
    if (high(at) == 0xB5) routine.push = at;
    else if (back < 0 && isLoad(at)) back = at;
  }
  std::vector<std::int64_t> forward;
  for (std::int64_t at = routine.branch + 10; at + 2 <= size && routine.pop < 0; at += 2) {
    if (high(at) == 0xBD) routine.pop = at;
    else if (isLoad(at)) forward.push_back(at);
  }
  if (routine.push < 0 || routine.pop < 0 || back < 0 || forward.size() < 2) return std::nullopt;
  for (std::int64_t at = routine.push + 2; at < routine.pop; at += 2) {
    if (high(at) == 0xD0) routine.conditional = true;
    const bool known = at == back || at == forward[0] || at == forward[1];
    if (high(at) == 0xB5 || high(at) == 0xBD || (isLoad(at) && !known)) routine.strayHalfwords = true;
  }
  const auto literal = [&](std::int64_t at) -> std::uint32_t {
    const std::int64_t word = ((at + 4) & ~std::int64_t{3}) + 4 * std::int64_t{low(at)};
    routine.literalsAt.push_back(word);
    return word + 4 <= size ? ReadBE32(&bytes[static_cast<std::size_t>(word)]) : 0;
  };
  routine.behind = literal(back);
  routine.called = literal(forward[0]);
  routine.table = literal(forward[1]);
  return routine;
}

// Offsets of every 32-bit word of the MCU area (any alignment) that holds
// one of the two values.
std::vector<std::int64_t> WordsHolding(const FlashImage& image, std::uint32_t a, std::uint32_t b) {
  std::vector<std::int64_t> at;
  const auto bytes = image.data();
  for (std::int64_t i = 0; i + 4 <= image.mcuEnd; ++i) {
    const std::uint32_t word = ReadBE32(&bytes[static_cast<std::size_t>(i)]);
    if (word == a || word == b) at.push_back(i);
  }
  return at;
}

std::uint32_t TableAddress(const MenuBitmapTable& bitmaps) { return testing::AddressAt(bitmaps.bitmapTableOffset); }
std::uint32_t BehindTable(const MenuBitmapTable& bitmaps) {
  return testing::AddressAt(bitmaps.bitmapTableOffset + 12 * (bitmaps.tableBitmapCount + 1));
}

// A w x h picture with a frame and a cross, in a fresh buffer.
void Draw(MenuBitmap& bitmap, std::uint8_t width, std::uint8_t height) {
  bitmap.width = width;
  bitmap.height = height;
  bitmap.pixels.assign(static_cast<std::size_t>(PictureCapacity(width, height)), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (x == 0 || y == 0 || x == width - 1 || y == height - 1 || x == y) {
        bitmap.pixels[static_cast<std::size_t>((y / 8) * width + x)] |= static_cast<std::uint8_t>(1u << (y % 8));
      }
    }
  }
}

std::vector<std::uint8_t> Picture(const MenuBitmap& bitmap) {
  return {bitmap.pixels.begin(), bitmap.pixels.begin() + PictureSize(bitmap)};
}

struct Edit {
  const char* what;
  std::function<void(std::vector<MenuBitmap>&)> apply;
};

const std::vector<Edit>& Edits() {
  static const std::vector<Edit> edits{
      {"nothing", [](std::vector<MenuBitmap>&) {}},
      {"an 8x8 picture over bitmap 0", [](std::vector<MenuBitmap>& b) { Draw(b[0], 8, 8); }},
      {"a blank picture (short coding) in bitmap 3",
       [](std::vector<MenuBitmap>& b) { std::fill(b[3].pixels.begin(), b[3].pixels.end(), std::uint8_t{0}); }},
      {"bitmap 0 one pixel wider", [](std::vector<MenuBitmap>& b) { Draw(b[0], static_cast<std::uint8_t>(b[0].width + 1), b[0].height); }},
      {"every table picture larger", [](std::vector<MenuBitmap>& b) {
         for (MenuBitmap& bitmap : b) {
           if (bitmap.room == 0 && !bitmap.noPicture) Draw(bitmap, static_cast<std::uint8_t>(bitmap.width + 2), bitmap.height);
         }
       }},
  };
  return edits;
}

TEST(BitmapTablePlace, DemosCarryTheDrawingRoutine) {
  for (const PhoneModelEntry& entry : PhoneModels()) {
    const std::string model(entry.model);
    SCOPED_TRACE(model);
    FlashImage image = Demo(model);
    MenuBitmapTable bitmaps;
    ASSERT_EQ(testing::ParseInto(image, bitmaps), 0);
    const auto bytes = image.data();
    const auto routine = WalkDrawingRoutine(bytes);
    ASSERT_TRUE(routine);
    EXPECT_EQ(routine->branch % 2, 0);
    EXPECT_LT(routine->pop, bitmaps.bitmapTableOffset) << "in the code, in front of the pictures";
    EXPECT_FALSE(routine->strayHalfwords);
    EXPECT_EQ(routine->conditional, UsesRunLengthBitmaps(model)) << "the branch that marks run-length pictures";
    for (const std::int64_t at : routine->literalsAt) {
      EXPECT_GT(at, routine->pop) << "literals lie behind the routine";
      EXPECT_EQ(at % 4, 0);
    }
    for (const std::uint32_t address : {routine->table, routine->behind, routine->called}) {
      EXPECT_GE(address, FlashBaseAddress);
      EXPECT_LT(address, FlashBaseAddress + static_cast<std::uint32_t>(image.mcuEnd));
    }

    // The table as the reader finds it: from the routine's table literal to
    // its literal of the address behind, entries of 12 bytes sharing the
    // header's kind word.
    const std::int64_t start = routine->table - FlashBaseAddress;
    const std::int64_t end = routine->behind - FlashBaseAddress;
    EXPECT_EQ(start, bitmaps.bitmapTableOffset);
    ASSERT_EQ(end, start + 12 * (bitmaps.tableBitmapCount + 1));
    const auto word = [&](std::int64_t at) { return ReadBE32(&bytes[static_cast<std::size_t>(at)]); };
    const std::uint32_t kind = word(start + 4);
    for (std::int64_t at = start + 12; at < end; at += 12) EXPECT_EQ(word(at + 4), kind) << at;
    EXPECT_NE(word(end + 4), kind) << "the table ends there";
    // A reader without the table's load takes the kind word of the
    // second-to-last entry as an address whose word in front holds the table's.
    const std::uint32_t pointer = word(end - 24 + 4);
    ASSERT_GE(pointer, FlashBaseAddress + 4);
    ASSERT_LT(pointer, FlashBaseAddress + static_cast<std::uint32_t>(image.mcuEnd));
    EXPECT_EQ(word(std::int64_t{pointer} - FlashBaseAddress - 4), routine->table);
  }
}

TEST(BitmapTablePlace, EveryWordPointingAtTheTableStillDoesAfterAnEdit) {
  for (const char* model : {"3310", "6210", "3410", "6250", "5110", "7110", "6090"}) {
    for (const Edit& edit : Edits()) {
      SCOPED_TRACE(std::string(model) + ": " + edit.what);
      FlashImage image = Demo(model);
      MenuBitmapTable bitmaps;
      ASSERT_EQ(testing::ParseInto(image, bitmaps), 0);
      const std::int32_t table = bitmaps.bitmapTableOffset;
      const std::uint32_t start = TableAddress(bitmaps), behind = BehindTable(bitmaps);
      const auto references = WordsHolding(image, start, behind);
      ASSERT_GE(references.size(), 3u) << "the anchor word and the routine's two literals";
      const auto anchor = ReadBE32(&image.data()[static_cast<std::size_t>(bitmaps.bitmapAnchorOffset)]);

      edit.apply(bitmaps.menuBitmaps);
      const auto expected = bitmaps.menuBitmaps;
      ASSERT_TRUE(RebuildMenuBitmaps(image, bitmaps));
      EXPECT_EQ(bitmaps.bitmapTableOffset, table);
      for (const std::int64_t at : references) {
        const std::uint32_t word = ReadBE32(&image.data()[static_cast<std::size_t>(at)]);
        EXPECT_TRUE(word == start || word == behind) << "word at " << at << " now " << word;
      }
      EXPECT_EQ(ReadBE32(&image.data()[static_cast<std::size_t>(bitmaps.bitmapAnchorOffset)]), anchor);
      const auto routine = WalkDrawingRoutine(image.data());
      ASSERT_TRUE(routine);
      EXPECT_EQ(routine->table, start);
      EXPECT_EQ(routine->behind, behind);

      // The phone's view: the same table, each entry leading to the edited picture.
      ASSERT_EQ(testing::ParseInto(image, bitmaps), 0);
      EXPECT_EQ(bitmaps.bitmapTableOffset, table);
      ASSERT_EQ(bitmaps.menuBitmaps.size(), expected.size());
      for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(bitmaps.menuBitmaps[i].width, expected[i].width) << i;
        EXPECT_EQ(Picture(bitmaps.menuBitmaps[i]), Picture(expected[i])) << i;
      }
    }
  }
}

TEST(BitmapTablePlace, FreedBytesInFrontOfTheTableAreZero) {
  for (const char* model : {"3310", "6210"}) {
    SCOPED_TRACE(model);
    FlashImage image = Demo(model);
    MenuBitmapTable bitmaps;
    ASSERT_EQ(testing::ParseInto(image, bitmaps), 0);
    const std::int32_t first = bitmaps.menuBitmaps[0].dataOffset;
    Draw(bitmaps.menuBitmaps[0], 8, 8);
    ASSERT_TRUE(RebuildMenuBitmaps(image, bitmaps));
    // The last picture's slot ends where the zeros begin.
    const MenuBitmap& last = bitmaps.menuBitmaps[9];
    const std::int32_t stored = UsesRunLengthBitmaps(model) ? static_cast<std::int32_t>(EncodeRunLength(Picture(last)).size())
                                                            : PictureSize(last);
    const std::int32_t end = (last.dataOffset + stored + 3) / 4 * 4;
    EXPECT_EQ(bitmaps.menuBitmaps[0].dataOffset, first);
    ASSERT_LT(end, bitmaps.bitmapTableOffset);
    const auto bytes = image.data();
    EXPECT_TRUE(std::all_of(bytes.begin() + end, bytes.begin() + bitmaps.bitmapTableOffset, [](std::uint8_t b) { return b == 0; }));
  }
}

TEST(BitmapTablePlace, ChangingAndChangingBackGivesTheOriginalBytes) {
  // Shrinking frees bytes in front of the table; growing moves a picture
  // into the room behind the edit signature. Either way back restores all.
  for (const char* model : {"3310", "6210", "3410"}) {
    for (const Edit& edit : Edits()) {
      SCOPED_TRACE(std::string(model) + ": " + edit.what);
      FlashImage image = Demo(model);
      MenuBitmapTable bitmaps;
      const auto original = ImageBytes(image);
      ASSERT_EQ(testing::ParseInto(image, bitmaps), 0);
      const auto parsed = bitmaps.menuBitmaps;
      edit.apply(bitmaps.menuBitmaps);
      ASSERT_TRUE(RebuildMenuBitmaps(image, bitmaps));
      // As after a cancelled editor: a fresh parse, then the old pictures.
      ASSERT_EQ(testing::ParseInto(image, bitmaps), 0);
      for (std::size_t k = 0; k < 10; ++k) {
        const std::int32_t at = bitmaps.menuBitmaps[k].dataOffset;
        bitmaps.menuBitmaps[k] = parsed[k];
        bitmaps.menuBitmaps[k].dataOffset = at;
      }
      ASSERT_TRUE(RebuildMenuBitmaps(image, bitmaps));
      EXPECT_EQ(ImageBytes(image), original);
    }
  }
}

TEST(BitmapTablePlace, AGrownPictureMovesIntoErasedRoomBehindTheSignature) {
  FlashImage image = Demo("3310");
  MenuBitmapTable bitmaps;
  ASSERT_EQ(testing::ParseInto(image, bitmaps), 0);
  const auto before = ImageBytes(image);
  Draw(bitmaps.menuBitmaps[0], 73, 28);
  const auto expected = bitmaps.menuBitmaps;
  ASSERT_TRUE(RebuildMenuBitmaps(image, bitmaps));

  // Packed in table order while they fit; the last one no longer does.
  const std::int32_t roomStart = image.signatureOffset + 16;
  EXPECT_EQ(bitmaps.menuBitmaps[0].dataOffset, expected[0].dataOffset);
  const MenuBitmap& moved = bitmaps.menuBitmaps[9];
  EXPECT_GE(moved.dataOffset, roomStart);
  EXPECT_LE(moved.dataOffset + PictureSize(moved), image.mcuEnd);
  EXPECT_EQ(moved.dataOffset % 4, 0);
  const auto entry = static_cast<std::size_t>(bitmaps.bitmapTableOffset + 12 * 10);
  EXPECT_EQ(ReadBE32(&image.data()[entry]), testing::AddressAt(moved.dataOffset));
  // Only erased bytes were taken there.
  for (std::int32_t i = moved.dataOffset; i < moved.dataOffset + PictureSize(moved); ++i) {
    ASSERT_EQ(before[static_cast<std::size_t>(i)], 0xFF) << i;
  }
  ASSERT_EQ(testing::ParseInto(image, bitmaps), 0);
  for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(Picture(bitmaps.menuBitmaps[k]), Picture(expected[k])) << k;

  // An unchanged rebuild leaves it where it is.
  const auto relocated = ImageBytes(image);
  ASSERT_TRUE(RebuildMenuBitmaps(image, bitmaps));
  EXPECT_EQ(ImageBytes(image), relocated);
}

TEST(BitmapTablePlace, GrowthWithoutErasedRoomIsRefusedSayingHowMuch) {
  struct Case {
    const char* model;
    std::int32_t keepErased;  // erased bytes left at the top of the room
  };
  for (const Case c : {Case{"3310", 0}, Case{"3310", 136}, Case{"6210", 0}}) {
    SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.keepErased));
    FlashImage image = Demo(c.model);
    MenuBitmapTable bitmaps;
    ASSERT_EQ(testing::ParseInto(image, bitmaps), 0);
    auto bytes = image.data();
    std::fill(bytes.begin() + image.signatureOffset, bytes.begin() + image.mcuEnd - c.keepErased, std::uint8_t{0x00});
    const auto before = ImageBytes(image);
    // Wider, and without runs, so the coded form grows too.
    for (std::size_t k = 0; k < 10; ++k) {
      MenuBitmap& bitmap = bitmaps.menuBitmaps[k];
      Draw(bitmap, static_cast<std::uint8_t>(bitmap.width + 4), bitmap.height);
      for (std::size_t i = 0; i < bitmap.pixels.size(); ++i) bitmap.pixels[i] = static_cast<std::uint8_t>(i * 73 + k);
    }
    const Status rebuilt = RebuildMenuBitmaps(image, bitmaps);
    ASSERT_FALSE(rebuilt);
    EXPECT_EQ(rebuilt.error().code, ErrorCode::NoRoom);
    EXPECT_NE(rebuilt.message().find("phone code"), std::string::npos) << rebuilt.message();
    EXPECT_NE(rebuilt.message().find(" bytes more"), std::string::npos) << rebuilt.message();
    EXPECT_EQ(ImageBytes(image), before);
  }
}

// MCU ringtone 0 grown so that it leaves the room below its table.
void GrowMcuRingtone(RingtoneTable& table, std::size_t length) {
  Ringtone& ringtone = table.ringtones[static_cast<std::size_t>(table.ppmRingtoneCount)];
  ringtone.data.assign(length, 0x5A);
  ringtone.data[0] = 0x80;
  ringtone.data[length - 2] = 0x07;
  ringtone.data[length - 1] = 0x0B;
}

TEST(BitmapTablePlace, MovedPicturesAndMovedRingtonesShareTheRoomInEitherOrder) {
  for (const bool bitmapsFirst : {true, false}) {
    SCOPED_TRACE(bitmapsFirst ? "bitmaps first" : "ringtones first");
    FlashImage image = Demo("3310");
    MenuBitmapTable bitmaps;
    ASSERT_EQ(testing::ParseInto(image, bitmaps), 0);
    auto parsed = ParseRingtones(image);
    ASSERT_TRUE(parsed);
    RingtoneTable& table = parsed.value();
    ASSERT_EQ(table.mcuRingtoneCount, 3);
    const auto grownBitmaps = [&] {
      for (std::size_t k = 0; k < 10; ++k) Draw(bitmaps.menuBitmaps[k], static_cast<std::uint8_t>(bitmaps.menuBitmaps[k].width + 1), bitmaps.menuBitmaps[k].height);
      ASSERT_TRUE(RebuildMenuBitmaps(image, bitmaps));
    };
    const auto grownRingtone = [&] {
      GrowMcuRingtone(table, 0x400);
      ASSERT_TRUE(RebuildRingtones(image, table));
    };
    if (bitmapsFirst) {
      grownBitmaps();
      grownRingtone();
    } else {
      grownRingtone();
      grownBitmaps();
    }
    const auto pictures = bitmaps.menuBitmaps;
    const auto tones = table.ringtones;

    ASSERT_EQ(testing::ParseInto(image, bitmaps), 0);
    const auto reread = ParseRingtones(image);
    ASSERT_TRUE(reread);
    const std::size_t first = static_cast<std::size_t>(reread.value().ppmRingtoneCount);
    const Ringtone& moved = reread.value().ringtones[first];
    EXPECT_EQ(moved.mcuOffset, image.signatureOffset + 16);
    ASSERT_GE(moved.data.size(), tones[first].data.size());
    EXPECT_TRUE(std::equal(tones[first].data.begin(), tones[first].data.end(), moved.data.begin()));
    for (std::size_t k = 0; k < 10; ++k) {
      EXPECT_EQ(Picture(bitmaps.menuBitmaps[k]), Picture(pictures[k])) << k;
      const std::int32_t at = bitmaps.menuBitmaps[k].dataOffset;
      if (at < image.signatureOffset) continue;
      // Beside the ringtone's block, never on it.
      EXPECT_GE(at, moved.mcuOffset + 4 + moved.dataLength()) << k;
    }
  }
}

TEST(BitmapTablePlace, ARingtoneThatWouldReachMovedPicturesIsRefused) {
  FlashImage image = Demo("3310");
  MenuBitmapTable bitmaps;
  ASSERT_EQ(testing::ParseInto(image, bitmaps), 0);
  Draw(bitmaps.menuBitmaps[0], 80, 28);
  ASSERT_TRUE(RebuildMenuBitmaps(image, bitmaps));
  ASSERT_GT(bitmaps.menuBitmaps[9].dataOffset, image.signatureOffset);
  const auto before = ImageBytes(image);

  auto parsed = ParseRingtones(image);
  ASSERT_TRUE(parsed);
  RingtoneTable& table = parsed.value();
  const std::int32_t room = bitmaps.menuBitmaps[9].dataOffset - (image.signatureOffset + 16);
  GrowMcuRingtone(table, static_cast<std::size_t>(room));  // 4 bytes too long with its type word
  const Status refused = RebuildRingtones(image, table);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.message().find("erased room"), std::string::npos) << refused.message();
  EXPECT_EQ(ImageBytes(image), before);

  GrowMcuRingtone(table, static_cast<std::size_t>(room - 4));  // fits exactly
  ASSERT_TRUE(RebuildRingtones(image, table));
  ASSERT_EQ(testing::ParseInto(image, bitmaps), 0);
  EXPECT_TRUE(std::equal(before.begin() + bitmaps.menuBitmaps[9].dataOffset, before.begin() + image.mcuEnd,
                         image.data().begin() + bitmaps.menuBitmaps[9].dataOffset));
}

}  // namespace
}  // namespace kestrix
