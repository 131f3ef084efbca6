#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "texts/PhoneCharacters.h"

namespace kestrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Display texts are Windows-1250: ő 0xF5, ű 0xFB, á 0xE1, ß 0xDF, ç 0xE7, ü 0xFC, Ł 0xA3.
struct RoundTrip {
  std::int32_t languageId;
  Bytes phone;
  std::string display;
};

TEST(PhoneCharacters, ConvertsBothWays) {
  const RoundTrip cases[] = {
      {5, {0x41, 0x0A, 0x42}, "A\r\nB"},
      {5, {0x7B}, "\\x7B"},
      {5, {0x5C}, "\\x5C"},
      {5, {0x00, 0x20, 0x7A, 0x1F, 0x7F}, "\\x00 z\\x1F\\x7F"},
      {5, {0xFC}, "\\xFC"},  // no table: accented codes stay escapes
      {2, {0xD1}, "\xF5"},
      {2, {0xDF, 0xF1, 0xE5}, "\xDF\xFB\xE2"},
      {12, {0xC5, 0xB1}, "\xFB"},
      {12, {0xC5, 0x91, 0xC3, 0xA1}, "\xF5\xE1"},
      {12, {0xC3, 0x41}, "\\xC3A"},  // not a table code: the lead byte alone is escaped
      {12, {0x41, 0xC3}, "A\\xC3"},  // a lead byte at the end has nothing to pair with
      {12, {0xB1}, "\\xB1"},         // a code without its lead byte
      {51, {0x97, 0xF1, 0xA3, 0xFC}, "\xE7\xF2\xA3\xFC"},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE("language " + std::to_string(c.languageId) + ", display \"" + c.display + "\"");
    EXPECT_EQ(PhoneToDisplay(c.phone, c.languageId), c.display);
    EXPECT_EQ(DisplayToPhone(c.display, c.languageId), c.phone);
  }
}

struct OneWay {
  std::int32_t languageId;
  std::string display;
  Bytes phone;
};

TEST(PhoneCharacters, DisplayToPhoneRules) {
  const OneWay cases[] = {
      {5, "\\x7b", {0x7B}},              // either case of hex digits
      {5, "\\xZZ", {0xFF}},              // not hexadecimal
      {5, "\\x4Gz", {0xFF, 'z'}},        // all four characters are consumed
      {5, "\xFC\xE1", {}},               // no table: accented letters are dropped
      {5, "a\\b", {'a', 'b'}},           // a lone backslash has no phone form
      {5, "a\rb\nc", {'a', 'b', 'c'}},   // lone carriage return and line feed too
      {5, "\r\r\n", {0x0A}},
      {5, "{", {}},                      // above 122 without an escape
      // An escape cut short by the end of the text is no escape.
      {5, "\\x", {'x'}},
      {5, "\\x4", {'x', '4'}},
      {5, "ab\\", {'a', 'b'}},
      {2, "\xDF", {0xDF}},               // ß is in the table twice; the first code wins
      {12, "\xE1", {0xC3, 0xA1}},
      {12, "\xF5\xFB\xFC", {0xC5, 0x91, 0xC5, 0xB1, 0xC3, 0xBC}},
      {51, "\xE7", {0x97}},              // ç twice as well
      {51, "\xE1", {}},                  // not in this table
  };
  for (const OneWay& c : cases) {
    SCOPED_TRACE("language " + std::to_string(c.languageId) + ", display \"" + c.display + "\"");
    EXPECT_EQ(DisplayToPhone(c.display, c.languageId), c.phone);
  }
}

TEST(PhoneCharacters, AppendsToOutputAndCountsOnlyItsOwnBytes) {
  Bytes output{0x01, 0x02};
  EXPECT_EQ(DisplayToPhone("A\xFC", output, 2), 2u);
  EXPECT_EQ(output, (Bytes{0x01, 0x02, 'A', 0xFC}));
}

// Every byte through both conversions: the only bytes that do not come back
// are those whose display character the table holds twice.
TEST(PhoneCharacters, EverySingleByteComesBackExceptTheDoubledCharacters) {
  for (std::int32_t id : {0, 2, 5, 51}) {
    for (int b = 0; b < 256; ++b) {
      const Bytes phone{static_cast<std::uint8_t>(b)};
      std::uint8_t expected = phone[0];
      if (id == 2 && b == 0xEF) expected = 0xDF;
      if (id == 51 && b == 0x86) expected = 0x97;
      SCOPED_TRACE("language " + std::to_string(id) + ", byte " + std::to_string(b));
      EXPECT_EQ(DisplayToPhone(PhoneToDisplay(phone, id), id), Bytes{expected});
    }
  }
}

TEST(PhoneCharacters, EveryTwoByteSequenceOfLanguage12ComesBackUpToTheLeadByte) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const Bytes phone{static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second)};
      const Bytes back = DisplayToPhone(PhoneToDisplay(phone, 12), 12);
      ASSERT_EQ(back.size(), 2u);
      EXPECT_EQ(back[1], phone[1]);
      // A letter's lead byte is the one the writer chooses for its code.
      const std::string shown = PhoneToDisplay(phone, 12);
      if (shown.size() == 1 && (first == 0xC3 || first == 0xC5)) {
        EXPECT_EQ(back[0], second == 0x91 || second == 0xB1 ? 0xC5 : 0xC3);
      } else {
        EXPECT_EQ(back[0], phone[0]);
      }
    }
  }
}

// The positions DisplayToPhone drops are the ones the editor warns about.
TEST(PhoneCharacters, DroppedDisplayBytes) {
  using Positions = std::vector<std::size_t>;
  struct Case {
    const char* display;
    std::int32_t languageId;
    Positions dropped;
  };
  const Case cases[] = {
      {"Menu", 1, {}},
      {"a{b}", 1, {1, 3}},
      {"\\x7B", 1, {}},             // an escape
      {"a\\b", 1, {1}},              // a lone backslash
      {"a\r\nb\n", 1, {4}},         // CR LF is a line break, LF alone is not
      {"\x80\xDF\xF6", 2, {0}},     // the euro sign has no form in the table of ID 2
      {"\xF2\xE7", 51, {}},          // both are in the table of ID 51
      {"\xF2", 2, {0}},
  };
  for (const Case& c : cases) EXPECT_EQ(DroppedDisplayBytes(c.display, c.languageId), c.dropped) << c.display;
}

}  // namespace
}  // namespace kestrix
