// The Fonts editor's state without its dialog: selection, the X Size field,
// drawing, the file buttons and the commit step of OK.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "core/Document.h"
#include "core/HexText.h"
#include "core/TempDir.h"
#include "core/WriteBack.h"
#include "features/Feature.h"
#include "fonts/FontEditorState.h"
#include "fonts/FontFixture.h"
#include "fonts/PositionalFontReader.h"

namespace kestrix {
namespace {

using testing::FindChar;
using testing::FontDemoImage;
using testing::FontImage;
using testing::Glyphs;
using testing::TempDir;

std::size_t IndexOf(const FontSet& set, std::uint16_t id) {
  for (std::size_t k = 0; k < set.chars.size(); ++k) {
    if (set.chars[k].id == id) return k;
  }
  ADD_FAILURE() << "no character " << id;
  return 0;
}

std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FontEditorState, SelectionStaysInsideTheTable) {
  FontImage image = FontDemoImage();
  FontEditorState state(image, image.fonts);
  EXPECT_EQ(state.currentSet(), 0u);
  EXPECT_EQ(state.currentCharacter(), 0u);
  const std::size_t sets = image.fonts.sets.size();
  const std::size_t lastOfSet2 = image.fonts.sets[2].chars.size() - 1;

  struct Step {
    const char* what;
    std::function<bool(FontEditorState&)> act;
    bool accepted;
    std::size_t set;
    std::size_t ch;
  };
  const Step steps[] = {
      {"a character", [](FontEditorState& s) { return s.SelectCharacter(5); }, true, 0, 5},
      {"another set starts at its first character", [](FontEditorState& s) { return s.SelectSet(2); }, true, 2, 0},
      {"its last character", [&](FontEditorState& s) { return s.SelectCharacter(lastOfSet2); }, true, 2, lastOfSet2},
      {"past its last character", [&](FontEditorState& s) { return s.SelectCharacter(lastOfSet2 + 1); }, false, 2,
       lastOfSet2},
      {"past the last set", [&](FontEditorState& s) { return s.SelectSet(sets); }, false, 2, lastOfSet2},
      {"the same set again", [](FontEditorState& s) { return s.SelectSet(2); }, true, 2, 0},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(step.act(state), step.accepted) << step.what;
    EXPECT_EQ(state.currentSet(), step.set) << step.what;
    EXPECT_EQ(state.currentCharacter(), step.ch) << step.what;
    EXPECT_EQ(state.Char(), &image.fonts.sets[step.set].chars[step.ch]) << step.what;
  }

  const auto codes = state.CharacterCodes();
  ASSERT_EQ(codes.size(), image.fonts.sets[2].chars.size());
  EXPECT_EQ(codes[IndexOf(image.fonts.sets[2], 'A')], "0041");
}

// A table without sets, or a set without characters, leaves nothing to edit.
TEST(FontEditorState, WithoutACharacterEveryEditDoesNothing) {
  FontModel empty;
  empty.sets.emplace_back();
  FontModel noSets;
  for (FontModel* fonts : {&empty, &noSets}) {
    const FontModel before = *fonts;
    FlashImage image;
    FontEditorState state(image, *fonts);
    EXPECT_EQ(state.Char(), nullptr);
    EXPECT_FALSE(state.SelectCharacter(0));
    EXPECT_EQ(state.ApplyXSizeText("9"), "");
    EXPECT_EQ(state.ApplyXSizeText("99"), "");
    EXPECT_EQ(state.SteppedXSize("5", 1), std::nullopt);
    EXPECT_FALSE(state.SetPixel({0, 0}, true));
    EXPECT_FALSE(state.SetPixelLine({0, 0}, {2, 2}, true));
    EXPECT_FALSE(state.CanImport());
    EXPECT_EQ(*fonts, before);
  }
  FlashImage image;
  FontEditorState state(image, noSets);
  EXPECT_EQ(state.Set(), nullptr);
  EXPECT_FALSE(state.SaveCharacterPicture({}, "unused.bmp"));
  EXPECT_FALSE(state.LoadCharacterPicture("unused.bmp"));
}

TEST(FontEditorState, TypedXSizeChangesTheCurrentCharacterOnly) {
  struct Case {
    const char* text;
    int expectedX;  // 0: the character keeps its X size
    const char* message;
  };
  const Case cases[] = {
      {"9", 9, ""},
      {" 16 ", 16, ""},
      {"17", 0, "Please enter an integer between 1 and 16."},
      {"0", 0, "Please enter an integer between 1 and 16."},
      {"", 0, "Please enter an integer."},
      {"4a", 0, "Please enter an integer."},
  };
  for (const Case& c : cases) {
    FontImage image = FontDemoImage();
    FontEditorState state(image, image.fonts);
    ASSERT_TRUE(state.SelectSet(1));
    ASSERT_TRUE(state.SelectCharacter(IndexOf(image.fonts.sets[1], 'A')));
    FontModel expected = image.fonts;
    if (c.expectedX != 0) expected.sets[1].chars[state.currentCharacter()].xSize = static_cast<std::uint8_t>(c.expectedX);
    EXPECT_EQ(state.ApplyXSizeText(c.text), c.message) << '"' << c.text << '"';
    EXPECT_EQ(image.fonts, expected) << '"' << c.text << '"';
  }
}

TEST(FontEditorState, StepsTheXSizeWithinTheTablesBounds) {
  struct Case {
    const char* typed;
    int step;
    int charX;  // the current character's X size
    int minX;   // the table's bounds
    int maxX;
    std::optional<int> shown;  // what the field shows next; nothing when it stays
  };
  const Case cases[] = {
      {"5", 1, 5, 3, 12, 6},
      {"5", -1, 5, 3, 12, 4},
      {"12", 1, 5, 3, 12, std::nullopt},  // already the widest
      {"3", -1, 5, 3, 12, std::nullopt},  // already the narrowest
      {"16", 1, 5, 3, 12, 12},            // a typed size beyond the bounds comes back inside
      {"", 1, 5, 3, 12, 6},               // no size typed: one step from the character's
      {"abc", -1, 5, 3, 12, 4},
      {"0", 1, 5, 3, 12, 6},
      {"", 1, 12, 3, 12, 12},  // at the bound the field still shows the character's size again
      {"16", 1, 5, 0, 40, std::nullopt},  // odd bounds are held to 1 to 16
      {"1", -1, 5, 0, 40, std::nullopt},
      {"7", 1, 5, 9, 2, 9},  // a maximum below the minimum: the minimum
  };
  for (const Case& c : cases) {
    FontImage image = FontDemoImage();
    image.fonts.minXSize = c.minX;
    image.fonts.maxXSize = c.maxX;
    image.fonts.sets[0].chars[0].xSize = static_cast<std::uint8_t>(c.charX);
    const FontModel before = image.fonts;
    const FontEditorState state(image, image.fonts);
    EXPECT_EQ(state.SteppedXSize(c.typed, c.step), c.shown) << '"' << c.typed << "\" " << c.step << " from " << c.charX;
    EXPECT_EQ(image.fonts, before);  // the field's change applies it, not the step
  }
}

TEST(FontEditorState, DrawsOnTheCurrentCharacterOnly) {
  FontImage image = FontDemoImage();
  FontEditorState state(image, image.fonts);
  ASSERT_TRUE(state.SelectSet(3));
  ASSERT_TRUE(state.SelectCharacter(IndexOf(image.fonts.sets[3], 'A')));
  for (auto& row : state.Char()->rows) row = 0;
  FontModel expected = image.fonts;
  auto& rows = expected.sets[3].chars[state.currentCharacter()].rows;

  EXPECT_TRUE(state.SetPixel({2, 1}, true));
  EXPECT_FALSE(state.SetPixel({2, 1}, true));  // already dark
  EXPECT_FALSE(state.SetPixel({0, static_cast<int>(rows.size())}, true));  // below the last row
  EXPECT_TRUE(state.SetPixelLine({0, 3}, {3, 6}, true));
  EXPECT_TRUE(state.SetPixelLine({1, 4}, {1, 4}, false));
  rows[1] = 0b0100;
  rows[3] = 0b0001;
  rows[5] = 0b0100;
  rows[6] = 0b1000;
  EXPECT_EQ(image.fonts, expected);
}

TEST(FontEditorState, ProposesTheLoadedFilesStem) {
  const std::pair<const char*, const char*> cases[] = {
      {"phone.fls", "phone"}, {"my.phone.fls", "my"}, {"phone", ""}, {"", ""},
      {"/v5.27/phone", ""}, {"/v5.27/.x", ""}, {"/v5.27/img.", "/v5.27/img"}};
  for (const auto& [name, proposed] : cases) {
    FontImage image = FontDemoImage();
    image.fileName = name;
    EXPECT_EQ(FontEditorState(image, image.fonts).DefaultFileName(), proposed) << name;
  }
}

TEST(FontEditorState, FontFileSavedThenLoadedGivesTheSetsBack) {
  TempDir dir;
  FontImage image = FontDemoImage();
  FontEditorState state(image, image.fonts);
  ASSERT_TRUE(state.SaveFontFile(dir.File("all.kxf")));
  const auto saved = Glyphs(image);
  const auto file = ReadAll(dir.File("all.kxf"));

  FindChar(image, 1, 'A')->xSize = 9;
  FindChar(image, 3, 'B')->rows.assign(FindChar(image, 3, 'B')->rows.size(), 0xFFFF);
  const FontModel edited = image.fonts;
  const std::vector<std::uint8_t> junk{'K', 'X', 'F', 2, 0, 0, 0, 0};
  EXPECT_FALSE(state.FontFileBlocks(junk));
  auto blocks = state.FontFileBlocks(file);
  ASSERT_TRUE(blocks) << blocks.message();
  ASSERT_EQ(blocks.value().size(), image.fonts.sets.size());
  EXPECT_EQ(image.fonts, edited);  // offering the blocks changes nothing

  ASSERT_TRUE(state.LoadFontBlocks(file, blocks.value()));
  EXPECT_EQ(Glyphs(image), saved);
}

TEST(FontEditorState, CharacterPictureRoundTripsTheChosenCharactersOfTheCurrentSet) {
  TempDir dir;
  FontImage image = FontDemoImage();
  FontEditorState state(image, image.fonts);
  ASSERT_TRUE(state.SelectSet(2));
  const FontSet& set = image.fonts.sets[2];
  const std::vector<std::size_t> chosen{IndexOf(set, 'A'), IndexOf(set, 'Z')};
  ASSERT_TRUE(state.SaveCharacterPicture(chosen, dir.File("az.bmp")));
  const auto saved = Glyphs(image);

  // The picture's dark pixels are painted over the characters it names.
  FindChar(image, 2, 'A')->rows.assign(FindChar(image, 2, 'A')->rows.size(), 0);
  FindChar(image, 2, 'Z')->rows.assign(FindChar(image, 2, 'Z')->rows.size(), 0);
  ASSERT_TRUE(state.LoadCharacterPicture(dir.File("az.bmp")));
  EXPECT_EQ(Glyphs(image), saved);
  EXPECT_FALSE(state.LoadCharacterPicture(dir.File("missing.bmp")));
}

// OK's one commit step, the main window's write-back with the fonts
// feature's rebuild, answers whether the table fits; a refusal changes
// neither the image nor the table, and the table is only ever replaced by
// the caller.
TEST(FontEditorState, OkWritesWhatFitsAndARefusalChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(FontEditorState&)> edit;
    std::optional<int> freeBytes;  // behind the PPM; nothing: the demo's own room
    bool fits;
  };
  const auto wideA = [](FontEditorState& s) {
    ASSERT_TRUE(s.SelectCharacter(IndexOf(*s.Set(), 'A')));
    ASSERT_EQ(s.ApplyXSizeText("13"), "");  // a new X size: a split range and a new strip
  };
  const auto everyWidth = [](FontEditorState& s) {
    for (FontSet& set : s.fonts().sets) {
      for (FontChar& ch : set.chars) ch.xSize = static_cast<std::uint8_t>(ch.id % 16 + 1);
    }
  };
  const Case cases[] = {
      {"no edit", [](FontEditorState&) {}, 0, true},
      {"a pixel takes no room", [](FontEditorState& s) { ASSERT_TRUE(s.SetPixelLine({0, 0}, {3, 5}, true)); }, 0, true},
      {"a new X size without room", wideA, 16, false},
      {"a new X size with the demo's room", wideA, std::nullopt, true},
      {"every X size different without room", everyWidth, 4, false},
  };
  const Feature& feature = *FindFeature("fonts");
  const RebuildReach reach = feature.rebuildStaysInPpm ? RebuildReach::Ppm : RebuildReach::PpmAndMcu;
  for (const Case& c : cases) {
    auto made = MakeDemoImage({.model = "3310"});
    ASSERT_TRUE(made) << made.message();
    Document document(std::move(made.value()));
    ASSERT_TRUE(feature.parse(document));
    FlashImage& image = document.image;
    if (c.freeBytes) image.checkEnd = image.PpmEnd() + kCheckBlockSize + *c.freeBytes;
    FontModel& table = *document.Find<FontModel>();
    FontEditorState state(image, table);
    c.edit(state);
    const auto bytes = testing::Bytes(image);
    const auto directory = image.sectionOffset;
    const FontModel fonts = table;

    const WriteBackOutcome outcome = WriteTablesBack(document, feature.rebuild, reach);
    EXPECT_EQ(static_cast<bool>(outcome.status), c.fits) << c.what << ": " << outcome.status.message();
    EXPECT_EQ(document.Find<FontModel>(), &table) << c.what;
    EXPECT_EQ(table, fonts) << c.what;
    if (c.fits) continue;
    EXPECT_NE(outcome.status.message().find("not enough free space"), std::string::npos) << outcome.status.message();
    EXPECT_FALSE(outcome.changed) << c.what;
    EXPECT_EQ(testing::Bytes(image), bytes) << c.what;
    EXPECT_EQ(image.sectionOffset, directory) << c.what;
  }
}

