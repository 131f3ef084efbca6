/*
 * Tests the Fonts editor's rules on single characters. They cover reading the X Size field,
 * turning a point on the character grid into a cell, setting pixels and lines, and fitting a
 * rendered system-font character into a character. Each test builds a character with Char, then
 * checks the value returned together with the character's size and row masks afterwards.
 */
#include <gtest/gtest.h>

#include "fonts/FontEditorRules.h"

namespace kestrix {
namespace {

// The character gets ySize rows, all zero, so rows.size() equals ySize and bit k of a row is
// column k.
FontChar Char(int xSize, int ySize) {
  FontChar ch;
  ch.xSize = static_cast<std::uint8_t>(xSize);
  ch.ySize = static_cast<std::uint8_t>(ySize);
  ch.rows.assign(static_cast<std::size_t>(ySize), 0);
  return ch;
}

// A refused text leaves the X size at 5. The message tells out of range, which also covers the
// 20-digit overflow, apart from not an integer at all. Leading and trailing spaces are accepted.
TEST(XSizeField, AcceptsOneToSixteenAndNamesTheProblemOtherwise) {
  struct Case {
    const char* text;
    int expectedX;  // the character's X size afterwards (it was 5)
    const char* message;
  };
  const Case cases[] = {
      {"9", 9, ""},
      {"1", 1, ""},
      {"16", 16, ""},
      {" 12 ", 12, ""},
      {"0", 5, "Please enter an integer between 1 and 16."},
      {"17", 5, "Please enter an integer between 1 and 16."},
      {"-3", 5, "Please enter an integer between 1 and 16."},
      {"99999999999999999999", 5, "Please enter an integer between 1 and 16."},
      {"", 5, "Please enter an integer."},
      {"abc", 5, "Please enter an integer."},
      {"7x", 5, "Please enter an integer."},
  };
  for (const Case& c : cases) {
    FontChar ch = Char(5, 8);
    EXPECT_EQ(ApplyXSizeText(ch, c.text), c.message) << '"' << c.text << '"';
    EXPECT_EQ(ch.xSize, c.expectedX) << '"' << c.text << '"';
  }
}

TEST(XSizeField, TypingOneThenSevenFirstNarrowsThenRefuses) {
  FontChar ch = Char(5, 8);
  EXPECT_EQ(ApplyXSizeText(ch, "1"), "");
  EXPECT_EQ(ch.xSize, 1);
  EXPECT_NE(ApplyXSizeText(ch, "17"), "");
  EXPECT_EQ(ch.xSize, 1);
}

TEST(CharacterGrid, HitsOnlyTheCellsOfTheCharacter) {
  const FontChar ch = Char(5, 7);
  struct Case {
    int x, y;
    bool hit;
    int column, row;
  };
  // The grid starts at (105,180) with an 8-pixel pitch, so x from 105 to 112 is column 0 and 113
  // starts column 1. The line one pitch past the last cell, x = 105+40 or y = 180+56, hits
  // nothing.
  const Case cases[] = {
      {105, 180, true, 0, 0},
      {112, 187, true, 0, 0},
      {113, 188, true, 1, 1},
      {105 + 8 * 5 - 1, 180 + 8 * 7 - 1, true, 4, 6},
      {105 + 8 * 5, 185, false, 0, 0},  // right border line of the last cell
      {110, 180 + 8 * 7, false, 0, 0},  // bottom border line
      {104, 185, false, 0, 0},
      {110, 179, false, 0, 0},
  };
  for (const Case& c : cases) {
    const auto cell = CellAt(ch, c.x, c.y);
    ASSERT_EQ(cell.has_value(), c.hit) << c.x << "," << c.y;
    if (cell) {
      EXPECT_EQ(cell->column, c.column);
      EXPECT_EQ(cell->row, c.row);
    }
  }
}

TEST(CharacterGrid, ZoomedCellsFollowTheSameRule) {
  const FontChar ch = Char(5, 7);
  // With pitch 20 measured from the grid origin, x = 100 is the closing line of a 5-wide
  // character. A pitch of 0 hits no cell at all.
  EXPECT_FALSE(CellAtPitch(ch, 5 * 20, 10, 20));  // the closing border line
  const auto last = CellAtPitch(ch, 5 * 20 - 1, 7 * 20 - 1, 20);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->column, 4);
  EXPECT_EQ(last->row, 6);
  EXPECT_FALSE(CellAtPitch(ch, 3, 3, 0));
  // Turning the screen point (113,188) into grid coordinates with the kFontGrid constants gives
  // the same cell (1,1) as CellAt, so both follow one rule.
  const auto same = CellAtPitch(ch, 113 - kFontGridLeft, 188 - kFontGridTop, kFontGridCell);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->column, 1);
  EXPECT_EQ(same->row, 1);
}

