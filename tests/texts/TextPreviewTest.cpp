// The preview of a text in the phone's own font, checked against the font
// model directly: pixels, line breaks at the display's width, boxes for
// missing characters, lines past the display.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bitmaps/Bmp1.h"
#include "fonts/DemoFonts.h"
#include "texts/SectionFixtures.h"
#include "texts/TextChain.h"
#include "texts/TextPreview.h"

namespace kestrix {
namespace {

class Preview : public ::testing::Test {
 protected:
  void SetUp() override {
    sets = DemoFontSets("3310");
    const auto found = FindFontSet(FontModel{sets, {}, {}, 0, 1, 16}, "Normal/Normal");
    ASSERT_TRUE(found);
    set = &sets[*found];
  }

  const FontChar& Char(char32_t code) const {
    for (const FontChar& ch : set->chars) {
      if (ch.id == code) return ch;
    }
    ADD_FAILURE() << "no character " << static_cast<unsigned>(code);
    return set->chars.front();
  }

  static std::vector<char32_t> Codes(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

  std::vector<FontSet> sets;
  const FontSet* set = nullptr;
  const DisplaySize display{84, 48};
};

// "Hi" drawn: H's rows, then i's rows right behind it, nothing else.
TEST_F(Preview, CharactersStandSideBySideAsTheFontDrawsThem) {
  const TextPreview preview = DrawTextPreview(*set, Codes("Hi"), display);
  ASSERT_EQ(preview.width, 84 + kPreviewMarginWidth);
  ASSERT_EQ(preview.height, 48);
  ASSERT_EQ(preview.lines.size(), 1u);
  EXPECT_TRUE(preview.missing.empty());
  const FontChar& h = Char('H');
  const FontChar& i = Char('i');
  for (std::int32_t y = 0; y < preview.height; ++y) {
    for (std::int32_t x = 0; x < preview.width; ++x) {
      bool expected = false;
      if (y < h.ySize && x < h.xSize) expected = (std::uint32_t{h.rows[static_cast<std::size_t>(y)]} >> x) & 1u;
      if (y < i.ySize && x >= h.xSize && x < h.xSize + i.xSize) {
        expected = (std::uint32_t{i.rows[static_cast<std::size_t>(y)]} >> (x - h.xSize)) & 1u;
      }
      ASSERT_EQ(preview.Dark(x, y), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(preview.lines[0].width, h.xSize + i.xSize);
}

TEST_F(Preview, LinesBreakAtTheDisplaysWidth) {
  const auto width = [&](const std::string& text) {
    std::int32_t sum = 0;
    for (const char c : text) sum += Char(static_cast<char32_t>(c)).xSize;
    return sum;
  };
  // A word that fits the 84-pixel display, but not with "abc" behind it.
  const std::string word = "abcdefghijklm";
  ASSERT_LE(width(word), 84);
  ASSERT_GT(width(word + "abc"), 84);
  // Without a space the break falls before the first character that runs past.
  std::string head = word;
  for (const char c : std::string("abc")) {
    if (width(head + c) <= 84) head += c;
  }
  const std::string tail = (word + "abc").substr(head.size());
  struct Case {
    std::string text;
    std::vector<std::int32_t> widths;  // per line
  };
  const Case cases[] = {
      {word, {width(word)}},
      {word + " ab", {width(word), width("ab")}},  // breaks at the space, which is dropped
      {"ab " + word, {width("ab"), width(word)}},  // the whole word moves down
      {word + "abc", {width(head), width(tail)}},
      {"ab\ncd", {width("ab"), width("cd")}},  // line feeds break
      {"ab\n\ncd", {width("ab"), 0, width("cd")}},
      {"", {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TextPreview preview = DrawTextPreview(*set, Codes(c.text), display);
    std::vector<std::int32_t> widths;
    for (const PreviewLine& line : preview.lines) widths.push_back(line.width);
    EXPECT_EQ(widths, c.widths);
  }
}

TEST_F(Preview, AMissingCharacterIsABoxAndListed) {
  const std::vector<char32_t> codes{'a', 0xFC, 0x4E2D, 0xFC};
  const TextPreview preview = DrawTextPreview(*set, codes, display);
  EXPECT_EQ(preview.missing, (std::vector<char32_t>{0xFC, 0x4E2D}));
  EXPECT_EQ(MissingCharacterList(preview.missing), "\xC3\xBC (U+00FC), \xE4\xB8\xAD (U+4E2D)");
  // Control characters, C1 (CSI) among them, are only named, never printed.
  const std::string controls = MissingCharacterList({0x1B, 0x9B, 0xA0});
  EXPECT_EQ(controls.find("\x1B"), std::string::npos);
  EXPECT_EQ(controls.find("\xC2\x9B"), std::string::npos);
  EXPECT_NE(controls.find("\xC2\xA0 ("), std::string::npos);
  // The box after 'a': its outline, its inside clear.
  const std::int32_t x = Char('a').xSize;
  const std::int32_t w = 5;  // the line height 10 halved
  const std::int32_t h = 9;  // the bottom row left clear
  for (std::int32_t c = 0; c < w; ++c) {
    EXPECT_TRUE(preview.Dark(x + c, 0));
    EXPECT_TRUE(preview.Dark(x + c, h - 1));
  }
  for (std::int32_t r = 0; r < h; ++r) {
    EXPECT_TRUE(preview.Dark(x, r));
    EXPECT_TRUE(preview.Dark(x + w - 1, r));
  }
  EXPECT_FALSE(preview.Dark(x + 2, 4));
  EXPECT_FALSE(preview.Dark(x + w, 4));  // a clear column before the next
  EXPECT_EQ(preview.lines[0].width, x + 3 * (w + 1));
}

TEST_F(Preview, LinesPastTheDisplayAreMarked) {
  // Lines of 10 rows on a 48-row display: the fifth line reaches row 49.
  const TextPreview preview = DrawTextPreview(*set, Codes("1\n2\n3\n4\n5\n6"), display);
  ASSERT_EQ(preview.lines.size(), 6u);
  EXPECT_EQ(preview.height, 60);
  EXPECT_EQ(preview.LinesPastDisplay(), 2);
  for (std::size_t k = 0; k < preview.lines.size(); ++k) {
    const bool past = k >= 4;
    EXPECT_EQ(preview.lines[k].pastDisplay, past);
    // The bar in the margin's last two columns, on every row of such a line.
    EXPECT_EQ(preview.Dark(display.width + 3, preview.lines[k].top + 5), past);
    EXPECT_FALSE(preview.Dark(display.width + 1, preview.lines[k].top + 5));
  }
}

// The picture as BMP rows: bottom-up, leftmost pixel the high bit.
TEST_F(Preview, BmpRowsHoldThePictureBottomUp) {
  const TextPreview preview = DrawTextPreview(*set, Codes("Wx\n\n\n\n\nq"), display);
  const auto rows = PreviewBmpRows(preview);
  const std::int32_t stride = Bmp1Stride(preview.width);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(stride * preview.height));
  for (std::int32_t y = 0; y < preview.height; ++y) {
    for (std::int32_t x = 0; x < preview.width; ++x) {
      const std::uint8_t byte = rows[static_cast<std::size_t>((preview.height - 1 - y) * stride + x / 8)];
      ASSERT_EQ(((byte >> (7 - x % 8)) & 1) != 0, preview.Dark(x, y)) << x << "," << y;
    }
  }
}

TEST(PreviewSets, NormalNormalFirstElseTheFirstSet) {
  FontModel fonts;
  EXPECT_FALSE(DefaultPreviewSet(fonts));
  fonts.sets = DemoFontSets("3310");
  EXPECT_EQ(DefaultPreviewSet(fonts), 1u);
  EXPECT_EQ(FindFontSet(fonts, "Normal/Bold"), 2u);
  EXPECT_FALSE(FindFontSet(fonts, "Normal"));
  fonts.sets.erase(fonts.sets.begin() + 1);
  EXPECT_EQ(DefaultPreviewSet(fonts), 0u);
}

// The room line's figures: unchanged texts take what the chain takes now;
// every byte more comes out of the free space; a text over 255 is named.
TEST(TextRoomTest, FiguresFollowTheEditedTable) {
  FlashImage image = testing::DemoImageOf();
  LanguageTable table;
  ASSERT_TRUE(testing::ParseInto(image, table));
  const auto blocks = WalkTextChain(image);
  ASSERT_TRUE(blocks);
  TextRoom room = MeasureTextRoom(image, table, 1);
  EXPECT_EQ(room.blockBytes, (*blocks)[1].end - (*blocks)[1].start);
  EXPECT_EQ(room.freeBytes, image.PpmFreeSpace());
  EXPECT_TRUE(room.Fits());

  table.languages[1].texts[0] += "12345678";  // 8 more bytes: the block grows by 8
  room = MeasureTextRoom(image, table, 1);
  EXPECT_EQ(room.blockBytes, (*blocks)[1].end - (*blocks)[1].start + 8);
  EXPECT_EQ(room.freeBytes, image.PpmFreeSpace() - 8);

  table.languages[1].texts[0] = std::string(static_cast<std::size_t>(image.PpmFreeSpace()) + 300, 'a');
  table.languages[1].texts[0].resize(255);
  table.languages[1].texts[1] = std::string(256, 'b');
  room = MeasureTextRoom(image, table, 1);
  EXPECT_FALSE(room.Fits());
  EXPECT_NE(room.problem.find("text 1 (counted from 0) of the language \"DEUT\" is 256 characters long"),
            std::string::npos);
}

TEST(TextRoomTest, MoreThanTheFreeSpaceDoesNotFit) {
  FlashImage image = testing::DemoImageOf();
  LanguageTable table;
  ASSERT_TRUE(testing::ParseInto(image, table));
  const std::int64_t free = image.PpmFreeSpace();
  // One more language of texts of 255 characters, 256 bytes each with
  // their length bytes, just more than the free space.
  LanguageBlock big = table.languages[0];
  big.texts.assign(static_cast<std::size_t>(free / 256 + 1), std::string(255, 'a'));
  table.languages.push_back(big);
  const TextRoom room = MeasureTextRoom(image, table, 0);
  EXPECT_TRUE(room.problem.empty());
  EXPECT_FALSE(room.Fits());
  EXPECT_LT(room.freeBytes, 0);
  EXPECT_GT(free, 0);
  // And the rebuild agrees: it refuses.
  EXPECT_FALSE(RebuildTexts(image, table));
}

}  // namespace
}  // namespace kestrix
