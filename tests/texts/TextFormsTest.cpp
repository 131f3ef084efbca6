// The Unicode form of texts: wide-text languages as characters, the escape
// form still taken on input, and characters a language cannot write refused
// instead of dropped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "texts/PhoneCharacters.h"
#include "texts/SectionFixtures.h"
#include "texts/TextForms.h"

namespace kestrix {
namespace {

LanguageBlock Wide(std::int32_t id = 30) {
  LanguageBlock language;
  language.languageId = id;
  language.flags = {kWideTextFlag, 0, 0, 0};
  return language;
}

LanguageBlock EightBit(std::int32_t id) {
  LanguageBlock language;
  language.languageId = id;
  return language;
}

std::string DisplayOf(const std::vector<std::uint8_t>& bytes, std::int32_t id = 30) { return PhoneToDisplay(bytes, id); }

TEST(WideText, UnitsShowAsCharactersAndOnlyNonCharactersAsEscapes) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> phone;
    std::string unicode;
  };
  const Case cases[] = {
      {"ASCII", {0x00, 'M', 0x00, 'e'}, "Me"},
      {"CJK", {0x83, 0xDC, 0x53, 0x55}, "\xE8\x8F\x9C\xE5\x8D\x95"},  // 菜单
      {"accented", {0x00, 0xFC, 0x01, 0x51}, "\xC3\xBC\xC5\x91"},      // üő
      {"line feed", {0x00, 0x0A, 0x00, 'A'}, "\r\nA"},
      {"surrogate pair", {0xD8, 0x3D, 0xDE, 0x00}, "\xF0\x9F\x98\x80"},  // U+1F600
      {"unpaired high surrogate", {0xD8, 0x3D, 0x00, 'A'}, "\\xD8\\x3DA"},
      {"unpaired low surrogate", {0xDC, 0x00}, "\\xDC\\x00"},
      {"odd last byte", {0x00, 'A', 0x7B}, "A\\x7B"},
      {"control character", {0x00, 0x00, 0x00, 0x07}, "\\x00\\x00\\x00\\x07"},
      {"backslash", {0x00, '\\', 0x00, 'x'}, "\\x00\\x5Cx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string display = DisplayOf(c.phone);
    EXPECT_EQ(UnicodeText(Wide(), display), c.unicode);
    const auto back = DisplayFromUnicode(Wide(), c.unicode);
    ASSERT_TRUE(back) << back.message();
    EXPECT_EQ(DisplayToPhone(back.value(), 30), c.phone);
  }
}

// Every two-byte unit, alone and after a high surrogate, survives the trip
// through the Unicode form byte for byte.
TEST(WideText, EveryUnitRoundTrips) {
  for (std::uint32_t unit = 0; unit <= 0xFFFF; ++unit) {
    for (const std::uint32_t before : {0x0041u, 0xD800u}) {
      const std::vector<std::uint8_t> phone{static_cast<std::uint8_t>(before >> 8), static_cast<std::uint8_t>(before),
                                            static_cast<std::uint8_t>(unit >> 8), static_cast<std::uint8_t>(unit)};
      const auto back = DisplayFromUnicode(Wide(), UnicodeText(Wide(), DisplayOf(phone)));
      ASSERT_TRUE(back);
      ASSERT_EQ(DisplayToPhone(back.value(), 30), phone) << std::hex << before << " " << unit;
    }
  }
}

TEST(WideText, TheEscapeFormIsStillTakenOnInput) {
  // What the dialog showed before: every byte an escape.
  const auto display = DisplayFromUnicode(Wide(), "\\x00M\\x00e\\x00n\\x00u");
  ASSERT_TRUE(display);
  EXPECT_EQ(DisplayToPhone(display.value(), 30), (std::vector<std::uint8_t>{0, 'M', 0, 'e', 0, 'n', 0, 'u'}));
  // Mixed with characters, and a lone line feed is a line break too; a
  // character after half a unit completes it, as in the display form.
  const auto mixed = DisplayFromUnicode(Wide(), "A\\x00B\n\xE4\xB8\xAD");
  ASSERT_TRUE(mixed);
  EXPECT_EQ(DisplayToPhone(mixed.value(), 30), (std::vector<std::uint8_t>{0, 'A', 0, 'B', 0, 0x0A, 0x4E, 0x2D}));
  EXPECT_EQ(PhoneLength(Wide(), mixed.value()), 4u);
  // One without a one-byte form still takes two bytes; nothing is lost.
  const auto odd = DisplayFromUnicode(Wide(), "\\x00\xE4\xB8\xAD");
  ASSERT_TRUE(odd);
  EXPECT_EQ(DisplayToPhone(odd.value(), 30), (std::vector<std::uint8_t>{0, 0x4E, 0x2D}));
}

TEST(EightBitText, CharactersWithoutAPhoneFormAreRefusedByName) {
  struct Case {
    std::int32_t id;
    std::string unicode;
    std::string error;  // empty: accepted
    std::vector<std::uint8_t> phone;
  };
  const Case cases[] = {
      {2, "Gr\xC5\x91\xC3\x9F" "e", "", {'G', 'r', 0xD1, 0xDF, 'e'}},
      {12, "\xC5\xB1", "", {0xC5, 0xB1}},
      {51, "Se\xC3\xA7im", "", {'S', 'e', 0x97, 'i', 'm'}},
      {1, "A\nB", "", {'A', 0x0A, 'B'}},
      {1, "\\x7B", "", {0x7B}},
      {1, "M\xC3\xBCnchen", "\"\xC3\xBC\" (U+00FC) has no form", {}},
      {2, "\xE4\xB8\xAD", "\"\xE4\xB8\xAD\" (U+4E2D) has no form", {}},
      {2, "a\\b", "\"\\\" (U+005C) has no form", {}},
      {2, "a\rb", "(U+000D) has no form", {}},
      {2, std::string("\xC3", 1), "not valid UTF-8", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unicode);
    const auto display = DisplayFromUnicode(EightBit(c.id), c.unicode);
    if (c.error.empty()) {
      ASSERT_TRUE(display) << display.message();
      EXPECT_EQ(DisplayToPhone(display.value(), c.id), c.phone);
    } else {
      ASSERT_FALSE(display);
      EXPECT_NE(display.message().find(c.error), std::string::npos) << display.message();
    }
  }
}

// Every text of the demo image reads back from its Unicode form unchanged.
TEST(TextForms, DemoTextsRoundTripThroughTheirUnicodeForm) {
  FlashImage image = testing::DemoImageOf();
  LanguageTable table;
  ASSERT_TRUE(testing::ParseInto(image, table));
  for (const LanguageBlock& language : table.languages) {
    for (const std::string& text : language.texts) {
      SCOPED_TRACE(language.name + ": " + text);
      const auto back = DisplayFromUnicode(language, UnicodeText(language, text));
      ASSERT_TRUE(back) << back.message();
      EXPECT_EQ(back.value(), text);
    }
  }
  EXPECT_EQ(UnicodeText(table.languages[4], table.languages[4].texts[1]), "Menu");
}

TEST(TextForms, PhoneCharacterCodesAreUnicodeCodePoints) {
  using Codes = std::vector<char32_t>;
  EXPECT_EQ(PhoneCharacterCodes(EightBit(2), DisplayOf({'A', 0xD1, 0x0A, 0x7B}, 2)), (Codes{'A', 0x151, 0x0A, 0x7B}));
  EXPECT_EQ(PhoneCharacterCodes(EightBit(12), DisplayOf({0xC3, 0xBC}, 12)), (Codes{0xFC}));
  // A character without a phone form never reaches the phone.
  EXPECT_EQ(PhoneCharacterCodes(EightBit(1), "a\\b"), (Codes{'a', 'b'}));
  EXPECT_EQ(PhoneCharacterCodes(Wide(), DisplayOf({0x4E, 0x2D, 0xD8, 0x3D, 0xDE, 0x00, 0x00, 0x0A, 0xDC, 0x00, 0x41})),
            (Codes{0x4E2D, 0x1F600, 0x0A, 0xDC00, 0x41}));
}

}  // namespace
}  // namespace kestrix
