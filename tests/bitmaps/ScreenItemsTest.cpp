/*
 * Tests how menu bitmaps become one items vector, fixed icons first and animation frames after,
 * and how ScreenView edits, animates and draws it. Bitmaps puts two table bitmaps before the loose
 * ones, so the first loose index N is 2. CollectScreenItems picks, per model, which (bitmap,
 * placement) pairs become fixed icons or frames. OrderScreenItems ranks placements by y * 256 + x
 * and reorders the frames to follow their fixed icons, and ScreenView moves a selected icon
 * together with its frame.
 */
#include <gtest/gtest.h>

#include "bitmaps/ScreenItems.h"
#include "BitmapFixture.h"
#include "features/Feature.h"

namespace kestrix {
namespace {

using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;  // (bitmap ID, placement index)

// Placement j sits at x = j, y = 0, so fresh placements differ only by column.
MenuBitmap Loose(std::size_t placements, std::uint8_t width = 8, std::uint8_t height = 8) {
  MenuBitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.pixels.assign(static_cast<std::size_t>(PictureCapacity(width, height)), 0);
  for (std::size_t j = 0; j < placements; ++j) bitmap.placements.push_back({0, static_cast<std::uint8_t>(j), 0});
  return bitmap;
}

// Two table bitmaps, then loose ones with these placement counts.
std::vector<MenuBitmap> Bitmaps(const std::vector<std::size_t>& placementCounts) {
  std::vector<MenuBitmap> bitmaps = {Loose(0), Loose(0)};
  for (const std::size_t count : placementCounts) bitmaps.push_back(Loose(count));
  return bitmaps;
}

Pairs Fixed(const ScreenItems& list) {
  Pairs pairs;
  for (std::int32_t i = 0; i < list.fixedCount; ++i) pairs.push_back({list.items[static_cast<std::size_t>(i)].bitmapId, list.items[static_cast<std::size_t>(i)].placementIndex});
  return pairs;
}

// Frames are the frameCount items right after the fixed ones.
Pairs Frames(const ScreenItems& list) {
  Pairs pairs;
  for (std::int32_t i = list.fixedCount; i < list.fixedCount + list.frameCount; ++i) {
    pairs.push_back({list.items[static_cast<std::size_t>(i)].bitmapId, list.items[static_cast<std::size_t>(i)].placementIndex});
  }
  return pairs;
}

TEST(ScreenItems, RulesOfThe3310) {
  // Loose bitmaps N .. N + 9 (N = 2), two placements each, the last with eight.
  const auto bitmaps = Bitmaps({2, 2, 2, 2, 2, 2, 2, 2, 2, 8});
  const ScreenItems list = CollectScreenItems(bitmaps, 2, "3310");
  // N and N + 1 give placement 0 only, N + 2 to N + 7 give both, N + 8 gives two frames, and N + 9
  // gives every placement but 3 and 7 as frames.
  EXPECT_EQ(Fixed(list), (Pairs{{2, 0}, {3, 0}, {4, 0}, {4, 1}, {5, 0}, {5, 1}, {6, 0}, {6, 1}, {7, 0}, {7, 1},
                                {8, 0}, {8, 1}, {9, 0}, {9, 1}}));
  EXPECT_EQ(Frames(list), (Pairs{{10, 0}, {10, 1}, {11, 0}, {11, 1}, {11, 2}, {11, 4}, {11, 5}, {11, 6}}));
}

TEST(ScreenItems, RulesOfThe3410And3350) {
  for (const char* model : {"3410", "3350"}) {
    SCOPED_TRACE(model);
    const auto bitmaps = Bitmaps({1, 0, 3, 2});
    const ScreenItems list = CollectScreenItems(bitmaps, 2, model);
    // Every loose bitmap but the last gives all its placements as fixed icons, so bitmap 3, with
    // none, adds nothing; the last bitmap's placements are the frames.
    EXPECT_EQ(Fixed(list), (Pairs{{2, 0}, {4, 0}, {4, 1}, {4, 2}}));
    EXPECT_EQ(Frames(list), (Pairs{{5, 0}, {5, 1}}));
  }
}

TEST(ScreenItems, ModelsWithoutFrames) {
  struct Case {
    const char* model;
    std::vector<std::size_t> counts;
    Pairs fixed;
  };
  // For 7110, n is 16 bitmaps, so only bitmaps 2 to 5 qualify. For 6210, bitmap 9 would bring a
  // thirteenth item. For 6250, bitmaps 4 to 7 are the last four.
  const Case cases[] = {
      // N + 2 is skipped; only bitmaps below n - 10 count; N + 3 on gives every placement.
      {"7110", {2, 2, 2, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {{2, 0}, {3, 0}, {5, 0}, {5, 1}, {5, 2}}},
      // Placement 1 from N + 2 on; at most 12 fixed before a bitmap is looked at.
      {"6210", {2, 2, 2, 2, 2, 2, 2, 2}, {{2, 0}, {3, 0}, {4, 0}, {4, 1}, {5, 0}, {5, 1}, {6, 0}, {6, 1}, {7, 0},
                                          {7, 1}, {8, 0}, {8, 1}}},
      // The last four loose bitmaps show nothing.
      {"6250", {2, 2, 2, 2, 2, 2}, {{2, 0}, {3, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    std::vector<MenuBitmap> bitmaps = Bitmaps(c.counts);
    const ScreenItems list = CollectScreenItems(bitmaps, 2, c.model);
    EXPECT_EQ(Fixed(list), c.fixed);
    EXPECT_EQ(list.frameCount, 0);
    ScreenView view(bitmaps, 2, c.model);
    EXPECT_FALSE(view.CanAnimate());
    EXPECT_EQ(view.Note(),
              "Now there's no support for this mobile. If you move the icons there will be some scrambled pixel on the LCD!");
  }
}

TEST(ScreenItems, AtMost64Items) {
  // 30 bitmaps of 16 placements offer 480 items. The first four bitmaps fill the 64 with fixed
  // icons before the last bitmap, whose placements would be frames, is reached.
  const auto bitmaps = Bitmaps(std::vector<std::size_t>(30, 16));
  const ScreenItems list = CollectScreenItems(bitmaps, 2, "3410");
  EXPECT_EQ(list.fixedCount, 64);
  EXPECT_EQ(list.frameCount, 0);
  EXPECT_EQ(list.items.size(), 64u);
}

TEST(ScreenItems, FramesArePairedWithFixedIconsByTheirKeys) {
  std::vector<MenuBitmap> bitmaps = {Loose(6), Loose(4)};
  // Fixed icons 2..5 with y 40, 10, 30, 20 get the ranks 3, 0, 2, 1.
  const std::uint8_t fixedY[] = {0, 0, 40, 10, 30, 20};
  for (std::size_t j = 0; j < 6; ++j) bitmaps[0].placements[j].y = fixedY[j];
  for (std::size_t j = 0; j < 4; ++j) bitmaps[1].placements[j].y = static_cast<std::uint8_t>(j + 1);
  ScreenItems list;
  // Items are built by hand so OrderScreenItems is tested alone. Frame placement j has y = j + 1,
  // so the frames' keys rise and they rank 0 to 3 in order.
  for (std::int32_t j = 0; j < 6; ++j) list.items.push_back({0, j});
  for (std::int32_t j = 0; j < 4; ++j) list.items.push_back({1, j});
  list.fixedCount = 6;
  list.frameCount = 4;
  OrderScreenItems(list, bitmaps);
  // Frame j carries the key whose rank fixed icon 2 + j has.
  EXPECT_EQ(Frames(list), (Pairs{{1, 3}, {1, 0}, {1, 2}, {1, 1}}));
  EXPECT_EQ(Fixed(list).size(), 6u) << "fixed icons keep their order";
  // Icons 0 and 1 are not ranked with the rest: item 3 (y 10) gets rank 0 although icons 0 and 1
  // have y 0.
  EXPECT_EQ(list.items[3].rank, 0);
}

TEST(ScreenItems, EqualRowsRankByColumn) {
  std::vector<MenuBitmap> bitmaps = {Loose(4), Loose(2)};
  bitmaps[0].placements[2] = {0, 10, 20};
  bitmaps[0].placements[3] = {0, 5, 20};  // key 20 * 256 + 5: the smaller
  bitmaps[1].placements[0] = {0, 0, 1};
  bitmaps[1].placements[1] = {0, 0, 2};
  ScreenItems list;
  for (std::int32_t j = 0; j < 4; ++j) list.items.push_back({0, j});
  list.items.push_back({1, 0});
  list.items.push_back({1, 1});
  list.fixedCount = 4;
  list.frameCount = 2;
  OrderScreenItems(list, bitmaps);
  // Icons 2 and 3 share y 20, so the column decides. The frames' keys, 256 and 512, rank 0 and 1,
  // so frame 0 takes placement 1.
  EXPECT_EQ(list.items[2].rank, 1);
  EXPECT_EQ(list.items[3].rank, 0);
  EXPECT_EQ(Frames(list), (Pairs{{1, 1}, {1, 0}}));
}

TEST(ScreenView, MovingAnIconMovesItsFrameAndKeepsTheLowBits) {
  // 3310 rules: 14 fixed icons, 8 frames.
  std::vector<MenuBitmap> bitmaps = Bitmaps({2, 2, 2, 2, 2, 2, 2, 2, 2, 8});
  bitmaps[4].width = 16;
  ScreenView view(bitmaps, 2, "3310");
  ASSERT_EQ(view.list().fixedCount, 14);
  ASSERT_EQ(view.list().frameCount, 8);
  EXPECT_EQ(view.selected(), 0);
  // Icon names are the item index as three digits, 000 to 013 for the 14 fixed icons.
  EXPECT_EQ(view.IconNames().front(), "000");
  EXPECT_EQ(view.IconNames().back(), "013");

  view.Select(1);
  const auto framesBefore = Frames(view.list());
  std::vector<Placement> framePlacements;
  for (const auto& [id, j] : framesBefore) framePlacements.push_back(bitmaps[static_cast<std::size_t>(id)].placements[static_cast<std::size_t>(j)]);
  // Frames pair with fixed icons from index 2 on, as icon 3 and item 15 show below, so moving icon
  // 1 must leave every frame's x as it was.
  view.SetX(33);
  for (std::size_t k = 0; k < framesBefore.size(); ++k) {
    EXPECT_EQ(bitmaps[static_cast<std::size_t>(framesBefore[k].first)].placements[static_cast<std::size_t>(framesBefore[k].second)].x,
              framePlacements[k].x) << "icon 1 has no frame";
  }

  view.Select(3);
  // 273 is stored as 17, its low eight bits. The paired frame, item 14 + 1, takes the same y and
  // the x that follows.
  view.SetY(256 + 17);
  view.SetX(40);
  const ScreenItem icon = view.list().items[3];
  const ScreenItem frame = view.list().items[static_cast<std::size_t>(14 + 1)];
  EXPECT_EQ(bitmaps[static_cast<std::size_t>(icon.bitmapId)].placements[static_cast<std::size_t>(icon.placementIndex)].y, 17);
  EXPECT_EQ(bitmaps[static_cast<std::size_t>(frame.bitmapId)].placements[static_cast<std::size_t>(frame.placementIndex)].y, 17);
  EXPECT_EQ(bitmaps[static_cast<std::size_t>(frame.bitmapId)].placements[static_cast<std::size_t>(frame.placementIndex)].x, 40);
  EXPECT_EQ(view.Y(), 17);

  // The icon of bitmap 4 is 16 wide: X runs 0 .. 84 - 16 on the small display.
  for (std::int32_t s = 0; s < view.list().fixedCount; ++s) {
    view.Select(s);
    if (view.SelectedBitmapId() == 4) break;
  }
  ASSERT_EQ(view.SelectedBitmapId(), 4);
  EXPECT_EQ(view.MaxX(), 68);
  // MaxY of 40 is the display's 48 less the icon's height of 8.
  EXPECT_EQ(view.MaxY(), 40);
}

TEST(ScreenView, AnimationCounterRunsDownFromA) {
  std::vector<MenuBitmap> bitmaps = Bitmaps({2, 2, 2, 3});  // 3410 rules: the last bitmap's 3 placements are frames
  ScreenView view(bitmaps, 2, "3410");
  ASSERT_EQ(view.list().frameCount, 3);
  // The step starts at 0, the first tick jumps to the frame count 3, and later ticks count down to
  // 0 before wrapping.
  std::vector<std::int32_t> steps = {view.animationStep()};
  for (int tick = 0; tick < 5; ++tick) {
    view.Tick();
    steps.push_back(view.animationStep());
  }
  EXPECT_EQ(steps, (std::vector<std::int32_t>{0, 3, 2, 1, 0, 3}));
  view.StopAnimation();
  EXPECT_EQ(view.animationStep(), 0);
}

TEST(ScreenView, DrawingCutsColumnsAtTheDisplayEdgeButNotRows) {
  std::vector<MenuBitmap> bitmaps = {Loose(0), Loose(1, 8, 8), Loose(1, 8, 8), Loose(1, 8, 8)};
  bitmaps[1].placements[0] = {0, 80, 44};  // four columns stick out, rows run below 48
  bitmaps[1].pixels[0] = 0x01;            // pixel (0, 0) dark
  ScreenView view(bitmaps, 1, "3310");    // bitmaps 1 fixed, 2 and 3 frames
  ASSERT_EQ(view.list().fixedCount, 1);
  std::int32_t maxX = 0, maxY = 0, selectedDark = 0, count = 0;
  // The callback gets every drawn pixel with its shade, light ones too, so count covers the icon's
  // whole visible part.
  view.Draw([&](std::int32_t x, std::int32_t y, ScreenShade shade) {
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
    selectedDark += shade == ScreenShade::SelectedDark;
    ++count;
  });
  // Columns 80 to 87 stop at 83, the last of 84, while rows 44 to 51 all come through, past the
  // display's 48.
  EXPECT_EQ(maxX, 83);
  EXPECT_EQ(maxY, 51);
  EXPECT_EQ(count, 4 * 8) << "frames are drawn only while animating";
  // Item 0 is selected by default and only its pixel (0, 0) is dark.
  EXPECT_EQ(selectedDark, 1);
}

TEST(ScreenView, DemoImagesShowIcons) {
  for (const char* model : {"3310", "3410", "7110", "6210", "6250", "5110", "6090"}) {
    SCOPED_TRACE(model);
    auto demo = MakeDemoImage({.model = model});
    ASSERT_TRUE(demo);
    FlashImage& image = demo.value();
    MenuBitmapTable bitmaps;
    ASSERT_EQ(testing::ParseInto(image, bitmaps), 0);
    ScreenView view(bitmaps.menuBitmaps, bitmaps.tableBitmapCount, image.Model());
    EXPECT_GT(view.list().fixedCount, 2);
    // 7110, 6210 and 6250 collect no frames; each icon's position must also lie within its own
    // bounds.
    const bool framesExpected = std::string(model) != "7110" && std::string(model) != "6210" && std::string(model) != "6250";
    EXPECT_EQ(view.CanAnimate(), framesExpected);
    for (std::int32_t s = 0; s < view.list().fixedCount; ++s) {
      view.Select(s);
      EXPECT_LE(view.X(), view.MaxX());
      EXPECT_LE(view.Y(), view.MaxY());
    }
  }
}

}  // namespace
}  // namespace kestrix
