/*
 * Drives the operator editor's state over a parsed demo image and checks what lands in the shared
 * table and section. Code fields are read as bounded integers with fixed messages; an accepted
 * store writes into the table at once, and a refused one rolls the code back to the value its
 * entry began with. Selection indices follow additions and deletions and drop to -1 when nothing
 * is left. Added items reach the section bytes only through RebuildOperators.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TempDir.h"
#include "operators/OperatorEditorState.h"
#include "operators/OperatorSection.h"
#include "features/SectionFixtures.h"

namespace kestrix {
namespace {

using testing::Bytes;

// ReadCodeField(text, low, high) trims spaces and takes a plus sign. A number outside low..high, a
// negative one or an overlong digit string gets the range message naming the bounds; anything that
// is not a whole integer gets the plain message; in both cases there is no value.
TEST(CodeField, ReadsIntegersWithinTheBounds) {
  struct Case {
    std::string text;
    int high;
    std::optional<int> value;
    std::string message;
  };
  const std::string notAnInteger = "Please enter an integer.";
  const Case cases[] = {
      {"216", 999, 216, ""},
      {"0", 999, 0, ""},
      {" 42 ", 99, 42, ""},
      {"+7", 99, 7, ""},
      {"1000", 999, std::nullopt, "Please enter an integer between 0 and 999."},
      {"100", 99, std::nullopt, "Please enter an integer between 0 and 99."},
      {"-1", 99, std::nullopt, "Please enter an integer between 0 and 99."},
      {"123456789012345678901234567890", 999, std::nullopt, "Please enter an integer between 0 and 999."},
      {"", 999, std::nullopt, notAnInteger},
      {"  ", 999, std::nullopt, notAnInteger},
      {"-", 999, std::nullopt, notAnInteger},
      {"12a", 999, std::nullopt, notAnInteger},
      {"1 2", 999, std::nullopt, notAnInteger},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    const CodeEntry entry = ReadCodeField(c.text, 0, c.high);
    EXPECT_EQ(entry.value, c.value);
    EXPECT_EQ(entry.message, c.message);
  }
}

// Each test gets a fresh demo image and its parsed table; the state is built over these two
// objects, and the tests read the table directly to see what the state stored.
class OperatorEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    image = testing::DemoImageOf();
    image.fileName = "/phones/my.phone.fls";
    auto parsed = ParseOperators(image);
    ASSERT_TRUE(parsed);
    table = std::move(parsed.value());
  }
  FlashImage image;
  OperatorTable table;
};

TEST_F(OperatorEditor, OpensOnTheFirstCountryAndOperator) {
  OperatorEditorState state(image, table);
  EXPECT_EQ(state.currentCountry(), 0);
  EXPECT_EQ(state.currentOperator(), 0);
  EXPECT_EQ(state.CountryName(), "D");
  EXPECT_EQ(state.CountryCode(), 262);
  EXPECT_EQ(state.OperatorName(), "T-Mobile D");
  EXPECT_EQ(state.OperatorCode(), 1);
  EXPECT_EQ(state.OperatorNames().size(), 3u);
  EXPECT_EQ(state.DefaultFileName(), "/phones/my.kxo");
  state.SelectCountry(4);  // XX has no operators
  EXPECT_EQ(state.currentOperator(), -1);
  EXPECT_FALSE(state.HasOperator());
  EXPECT_EQ(state.OperatorName(), "");
  EXPECT_EQ(state.OperatorCode(), 0);
}

TEST_F(OperatorEditor, CodesAreValidatedAndRefusedValuesNotStored) {
  OperatorEditorState state(image, table);
  EXPECT_EQ(state.StoreCountryCode("1000"), "Please enter an integer between 0 and 999.");
  EXPECT_EQ(table.countries[0].code, 262);
  EXPECT_EQ(state.StoreCountryCode(""), "Please enter an integer.");
  EXPECT_EQ(table.countries[0].code, 262);
  EXPECT_EQ(state.StoreCountryCode("216"), "");
  EXPECT_EQ(table.countries[0].code, 216);
  EXPECT_EQ(state.StoreOperatorCode("100"), "Please enter an integer between 0 and 99.");
  EXPECT_EQ(state.StoreOperatorCode("30"), "");
  EXPECT_EQ(table.countries[0].operators[0].code, 30);
}

// The field is stored at every change: the digits typed on the way to a
// refused number are taken back, to the code the entry began with.
TEST_F(OperatorEditor, ARefusalKeepsTheCodeTheEntryBeganWith) {
  // Trace: 9, 99 and 999 are each stored as typed; 9999 is refused and restores 262, the code
  // before the entry, not 999. FinishCodeEntries makes 21 the new starting point, so the refused
  // 2100 falls back to 21. Selecting another operator also ends an entry, so operator 0 keeps its
  // 7.
  OperatorEditorState state(image, table);
  for (const char* typed : {"9", "99", "999"}) EXPECT_EQ(state.StoreCountryCode(typed), "");
  EXPECT_EQ(table.countries[0].code, 999);
  EXPECT_NE(state.StoreCountryCode("9999"), "");
  EXPECT_EQ(table.countries[0].code, 262);
  EXPECT_EQ(state.StoreCountryCode("21"), "");
  state.FinishCodeEntries();  // the field was left with 21
  EXPECT_NE(state.StoreCountryCode("2100"), "");
  EXPECT_EQ(table.countries[0].code, 21);

  EXPECT_EQ(state.StoreOperatorCode("5"), "");
  EXPECT_NE(state.StoreOperatorCode(""), "");
  EXPECT_EQ(table.countries[0].operators[0].code, 1);
  // Choosing another operator ends the entry: its own code is kept.
  EXPECT_EQ(state.StoreOperatorCode("7"), "");
  state.SelectOperator(1);
  const int second = table.countries[0].operators[1].code;
  EXPECT_NE(state.StoreOperatorCode("700"), "");
  EXPECT_EQ(table.countries[0].operators[1].code, second);
  EXPECT_EQ(table.countries[0].operators[0].code, 7);
}

// Country names are cut to four characters and the cut name is returned. Operator names of up to
// 120 characters are stored with an empty reply; 121 characters are refused with a message, and
// the old name stays.
TEST_F(OperatorEditor, NamesAreCutOrRefusedWhereEntered) {
  OperatorEditorState state(image, table);
  EXPECT_EQ(state.StoreCountryName("HUNGA"), "HUNG");
  EXPECT_EQ(table.countries[0].name, "HUNG");
  EXPECT_EQ(state.CountryNames()[0], "HUNG");
  EXPECT_EQ(state.StoreOperatorName(std::string(120, 'n')), "");
  EXPECT_EQ(table.countries[0].operators[0].name, std::string(120, 'n'));
  EXPECT_FALSE(state.StoreOperatorName(std::string(121, 'n')).empty());
  EXPECT_EQ(table.countries[0].operators[0].name, std::string(120, 'n'));
  EXPECT_EQ(state.StoreOperatorName("Pannon"), "");
  EXPECT_EQ(state.OperatorNames()[0], "Pannon");
}

// The demo has six countries, so the added one gets index 6. After RebuildOperators its 28-byte
// block is the last thing before the section's fixed tail.
TEST_F(OperatorEditor, AddedItemsAreWrittenOnOk) {
  OperatorEditorState state(image, table);
  state.AddCountry();
  EXPECT_EQ(state.currentCountry(), 6);
  EXPECT_EQ(state.CountryName(), "XXXX");
  EXPECT_FALSE(state.HasOperator());
  state.AddOperator();
  EXPECT_EQ(state.currentOperator(), 0);
  EXPECT_EQ(state.OperatorName(), "Noname");
  ASSERT_TRUE(RebuildOperators(image, table));  // OK
  const Bytes section = testing::SectionBytes(image, kOperatorSection);
  const Bytes block(section.end() - kOperatorTailLength - 28, section.end() - kOperatorTailLength);
  const Bytes expected = {'C', 'N', 'T', 'R', 0, 0, 0, 28, 'X', 'X', 'X', 'X', 0x00, 0xF0, 1, 0,
                          12, 0x00, 0xF0, 6, 'N', 'o', 'n', 'a', 'm', 'e', 0, 0};
  EXPECT_EQ(block, expected);
}

// Deleting the last operator selects the one before it; otherwise the next one takes over the same
// index. Deleting with nothing selected changes nothing. Countries follow the same rule: deleting
// 5 of 0..5 selects 4.
TEST_F(OperatorEditor, DeletingSelectsTheNextOrTheLast) {
  OperatorEditorState state(image, table);
  state.SelectCountry(1);
  state.SelectOperator(2);
  state.DeleteOperator();
  EXPECT_EQ(state.currentOperator(), 1);  // the last one: the one before it
  state.SelectOperator(0);
  state.DeleteOperator();
  EXPECT_EQ(state.currentOperator(), 0);
  EXPECT_EQ(state.OperatorName(), "Westel 900");
  state.DeleteOperator();
  EXPECT_EQ(state.currentOperator(), -1);
  state.DeleteOperator();  // nothing left: nothing happens
  EXPECT_TRUE(table.countries[1].operators.empty());

  state.SelectCountry(5);
  state.DeleteCountry();
  EXPECT_EQ(state.currentCountry(), 4);
  state.SelectCountry(0);
  state.DeleteCountry();
  EXPECT_EQ(state.currentCountry(), 0);
  EXPECT_EQ(state.CountryName(), "H");
}

// With no countries the indices stay -1, and every add, delete, store and select leaves the table
// empty, though the stores still answer as if accepted. The rebuilt section is then just its
// 36-byte frame: 8 head, 12 filler and 16 tail bytes.
TEST_F(OperatorEditor, WithoutCountriesNothingRefersToOne) {
  OperatorEditorState state(image, table);
  while (state.HasCountry()) state.DeleteCountry();
  EXPECT_TRUE(table.countries.empty());
  EXPECT_EQ(state.currentCountry(), -1);
  EXPECT_EQ(state.currentOperator(), -1);
  EXPECT_TRUE(state.CountryNames().empty());
  EXPECT_TRUE(state.OperatorNames().empty());
  EXPECT_EQ(state.CountryName(), "");
  EXPECT_EQ(state.CountryCode(), 0);
  state.AddOperator();
  state.DeleteOperator();
  state.DeleteCountry();
  EXPECT_EQ(state.StoreCountryName("ABCDE"), "ABCD");
  EXPECT_EQ(state.StoreCountryCode("5"), "");
  EXPECT_EQ(state.StoreOperatorName("x"), "");
  EXPECT_EQ(state.StoreOperatorCode("5"), "");
  state.SelectCountry(0);
  state.SelectOperator(0);
  EXPECT_TRUE(table.countries.empty());
  ASSERT_TRUE(RebuildOperators(image, table));
  EXPECT_EQ(image.sectionLength[kOperatorSection], 36);
}

// LoadAll brings back the saved section byte for byte, keeps the selected country and resets the
// operator to 0. A missing file fails and leaves the selection as it was.
TEST_F(OperatorEditor, SaveAllThenLoadAllLeavesTheSectionUnchanged) {
  testing::TempDir dir;
  const std::string path = dir.File("operators.kxo");
  OperatorEditorState state(image, table);
  const Bytes before = testing::ImageBytes(image);
  ASSERT_TRUE(state.SaveAll(path));
  state.SelectCountry(2);
  ASSERT_TRUE(state.LoadAll(path));
  EXPECT_EQ(testing::ImageBytes(image), before);
  EXPECT_EQ(state.currentCountry(), 2);
  EXPECT_EQ(state.currentOperator(), 0);
  EXPECT_FALSE(state.LoadAll(path + ".missing"));
  EXPECT_EQ(state.currentCountry(), 2);
}

}  // namespace
}  // namespace kestrix