// OK writes the table with the fonts feature's rebuild, through the main
// window's write-back. Tools in the field map strips to X sizes
// by position, so a size in between that no character uses still needs its
// (empty) strip, or every character behind the gap is read at a wrong size.
TEST(FontEditorState, OkLeavesAStripForEveryXSizeInBetween) {
  struct Case {
    const char* what;
    std::size_t set;
    const char* title;
    std::vector<std::uint16_t> ids;
    const char* xSize;
  };
  const Case cases[] = {
      {"a Small character 15 wide, beyond the widest strip", 0, "Small/Normal", {'A'}, "15"},
      {"the only X-11 characters of Large narrowed to 10", 3, "Large/Normal", {'N', 'O', '0'}, "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto made = MakeDemoImage({.model = "3310"});
    ASSERT_TRUE(made) << made.message();
    Document document(std::move(made.value()));
    const Feature& fonts = *FindFeature("fonts");
    ASSERT_TRUE(fonts.parse(document));
    FontEditorState state(document.image, *document.Find<FontModel>());
    ASSERT_TRUE(state.SelectSet(c.set));
    ASSERT_EQ(state.Set()->Title(), c.title);
    for (const std::uint16_t id : c.ids) {
      ASSERT_TRUE(state.SelectCharacter(IndexOf(*state.Set(), id)));
      ASSERT_EQ(state.ApplyXSizeText(c.xSize), "");
    }
    // Narrowing drops the pixels beyond the new width; they are not written.
    for (FontSet& set : state.fonts().sets) {
      for (FontChar& ch : set.chars) {
        for (std::uint16_t& row : ch.rows) row = static_cast<std::uint16_t>(row & ((1u << ch.xSize) - 1));
      }
    }
    const auto expected = Glyphs(state.fonts());

    ASSERT_TRUE(WriteTablesBack(document, fonts.rebuild, RebuildReach::Ppm).status);
    const auto read = testing::ReadGlyphsByPosition(document.image.data(),
                                                    static_cast<std::size_t>(document.image.sectionOffset[kFontSection]));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, expected);
  }
}

}  // namespace
}  // namespace kestrix
