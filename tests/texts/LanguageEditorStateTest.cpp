/*
 * Tests LanguageEditorState, which works directly on a LanguageTable paired with a FlashImage. It
 * tracks the current language and text index, stores each edit into the table at once, duplicates
 * and deletes language blocks, and derives default file names from the image's file name. Some
 * tests build a table by hand, with an image that holds only a file name. Others parse a demo
 * image with testing::ParseInto; parsing it again plays the part of Cancel, and RebuildTexts plays
 * the part of OK. Preview fonts are left empty throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TempDir.h"
#include "texts/LanguageEditorState.h"
#include "texts/SectionFixtures.h"
#include "texts/TextChain.h"

namespace kestrix {
namespace {

// textCount is taken from the texts before the vector is moved into the block, so the two always
// agree.
LanguageBlock Language(const std::string& name, std::int32_t id, std::vector<std::string> texts) {
  LanguageBlock language;
  language.name = name;
  language.languageId = id;
  language.textCount = static_cast<std::int32_t>(texts.size());
  language.texts = std::move(texts);
  return language;
}

// The editor's tests draw no preview.
const FontModel kNoFonts;

// An image with no bytes and a table of languages.
struct TableOnlyImage {
  FlashImage image;
  LanguageTable table;
};

// Only the file name is set, so the image has no bytes. The tests expect default names cut at its
// first dot, so /phones/my.phone.fls gives /phones/my.
TableOnlyImage TableOnly(std::vector<LanguageBlock> languages) {
  TableOnlyImage made;
  made.image.fileName = "/phones/my.phone.fls";
  made.table.languages = std::move(languages);
  return made;
}

TEST(LanguageEditorState, OpensOnTheFirstLanguageAndText) {
  auto [image, table] = TableOnly({Language("ENGL", 1, {"Menu", "Exit"}), Language("DEUT", 2, {"Men\xFC"})});
  LanguageEditorState state(image, table, kNoFonts);
  EXPECT_EQ(state.currentLanguage(), 0);
  EXPECT_EQ(state.currentText(), 0);
  EXPECT_EQ(state.LanguageNames(), (std::vector<std::string>{"ENGL", "DEUT"}));
  EXPECT_EQ(state.CurrentTextsUnicode(), (std::vector<std::string>{"Menu", "Exit"}));
  EXPECT_EQ(state.CurrentTextValue(), "Menu");
  EXPECT_EQ(state.CurrentLanguageId(), 1u);
  EXPECT_EQ(state.DefaultLanguageFileName(), "/phones/my_ENGL.kxl");
  EXPECT_EQ(state.DefaultPackFileName(), "/phones/my_languages.kxl");
  EXPECT_EQ(state.DefaultSaveAllName(), "/phones/my");
}

// Trace: text 2 stays on LONG, which has four texts. SHRT has two, so the index falls to its last
// text, 1. NONE has none, so the index becomes -1 and an edit is dropped. Coming back to LONG from
// -1 gives 0, and an index past the end is ignored.
TEST(LanguageEditorState, SelectingALanguageKeepsOrClampsTheTextIndex) {
  auto [image, table] = TableOnly({Language("ENGL", 1, {"a", "b", "c"}), Language("SHRT", 5, {"x", "y"}),
                                  Language("NONE", 6, {}), Language("LONG", 7, {"1", "2", "3", "4"})});
  LanguageEditorState state(image, table, kNoFonts);
  state.SelectText(2);
  state.SelectLanguage(3);
  EXPECT_EQ(state.currentText(), 2);  // LONG has a text 2
  state.SelectLanguage(1);
  EXPECT_EQ(state.currentText(), 1);  // SHRT has two texts: its last
  EXPECT_EQ(state.CurrentTextValue(), "y");
  state.SelectLanguage(2);
  EXPECT_EQ(state.currentText(), -1);
  EXPECT_EQ(state.CurrentTextValue(), "");
  state.StoreEditedText("goes nowhere");
  EXPECT_TRUE(table.languages[2].texts.empty());
  state.SelectLanguage(3);
  EXPECT_EQ(state.currentText(), 0);
  state.SelectText(9);  // not a text: nothing changes
  EXPECT_EQ(state.currentText(), 0);
}

// There is no commit step: each StoreEditedText writes straight into the shared table and keeps
// the selection.
TEST(LanguageEditorState, EditsAreStoredAtOnce) {
  auto [image, table] = TableOnly({Language("ENGL", 1, {"a", "b"})});
  LanguageEditorState state(image, table, kNoFonts);
  state.SelectText(1);
  state.StoreEditedText("B");
  EXPECT_EQ(table.languages[0].texts[1], "B");
  state.StoreEditedText("Be");
  EXPECT_EQ(state.CurrentTextsUnicode(), (std::vector<std::string>{"a", "Be"}));
  EXPECT_EQ(state.currentText(), 1);
}

TEST(LanguageEditorState, DuplicateNames) {
  struct Case {
    std::string name;
    std::vector<std::string> taken;
    std::string copy;
  };
  // The counter's digits overwrite the last characters of the name, and the counter counts up from
  // 0 past taken names. ENGL gives ENG0, then ENG1, and after ENG9 the two digits of 10 replace
  // two letters, giving EN10. EN gives E0, and an empty name gives just 0.
  const Case cases[] = {
      {"ENGL", {"ENGL"}, "ENG0"},
      {"ENGL", {"ENGL", "ENG0"}, "ENG1"},
      {"ENGL", {"ENGL", "ENG0", "ENG1", "ENG2", "ENG3", "ENG4", "ENG5", "ENG6", "ENG7", "ENG8", "ENG9"}, "EN10"},
      {"EN", {"EN"}, "E0"},
      {"", {""}, "0"},
  };
  for (const Case& c : cases) {
    std::vector<LanguageBlock> languages;
    for (const std::string& name : c.taken) languages.push_back(Language(name, 1, {}));
    EXPECT_EQ(LanguageEditorState::DuplicateName(languages, c.name), c.copy) << c.name;
  }
}

// Both copies duplicate language 0, since duplicating leaves the selection there, and the second
// is ENG1 because ENG0 is taken. Only the table grows until RebuildTexts writes it into the image.
// The chain then holds seven blocks: the demo's five plus two.
TEST(LanguageEditorState, DuplicatingTwiceAddsTwoBlocksAfterOk) {
  FlashImage image = testing::DemoImageOf();
  LanguageTable table;
  ASSERT_TRUE(testing::ParseInto(image, table));
  LanguageEditorState state(image, table, kNoFonts);
  state.Duplicate();
  state.Duplicate();
  EXPECT_EQ(state.currentLanguage(), 0);
  ASSERT_EQ(table.languages.size(), 7u);
  EXPECT_EQ(table.languages[5].name, "ENG0");
  EXPECT_EQ(table.languages[6].name, "ENG1");
  EXPECT_EQ(table.languages[6].texts, table.languages[0].texts);
  EXPECT_EQ(table.languages[6].languageId, table.languages[0].languageId);
  ASSERT_TRUE(RebuildTexts(image, table));  // OK
  const auto blocks = WalkTextChain(image);
  ASSERT_TRUE(blocks);
  EXPECT_EQ(blocks->size(), 7u);
}

// Deleting keeps the index, so the following language is selected, or the last one when the last
// is deleted. Once the table is empty every index is -1, and the calls below must change nothing
// and fail wherever they return a result.
TEST(LanguageEditorState, DeletingSelectsTheNextOrTheLastAndAnEmptyTableDisablesEverything) {
  auto [image, table] = TableOnly({Language("AAAA", 1, {"a"}), Language("BBBB", 1, {"b"}), Language("CCCC", 1, {"c"})});
  LanguageEditorState state(image, table, kNoFonts);
  state.SelectLanguage(1);
  state.Delete();
  EXPECT_EQ(state.currentLanguage(), 1);
  EXPECT_EQ(state.CurrentTextValue(), "c");
  state.Delete();
  EXPECT_EQ(state.currentLanguage(), 0);
  EXPECT_EQ(state.LanguageNames(), std::vector<std::string>{"AAAA"});
  state.Delete();
  EXPECT_EQ(state.currentLanguage(), -1);
  EXPECT_EQ(state.currentText(), -1);
  EXPECT_TRUE(state.LanguageNames().empty());
  EXPECT_TRUE(state.CurrentTextsUnicode().empty());
  EXPECT_EQ(state.CurrentTextValue(), "");
  EXPECT_FALSE(state.CurrentLanguageId());
  // Nothing refers to a language that does not exist.
  state.Delete();
  state.Duplicate();
  state.StoreEditedText("x");
  state.SelectText(0);
  state.SelectLanguage(0);
  EXPECT_TRUE(table.languages.empty());
  EXPECT_FALSE(state.SaveLanguage("/nonexistent/x.kxl"));
  EXPECT_FALSE(state.LoadLanguage("/nonexistent/x.kxl"));
  // With no current language the name part is empty, which gives my_.kxl.
  EXPECT_EQ(state.DefaultLanguageFileName(), "/phones/my_.kxl");
}

// Each state is destroyed without OK, and parsing again stands for Cancel. The first edit is lost,
// but after SavePack the new parse reads Edited, so the save also put the edits into the image.
TEST(LanguageEditorState, OkWritesEditsAndCancelDropsThemUnlessSaved) {
  testing::TempDir dir;
  FlashImage image = testing::DemoImageOf();
  LanguageTable table;
  ASSERT_TRUE(testing::ParseInto(image, table));
  {
    LanguageEditorState state(image, table, kNoFonts);
    state.StoreEditedText("Edited");
  }
  ASSERT_TRUE(testing::ParseInto(image, table));  // Cancel
  EXPECT_NE(table.languages[0].texts[0], "Edited");
  {
    LanguageEditorState state(image, table, kNoFonts);
    state.StoreEditedText("Edited");
    ASSERT_TRUE(state.SavePack(dir.File("pack.kxl")));
  }
  ASSERT_TRUE(testing::ParseInto(image, table));  // Cancel after a save keeps what the save wrote
  EXPECT_EQ(table.languages[0].texts[0], "Edited");
}

TEST(LanguageEditorState, LoadingKeepsTheCurrentLanguage) {
  testing::TempDir dir;
  FlashImage image = testing::DemoImageOf();
  LanguageTable table;
  ASSERT_TRUE(testing::ParseInto(image, table));
  LanguageEditorState state(image, table, kNoFonts);
  state.SelectLanguage(3);
  state.SelectText(4);
  ASSERT_TRUE(state.SaveLanguage(dir.File("turk.kxl")));
  // Loading the file just saved leaves language 3 and text 4 selected, and the block keeps its
  // name TURK.
  ASSERT_TRUE(state.LoadLanguage(dir.File("turk.kxl")));
  EXPECT_EQ(state.currentLanguage(), 3);
  EXPECT_EQ(state.currentText(), 4);
  EXPECT_EQ(state.LanguageNames()[3], "TURK");
  auto all = state.SaveAll(dir.File("out.kxl"));
  ASSERT_TRUE(all);
  // SaveAll's value holds five entries, as many as the demo image has languages.
  EXPECT_EQ(all.value().size(), 5u);
}

}  // namespace
}  // namespace kestrix