TEST(CharacterGrid, LinesJoinTheirEndsWithoutGaps) {
  FontChar ch = Char(8, 8);
  // For columns i = 0..7 the row is 3·i/7 truncated. Columns 0–2 land in row 0 (0b111), 3–4 in row
  // 1, 5–6 in row 2, and 7 in row 3.
  EXPECT_TRUE(SetPixelLine(ch, {0, 0}, {7, 3}, true));
  // One pixel in every column along the longer axis, the rows stepped as
  // the Bitmaps line tool steps them (3·i/7, truncated).
  const std::vector<std::uint16_t> expected{0b0000'0111, 0b0001'1000, 0b0110'0000, 0b1000'0000, 0, 0, 0, 0};
  EXPECT_EQ(ch.rows, expected);
  EXPECT_FALSE(SetPixelLine(ch, {0, 0}, {7, 3}, true)) << "nothing new";
  // A line whose ends are the same point touches one pixel, so clearing (1,0) turns row 0 from
  // 0b111 into 0b101.
  EXPECT_TRUE(SetPixelLine(ch, {1, 0}, {1, 0}, false));
  EXPECT_EQ(ch.rows[0], 0b0000'0101);
}

TEST(CharacterGrid, SetAndClearReportOnlyRealChanges) {
  FontChar ch = Char(5, 3);
  EXPECT_TRUE(SetPixel(ch, {2, 1}, true));
  EXPECT_FALSE(SetPixel(ch, {2, 1}, true));
  EXPECT_EQ(ch.rows[1], 0x0004);
  EXPECT_TRUE(SetPixel(ch, {2, 1}, false));
  EXPECT_FALSE(SetPixel(ch, {2, 1}, false));
  // Column 16 lies past the 16-bit mask, and row 3 equals ySize. Both are refused with false and
  // change nothing.
  EXPECT_FALSE(SetPixel(ch, {16, 0}, true));
  EXPECT_FALSE(SetPixel(ch, {0, 3}, true));
  EXPECT_EQ(ch.rows, (std::vector<std::uint16_t>{0, 0, 0}));
}

TEST(SystemFontImport, FitsUpToTwiceTheFirstYSizePlusOne) {
  // The limit is 2·8+1 = 17, so 17 fits and 18 does not. With a Y size of 0 the limit is 1, so 0
  // fits.
  EXPECT_TRUE(ImportFits(17, 8));
  EXPECT_FALSE(ImportFits(18, 8));
  EXPECT_TRUE(ImportFits(0, 0));
}

TEST(SystemFontImport, RenderedWidthsOutsideTheModelAreClamped) {
  // Widths below 1 become 1 and widths above 16 become 16. Widths inside the range pass unchanged.
  const std::pair<int, int> cases[] = {{0, 1}, {-2, 1}, {1, 1}, {9, 9}, {16, 16}, {17, 16}, {40, 16}};
  for (const auto& [width, x] : cases) EXPECT_EQ(ImportedXSize(width), x) << width;
}

// A cell of height 5 with leading 1 gives 4 rows, and width 3 gives mask 0x7. With changeX false
// the X size stays 5, yet all 7 columns are still read (0x7F). A 10-high cell with leading 2 keeps
// only the first 3 rows. Width 20 is clipped to 16 columns (0xFFFF, X 16). Width 0 gives X 1 and
// empty rows.
TEST(SystemFontImport, RowsComeFromBelowTheLeadingAndStopAtSixteenColumns) {
  struct Case {
    const char* what;
    bool changeX;
    int width, cellHeight, leading, ySize;
    int expectedX;
    std::vector<std::uint16_t> expectedRows;
  };
  // Every pixel is black: the masks show which were read.
  const Case cases[] = {
      {"X size taken", true, 3, 5, 1, 6, 3, {0x7, 0x7, 0x7, 0x7, 0, 0}},
      {"X size kept, pixels beyond it stay in the masks", false, 7, 4, 0, 4, 5, {0x7F, 0x7F, 0x7F, 0x7F}},
      {"taller than the Y size: lower rows lost", true, 2, 10, 2, 3, 2, {0x3, 0x3, 0x3}},
      {"wider than 16: bits beyond column 15 dropped", true, 20, 2, 0, 2, 16, {0xFFFF, 0xFFFF}},
      {"width 0", true, 0, 3, 0, 2, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    FontChar ch = Char(5, c.ySize);
    // Every row starts at 0x1000, so an expected row of 0 shows the old pixels were wiped before
    // the import.
    ch.rows.assign(ch.rows.size(), 0x1000);  // old pixels are cleared
    int widest = 0;
    // The callback answers black for every pixel. It records the widest column asked for and
    // checks that each row index asked stays below cellHeight minus leading.
    ImportRenderedCharacter(ch, c.changeX, c.width, c.cellHeight, c.leading, [&](int k, int j) {
      widest = std::max(widest, k + 1);
      EXPECT_LT(j, c.cellHeight - c.leading);
      return true;
    });
    EXPECT_EQ(ch.xSize, c.expectedX) << c.what;
    EXPECT_EQ(ch.rows, c.expectedRows) << c.what;
    EXPECT_LE(widest, 16) << c.what;
  }
}

}  // namespace
}  // namespace kestrix
