// The Ringtones editor's rules without the dialog: which ringtones move,
// rename and go, where an added one lands, and what OK writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/WriteBack.h"
#include "features/Feature.h"
#include "ringtones/RingtoneEditorState.h"

namespace kestrix {
namespace {

// The demo 3310: PPM "Ring", "Beep", "Message", "Wake up", "Snake",
// "Fanfare", then MCU_Ringtone0..2.
struct DemoEditor {
  FlashImage image;
  RingtoneTable table;
};

DemoEditor Demo() {
  auto made = MakeDemoImage({.model = "3310"});
  EXPECT_TRUE(made) << made.message();
  DemoEditor demo{std::move(made.value()), {}};
  auto parsed = ParseRingtones(demo.image);
  EXPECT_TRUE(parsed);
  if (parsed) demo.table = std::move(parsed.value());
  return demo;
}

std::vector<std::string> Names(const RingtoneTable& table) {
  std::vector<std::string> names;
  for (const Ringtone& ringtone : table.ringtones) names.push_back(ringtone.name);
  return names;
}

TEST(RingtoneEditorState, OpensDecodedOnTheFirstRingtone) {
  DemoEditor demo = Demo();
  const RingtoneEditorState state(demo.table);
  ASSERT_EQ(state.count(), 9);
  EXPECT_EQ(state.current(), 0);
  for (const Ringtone& ringtone : state.table().ringtones) EXPECT_GT(ringtone.noteCount(), 0) << ringtone.name;

  RingtoneTable empty;
  const RingtoneEditorState none(empty);
  EXPECT_EQ(none.current(), -1);
  EXPECT_EQ(none.Current(), nullptr);
}

TEST(RingtoneEditorState, MovesStayAmongPpmRingtonesOfOneType) {
  struct Case {
    const char* what;
    int from;
    bool up;
    bool moved;
    int currentAfter;
  };
  const Case cases[] = {
      {"the first cannot go up", 0, true, false, 0},
      {"the last PPM one cannot go down into the MCU ones", 5, false, false, 5},
      {"an MCU ringtone never moves", 6, false, false, 6},
      {"an MCU ringtone never moves up", 7, true, false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DemoEditor demo = Demo();
    RingtoneEditorState state(demo.table);
    const auto before = Names(state.table());
    state.Select(c.from);
    EXPECT_EQ(c.up ? state.MoveUp() : state.MoveDown(), c.moved);
    EXPECT_EQ(state.current(), c.currentAfter);
    EXPECT_EQ(Names(state.table()), before);
  }

  // Two neighbours of one type swap, and the moved one stays current; a
  // neighbour of another type blocks.
  DemoEditor demo = Demo();
  demo.table.ringtones[0].type = kTypeRingtone;
  demo.table.ringtones[1].type = kTypeRingtone;
  demo.table.ringtones[2].type = kTypeSms;
  RingtoneEditorState state(demo.table);
  state.Select(0);
  ASSERT_TRUE(state.MoveDown());
  EXPECT_EQ(state.current(), 1);
  EXPECT_EQ(state.table().ringtones[0].name, "Beep");
  EXPECT_EQ(state.table().ringtones[1].name, "Ring");
  EXPECT_FALSE(state.MoveDown());
  EXPECT_EQ(state.current(), 1);
  ASSERT_TRUE(state.MoveUp());
  EXPECT_EQ(state.table().ringtones[0].name, "Ring");
}

TEST(RingtoneEditorState, OnlyPpmRingtonesAreRenamedOrDeleted) {
  DemoEditor demo = Demo();
  RingtoneEditorState state(demo.table);
  state.Select(7);
  EXPECT_FALSE(state.CurrentIsPpm());
  EXPECT_FALSE(state.Rename("Mine"));
  EXPECT_FALSE(state.Delete());
  EXPECT_EQ(state.table().ringtones[7].name, "MCU_Ringtone1");
  EXPECT_EQ(state.count(), 9);

  state.Select(2);
  ASSERT_TRUE(state.Rename("Mine"));
  EXPECT_EQ(state.table().ringtones[2].name, "Mine");
  // The one before the deleted ringtone becomes current; from the first, the new first.
  ASSERT_TRUE(state.Delete());
  EXPECT_EQ(state.current(), 1);
  EXPECT_EQ(state.table().ppmRingtoneCount, 5);
  state.Select(0);
  ASSERT_TRUE(state.Delete());
  EXPECT_EQ(state.current(), 0);
  EXPECT_EQ(state.table().ringtones[0].name, "Beep");
  EXPECT_EQ(state.table().mcuRingtoneCount, 3);
}

TEST(RingtoneEditorState, AddedRingtonesGoBehindThePpmOnes) {
  DemoEditor demo = Demo();
  RingtoneEditorState state(demo.table);
  state.Select(3);
  state.Add();
  EXPECT_EQ(state.current(), 3);  // the selection keeps its number
  EXPECT_EQ(state.table().ppmRingtoneCount, 7);
  const Ringtone& added = state.table().ringtones[6];
  EXPECT_EQ(added.name, "Untitled");
  EXPECT_EQ(added.type, kTypeRingtone);
  EXPECT_EQ(state.table().ringtones[7].name, "MCU_Ringtone0");

  // Into an empty list: the new ringtone becomes current.
  RingtoneTable empty;
  RingtoneEditorState fresh(empty);
  fresh.Add();
  EXPECT_EQ(fresh.current(), 0);
  EXPECT_TRUE(fresh.CurrentIsPpm());
}

// OK's one commit step is the main window's write-back with the ringtones
// feature's rebuild: a list that fits is written, one that does not is
// refused with the core's reason, and then neither the image nor any edit
// in the list changes.
TEST(RingtoneEditorState, OkWritesTheListOrChangesNothing) {
  auto made = MakeDemoImage({.model = "3310"});
  ASSERT_TRUE(made) << made.message();
  Document document(std::move(made.value()));
  const Feature& ringtones = *FindFeature("ringtones");
  const RebuildReach reach = ringtones.rebuildStaysInPpm ? RebuildReach::Ppm : RebuildReach::PpmAndMcu;
  ASSERT_TRUE(ringtones.parse(document));
  RingtoneTable& table = *document.Find<RingtoneTable>();
  RingtoneEditorState state(table);
  state.Select(1);
  ASSERT_TRUE(state.Rename("Renamed"));

  WriteBackOutcome written = WriteTablesBack(document, ringtones.rebuild, reach);
  ASSERT_TRUE(written.status) << written.status.message();
  EXPECT_TRUE(written.changed);
  document.TakeTablesOf(std::move(written.rebuilt));
  auto reread = ParseRingtones(document.image);
  ASSERT_TRUE(reread);
  EXPECT_EQ(reread.value().ringtones[1].name, "Renamed");

  // More than the free space behind the PPM: refused with the core's reason.
  RingtoneTable& edited = *document.Find<RingtoneTable>();
  const std::vector<std::uint8_t> before(document.image.data().begin(), document.image.data().end());
  const auto directory = document.image.sectionOffset;
  const std::size_t tooLong = static_cast<std::size_t>(document.image.PpmFreeSpace()) + 64;
  edited.ringtones[0].data.assign(tooLong, 0x40);
  const WriteBackOutcome refused = WriteTablesBack(document, ringtones.rebuild, reach);
  EXPECT_FALSE(refused.status);
  EXPECT_FALSE(refused.status.message().empty());
  EXPECT_FALSE(refused.changed);
  EXPECT_EQ(&edited, document.Find<RingtoneTable>());
  EXPECT_EQ(edited.ringtones[0].data.size(), tooLong);
  EXPECT_EQ(edited.ringtones[1].name, "Renamed");
  EXPECT_TRUE(std::equal(before.begin(), before.end(), document.image.data().begin(), document.image.data().end()));
  EXPECT_EQ(document.image.sectionOffset, directory);
}

}  // namespace
}  // namespace kestrix
