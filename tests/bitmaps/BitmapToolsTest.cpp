/*
 * Tests for the bitmap drawing tools, the width and height changes and the BitmapEditor's mouse
 * handling. Pictures start from Blank and are compared as sets of lit cells through SetCells. The
 * editor tests build an image with the fixture, parse it into a MenuBitmapTable and then drive one
 * BitmapEditor with Press, Move, Select and LeaveGrid in a set order. The order matters because a
 * shape is drawn from the snapshot taken at its left press, and a pencil drag joins each move to
 * the cell before it.
 */
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "BitmapFixture.h"
#include "bitmaps/BitmapEditor.h"
#include "bitmaps/BitmapTools.h"

namespace kestrix {
namespace {

using Cells = std::set<std::pair<std::int32_t, std::int32_t>>;

// Zero-filled buffer of PictureCapacity bytes. A room of 0 marks a table bitmap, which RoomLimits
// lets grow to any width.
MenuBitmap Blank(std::uint8_t width, std::uint8_t height, std::int32_t room = 0) {
  MenuBitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.room = room;
  bitmap.pixels.assign(static_cast<std::size_t>(PictureCapacity(width, height)), 0);
  return bitmap;
}

// Checks every cell with GetPixel; as a set, the result ignores the order in which a tool lit the
// cells.
Cells SetCells(const MenuBitmap& bitmap) {
  Cells cells;
  for (std::int32_t y = 0; y < bitmap.height; ++y) {
    for (std::int32_t x = 0; x < bitmap.width; ++x) {
      if (GetPixel(bitmap, {x, y})) cells.insert({x, y});
    }
  }
  return cells;
}

TEST(ShapeTools, DrawTheirPixels) {
  struct Case {
    const char* what;
    EditorTool tool;
    Cell from, to;
    Cells expected;
  };
  // Direction matters for lines: (0,0)-(4,2) lights (3,1) but the reverse lights (3,2) and (1,1).
  // The rectangle's corners come in swapped order, and the 7-wide dotted rectangle leaves out its
  // corners and column 3.
  const Case cases[] = {
      {"line (0,0)-(4,2)", EditorTool::Line, {0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {"line backwards", EditorTool::Line, {4, 2}, {0, 0}, {{4, 2}, {3, 2}, {2, 1}, {1, 1}, {0, 0}}},
      {"one-cell line", EditorTool::Line, {3, 3}, {3, 3}, {{3, 3}}},
      {"steep line", EditorTool::Line, {1, 0}, {0, 3}, {{1, 0}, {1, 1}, {1, 2}, {0, 3}}},
      {"rectangle", EditorTool::Rectangle, {3, 2}, {1, 0},
       {{1, 0}, {2, 0}, {3, 0}, {1, 2}, {2, 2}, {3, 2}, {1, 1}, {3, 1}}},
      {"dotted rectangle (0,0)-(6,3)", EditorTool::DottedRectangle, {0, 0}, {6, 3},
       {{1, 0}, {2, 0}, {4, 0}, {5, 0}, {1, 3}, {2, 3}, {4, 3}, {5, 3}, {0, 1}, {0, 2}, {6, 1}, {6, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuBitmap bitmap = Blank(8, 5);
    ShapeToolFor(c.tool)->Draw(bitmap, c.from, c.to);
    EXPECT_EQ(SetCells(bitmap), c.expected);
  }
  // The pencil has no shape tool, so ShapeToolFor gives null for it.
  EXPECT_EQ(ShapeToolFor(EditorTool::Pencil), nullptr);
}

TEST(ShapeTools, OnlyEverSetPixels) {
  MenuBitmap bitmap = Blank(8, 8);
  // With every bit already set, an unchanged buffer shows that the tools only OR bits in and never
  // clear them.
  std::fill(bitmap.pixels.begin(), bitmap.pixels.end(), std::uint8_t{0xFF});
  const auto full = bitmap.pixels;
  for (const EditorTool tool : {EditorTool::Line, EditorTool::Rectangle, EditorTool::DottedRectangle}) {
    ShapeToolFor(tool)->Draw(bitmap, {0, 0}, {7, 7});
    EXPECT_EQ(bitmap.pixels, full);
  }
}

TEST(Resize, WideningAndNarrowingKeepThePixels) {
  MenuBitmap bitmap = Blank(10, 16);
  // Fills both 10-column bands (bytes 0 to 19) with nonzero values; 0x11 * 14 + 1 is the largest,
  // so none of them wraps to zero.
  for (std::size_t i = 0; i < 20; ++i) bitmap.pixels[i] = static_cast<std::uint8_t>(0x11 * (i % 15) + 1);
  const MenuBitmap original = bitmap;
  ASSERT_TRUE(ChangeWidth(bitmap, 12));
  EXPECT_EQ(bitmap.width, 12);
  for (std::int32_t y = 0; y < 16; ++y) {
    for (std::int32_t x = 0; x < 10; ++x) EXPECT_EQ(GetPixel(bitmap, {x, y}), GetPixel(original, {x, y}));
    EXPECT_FALSE(GetPixel(bitmap, {10, y}));
    EXPECT_FALSE(GetPixel(bitmap, {11, y}));
  }
  // Narrowing back to 10 must give the first 20 bytes exactly, so widening kept each band's
  // columns in place.
  ASSERT_TRUE(ChangeWidth(bitmap, 10));
  EXPECT_EQ(std::vector<std::uint8_t>(bitmap.pixels.begin(), bitmap.pixels.begin() + 20),
            std::vector<std::uint8_t>(original.pixels.begin(), original.pixels.begin() + 20));
}

// Capacity is bands times the width rounded up to 4: 10 and 11 both give 2 x 12 = 24 bytes, and 13
// gives 2 x 16 = 32.
TEST(Resize, CapacityDecidesBetweenANewBufferAndRearranging) {
  // 10 -> 11 keeps the capacity (2 bands of 12): the bytes after the picture stay.
  MenuBitmap same = Blank(10, 16);
  same.pixels[23] = 0xAB;
  ASSERT_TRUE(ChangeWidth(same, 11));
  EXPECT_EQ(same.pixels.size(), 24u);
  EXPECT_EQ(same.pixels[23], 0xAB);
  // 10 -> 13 needs 2 bands of 16: a new zero-filled buffer.
  MenuBitmap grown = Blank(10, 16);
  grown.pixels[23] = 0xAB;
  ASSERT_TRUE(ChangeWidth(grown, 13));
  EXPECT_EQ(grown.pixels.size(), 32u);
  EXPECT_EQ(std::count(grown.pixels.begin(), grown.pixels.end(), 0xAB), 0);
  // Height: the bands stay; a new band is blank, rows added in the last band show its bits.
  MenuBitmap tall = Blank(4, 5);
  // 0xFF lights rows 0 to 7 of column 0, but only rows 0 to 4 show at height 5.
  tall.pixels[0] = 0xFF;
  // Height 12 needs a second band, so the 4-byte buffer becomes 8 bytes and the new band is zero.
  ASSERT_TRUE(ChangeHeight(tall, 12));
  EXPECT_EQ(tall.pixels, (std::vector<std::uint8_t>{0xFF, 0, 0, 0, 0, 0, 0, 0}));
  // Row 7 was a hidden bit of the old band and shows once the height covers it.
  EXPECT_TRUE(GetPixel(tall, {0, 7}));
  // Only the low 8 bits of a typed value count.
  MenuBitmap typed = Blank(4, 5);
  // 262 is 256 + 6, so only the 6 is taken.
  ASSERT_TRUE(ChangeWidth(typed, 256 + 6));
  EXPECT_EQ(typed.width, 6);
}

TEST(Resize, RoomLimits) {
  struct Case {
    const char* what;
    std::int32_t room;
    bool widthNotHeight;
    std::int32_t value;
    bool accepted;
  };
  // Room 40 with 16 rows: 2 bands x 20 = 40 fits, but width 21 rounds to 24 and needs 48. With
  // width 8, 40 rows need 5 bands (40 bytes) and 41 rows need 6 (48). A negative room refuses even
  // the unchanged width 8.
  const Case cases[] = {
      {"room 40, 16 rows: width 20 fits (2 x 20)", 40, true, 20, true},
      {"room 40, 16 rows: width 21 needs 2 x 24", 40, true, 21, false},
      {"table bitmap: any width", 0, true, 255, true},
      {"room 40, width 8: 40 rows need 5 x 8", 40, false, 40, true},
      {"room 40, width 8: 41 rows need 6 x 8", 40, false, 41, false},
      {"a picture behind its entry has no room", -4, true, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuBitmap bitmap = Blank(8, 16, c.room);
    bitmap.pixels[3] = 0x42;
    const MenuBitmap before = bitmap;
    const bool accepted = c.widthNotHeight ? ChangeWidth(bitmap, c.value) : ChangeHeight(bitmap, c.value);
    EXPECT_EQ(accepted, c.accepted);
    // A refused change must leave the size and every byte untouched.
    if (!accepted) {
      EXPECT_EQ(bitmap.width, before.width);
      EXPECT_EQ(bitmap.height, before.height);
      EXPECT_EQ(bitmap.pixels, before.pixels);
    }
  }
}

TEST(BitmapEditor, PencilAndShapesFollowTheMouse) {
  testing::BitmapImage made = testing::MakeBitmapImage({.table = {{10, 8}, {20, 16}}});
  FlashImage& image = made.image;
  MenuBitmapTable bitmaps;
  ASSERT_EQ(testing::ParseInto(image, bitmaps), 0);
  for (auto& bitmap : bitmaps.menuBitmaps) std::fill(bitmap.pixels.begin(), bitmap.pixels.end(), std::uint8_t{0});
  BitmapEditor editor(image, bitmaps);
  // Bitmaps are named by their index padded to three digits.
  EXPECT_EQ(editor.IdNames(), (std::vector<std::string>{"000", "001", "002", "003"}));

  // Cells from dialog positions: pitch 5 from (28, 204), inside the picture only.
  EXPECT_EQ(editor.CellAt(28, 204), (Cell{0, 0}));
  // 28 + 49 and 204 + 39 lie in the last pixel of cell (9,7), the grid's bottom-right cell; 27
  // lies left of the grid, and 28 + 50 and 204 + 40 lie just past it.
  EXPECT_EQ(editor.CellAt(28 + 5 * 9 + 4, 204 + 5 * 7 + 4), (Cell{9, 7}));
  EXPECT_FALSE(editor.CellAt(27, 204));
  EXPECT_FALSE(editor.CellAt(28 + 50, 204));
  EXPECT_FALSE(editor.CellAt(28, 204 + 40));

  EXPECT_TRUE(editor.Press({2, 3}, MouseButton::Left));
  // Press reports whether a byte changed, and pressing the same lit cell again changes none.
  EXPECT_FALSE(editor.Press({2, 3}, MouseButton::Left)) << "the byte did not change";
  EXPECT_TRUE(editor.Move({3, 3}, true, false));
  // The left drag lit (3,3), and a right drag over the same cell clears it, so only (2,3) is left.
  EXPECT_TRUE(editor.Move({3, 3}, false, true));
  EXPECT_EQ(SetCells(editor.current()), (Cells{{2, 3}}));

  // A line that follows the mouse: each move redraws it from the snapshot.
  editor.SetTool(EditorTool::Line);
  // With a shape tool the press only takes the snapshot and draws nothing yet.
  EXPECT_FALSE(editor.Press({0, 0}, MouseButton::Left));
  EXPECT_TRUE(editor.Move({4, 0}, true, false));
  // The second move starts again from the snapshot, so the row drawn by the first move is gone and
  // only the column remains.
  EXPECT_TRUE(editor.Move({0, 4}, true, false));
  EXPECT_EQ(SetCells(editor.current()), (Cells{{2, 3}, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}));
  // Released: the shape stays; a right press takes it away again.
  EXPECT_FALSE(editor.Move({5, 5}, false, false));
  // A right press puts the snapshot back, which removes the line but keeps (2,3), drawn before the
  // line began.
  EXPECT_TRUE(editor.Press({1, 1}, MouseButton::Right));
  EXPECT_EQ(SetCells(editor.current()), (Cells{{2, 3}}));

  // The snapshot belongs to its bitmap: on another one, moves and right presses do nothing.
  editor.SetTool(EditorTool::Rectangle);
  editor.Press({0, 0}, MouseButton::Left);
  editor.Select(1);
  // The snapshot was taken on bitmap 0, so on bitmap 1 neither moves nor a right press touch
  // anything.
  EXPECT_FALSE(editor.Move({3, 3}, true, false));
  EXPECT_FALSE(editor.Press({3, 3}, MouseButton::Right));
  EXPECT_TRUE(SetCells(editor.current()).empty());
  editor.Select(0);
  // Bitmap 0 still has only (2,3), so the rectangle was never drawn on it.
  EXPECT_EQ(SetCells(editor.current()), (Cells{{2, 3}}));
}

TEST(BitmapEditor, SharedDataWarning) {
  testing::BitmapImage made = testing::MakeBitmapImage({.loose = {{8, 8, {}}, {8, 8, {}}, {8, 8, {}}}});
  // The third loose entry takes the second one's picture address.
  testing::PutWordAt(made.image, made.entriesAt[2], testing::AddressAt(made.picturesAt[4]));
  ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
  ASSERT_EQ(made.bitmaps.menuBitmaps.size(), 6u);
  BitmapEditor editor(made.image, made.bitmaps);
  const std::string warning(kSharedDataWarning);
  struct Case {
    std::int32_t id;
    bool warned;
  };
  for (const Case c : {Case{0, false}, Case{3, false}, Case{4, true}, Case{5, true}}) {
    editor.Select(c.id);
    EXPECT_EQ(editor.InfoText(), c.warned ? warning : "") << c.id;
  }
  // A table bitmap whose picture starts with a loose bitmap's picture address.
  testing::PutWordAt(made.image, made.picturesAt[0], testing::AddressAt(made.picturesAt[3]));
  editor.Select(0);
  EXPECT_EQ(editor.InfoText(), warning);
}

// The zoomed grid maps points by the same rule at any pitch: border lines
// belong to the cell right or below, the closing lines to none.
TEST(BitmapEditor, CellsAtAnyPitch) {
  testing::BitmapImage made = testing::MakeBitmapImage({.table = {{10, 8}}});
  ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
  BitmapEditor editor(made.image, made.bitmaps);
  struct Case {
    int x, y, pitch;
    std::optional<Cell> cell;
  };
  // At pitch 40, cell 0 covers 0 to 39 and 40 starts cell 1; for the 10 x 8 grid, x 400 and y 320
  // are closing lines that belong to no cell. At pitch 3, (14,5) gives (4,1), and pitch 0 gives no
  // cell at all.
  const Case cases[] = {
      {0, 0, 40, Cell{0, 0}},     {39, 39, 40, Cell{0, 0}},  {40, 39, 40, Cell{1, 0}},
      {399, 319, 40, Cell{9, 7}}, {400, 0, 40, std::nullopt}, {0, 320, 40, std::nullopt},
      {-1, 0, 40, std::nullopt},  {14, 5, 3, Cell{4, 1}},    {5, 5, 0, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(editor.CellAtPitch(c.x, c.y, c.pitch), c.cell) << c.x << "," << c.y << " at " << c.pitch;
  // The dialog-surface rule is the same rule at pitch 5.
  EXPECT_EQ(editor.CellAt(28 + 5 * 9 + 4, 204 + 5 * 7 + 4), editor.CellAtPitch(5 * 9 + 4, 5 * 7 + 4, kGridPitch));
}

// Pencil moves far apart are joined with the line tool's steps; a move
// without a button, or leaving the grid, starts afresh.
TEST(BitmapEditor, PencilDragsAreJoined) {
  testing::BitmapImage made = testing::MakeBitmapImage({.table = {{10, 8}}});
  FlashImage& image = made.image;
  MenuBitmapTable bitmaps;
  ASSERT_EQ(testing::ParseInto(image, bitmaps), 0);
  for (auto& bitmap : bitmaps.menuBitmaps) std::fill(bitmap.pixels.begin(), bitmap.pixels.end(), std::uint8_t{0});
  BitmapEditor editor(image, bitmaps);
  EXPECT_TRUE(editor.Press({0, 0}, MouseButton::Left));
  EXPECT_TRUE(editor.Move({4, 2}, true, false));
  // The jump from (0,0) to (4,2) is filled with the same cells the line tool draws.
  EXPECT_EQ(SetCells(editor.current()), (Cells{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}));
  EXPECT_TRUE(editor.Move({4, 4}, false, true));  // the right button clears its line
  // The right-button move clears its joined line from (4,2) to (4,4), and of those cells only
  // (4,2) was lit.
  EXPECT_EQ(SetCells(editor.current()), (Cells{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
  EXPECT_FALSE(editor.Move({9, 7}, false, false));
  EXPECT_TRUE(editor.Move({9, 6}, true, false));  // no line from (4, 4)
  // The buttonless move broke the chain, so (9,6) adds one cell and no line is drawn from (4,4).
  EXPECT_EQ(SetCells(editor.current()).size(), std::size_t{5});
  editor.LeaveGrid();
  EXPECT_TRUE(editor.Move({9, 0}, true, false));
  // After LeaveGrid, (9,0) adds one cell and is not joined to (9,6).
  EXPECT_EQ(SetCells(editor.current()).size(), std::size_t{6});
}

TEST(BitmapEditor, SizeTextShowsSizeBytesAndRoom) {
  testing::BitmapImage made = testing::MakeBitmapImage({.table = {{10, 9}}});
  ASSERT_EQ(testing::ParseInto(made.image, made.bitmaps), 0);
  BitmapEditor editor(made.image, made.bitmaps);
  // 20 bytes is 2 bands x 10 columns, the picture's size rather than its 24-byte capacity. The
  // room part is shown only when room is set.
  EXPECT_EQ(editor.SizeText(), "10 \u00D7 9 pixels, 20 bytes");
  editor.current().room = 40;
  EXPECT_EQ(editor.SizeText(), "10 \u00D7 9 pixels, 20 bytes of 40 bytes of room");
}

}  // namespace
}  // namespace kestrix
