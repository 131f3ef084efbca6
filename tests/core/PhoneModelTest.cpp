#include <cstdio>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/HexText.h"
#include "core/PhoneModel.h"

namespace kestrix {
namespace {

TEST(PhoneModel, EveryProductCodeOfTheTableGivesItsModel) {
  for (const PhoneModelEntry& entry : PhoneModels()) {
    EXPECT_EQ(ModelForProductCode(HyphenatedProductCode(entry)), entry.model) << entry.productCode;
  }
  EXPECT_EQ(PhoneModels().size(), 26u);
}

TEST(PhoneModel, LookupQuirks) {
  struct Case { const char* code; const char* model; };
  for (const Case& c : {
           Case{"NSE-1", "5110"}, Case{"NHM-5", "3310"},
           Case{"NSM-3", "8210"},   // finds NSM3 before NSM3D
           Case{"NSM-3D", "8250"},  // its own entry, without the alignment blank
           Case{"ABC-9", ""}, Case{"nhm-5", ""},
           Case{"", ""},            // no code, no model (not the first entry)
           Case{"NSE", "3210"},     // three characters stay as they are
       }) {
    EXPECT_EQ(ModelForProductCode(c.code), c.model) << '"' << c.code << '"';
  }
}

// The whole table, one row a line, so that a changed fact shows as a
// changed line of the golden text below.
std::string TableText() {
  const auto rule = [](ScreenItemRule r) {
    switch (r) {
      case ScreenItemRule::TwoPerBitmap: return "two-per-bitmap";
      case ScreenItemRule::EveryPlacement: return "every-placement";
      case ScreenItemRule::AllButThird: return "all-but-third";
      case ScreenItemRule::FirstTwo: return "first-two";
    }
    return "?";
  };
  const auto row = [&](const PhoneModelEntry& e) {
    char line[200];
    const std::string pattern =
        e.menuBitmapPattern ? std::string(e.menuBitmapPattern->hex) + " " + std::to_string(e.menuBitmapPattern->anchorAdjust)
                            : std::string("-");
    const std::string checksumEnd = e.mcuChecksumEnd ? "0x" + FormatHex(static_cast<std::uint32_t>(*e.mcuChecksumEnd), 6)
                                                     : std::string("mcu-end");
    std::snprintf(line, sizeof line, "%-5s %-4s %d %-8s %-2s %-3s %-31s %-3s %dx%d %-5s %-15s %d %d\n",
                  e.productCode.empty() ? "-" : std::string(e.productCode).c_str(),
                  e.model.empty() ? "-" : std::string(e.model).c_str(), e.ppmLastSection, checksumEnd.c_str(),
                  e.wideRingtoneNames ? "16" : "8", e.mcuRingtoneTable ? "yes" : "no", pattern.c_str(),
                  e.runLengthBitmaps ? "rle" : "raw", e.displayWidth, e.displayHeight, e.largePhone ? "large" : "small",
                  rule(e.screenItems), e.maxFixedIcons, e.hiddenLastBitmaps);
    return std::string(line);
  };
  std::string text;
  for (const PhoneModelEntry& entry : PhoneModels()) text += row(entry);
  text += row(PhoneModelFacts(""));  // what a model outside the table gets
  return text;
}

// Columns: code, model, last PPM section, MCU checksum end, ringtone name
// bits, MCU ringtone table, menu bitmap code pattern and anchor adjustment,
// table bitmap coding, display, phone picture, screen items rule, most
// fixed icons, last loose bitmaps hidden. The last row is the unknown model.
constexpr std::string_view kGoldenTable = R"(NSE8  3210 8 mcu-end  8  yes 20305C40466972484668F0 28       raw 84x48 small two-per-bitmap  64 0
NHM5  3310 8 mcu-end  8  yes 210C43414801184046F746C0 12     raw 84x48 small two-per-bitmap  64 0
NHM6  3330 8 mcu-end  8  yes 210C43414801184046F746C0 12     raw 84x48 small two-per-bitmap  64 0
NHM9  3350 8 mcu-end  8  yes 210C43414801184046F746C0 12     raw 96x65 large every-placement 64 0
NPB1  3390 8 mcu-end  8  yes 20305C40466972484668F0 28       raw 84x48 small two-per-bitmap  64 0
NHM2  3410 8 mcu-end  8  yes 210C43414801184046F746C0 12     rle 96x65 large every-placement 64 0
NSE1  5110 7 mcu-end  8  yes 20305C40466972484668F0 28       raw 84x48 small two-per-bitmap  64 0
NSE2  511i 7 mcu-end  8  yes 20305C40466972484668F0 28       raw 84x48 small two-per-bitmap  64 0
NSK1  5130 7 mcu-end  8  yes 20305C40466972484668F0 28       raw 84x48 small two-per-bitmap  64 0
NSM5  5210 8 mcu-end  8  yes 210C43414801184046F746C0 12     raw 84x48 small two-per-bitmap  64 0
NPM5  5510 8 mcu-end  8  yes 210C43414801184046F746C0 12     raw 84x48 small two-per-bitmap  64 0
NME3  6090 8 mcu-end  8  yes F089FCADB002BD0046C0 18         raw 84x48 small two-per-bitmap  64 0
NSE3  6110 8 mcu-end  8  yes 20305C40466972484668F0 28       raw 84x48 small two-per-bitmap  64 0
NSK3  6130 8 mcu-end  8  yes 20305C40466972484668F0 28       raw 84x48 small two-per-bitmap  64 0
NSM1  6150 8 mcu-end  8  yes 20305C40466972484668F0 28       raw 84x48 small two-per-bitmap  64 0
NSB3  6190 8 mcu-end  8  yes 20305C40466972484668F0 28       raw 84x48 small two-per-bitmap  64 0
NPE3  6210 8 0x130102 16 no  20064269746D6170576964676574 -62 rle 96x65 large first-two       12 0
NHM3  6250 8 0x041ABA 16 no  20064269746D6170576964676574 -62 rle 96x65 large first-two       16 4
NSE5  7110 8 mcu-end  16 no  F8C2B003BD0046C0 36             raw 96x65 large all-but-third   16 10
NSM3  8210 8 mcu-end  8  yes 20305C40466972484668F0 28       raw 84x48 small two-per-bitmap  64 0
NSM3D 8250 8 mcu-end  8  yes 20305C40466972484668F0 28       raw 84x48 small two-per-bitmap  64 0
NSB7  8290 8 mcu-end  8  yes 20305C40466972484668F0 28       raw 84x48 small two-per-bitmap  64 0
NSE6  8810 8 mcu-end  8  yes 210C43414801184046F746C0 12     raw 84x48 small two-per-bitmap  64 0
NSM2  8850 8 mcu-end  8  yes 20305C40466972484668F0 28       raw 84x48 small two-per-bitmap  64 0
NSM4  8855 8 mcu-end  8  no  210C43414801184046F746C0 12     raw 84x48 small two-per-bitmap  64 0
NSB6  8890 8 mcu-end  8  yes 20305C40466972484668F0 28       raw 84x48 small two-per-bitmap  64 0
-     -    8 mcu-end  8  no  -                               raw 84x48 small two-per-bitmap  64 0
)";

TEST(PhoneModel, TableMatchesGoldenText) { EXPECT_EQ(TableText(), kGoldenTable); }

TEST(PhoneModel, FactsOfAModelOutsideTheTableAreTheDefaults) {
  for (const char* model : {"", "0000", "8250 ", "3315"}) {
    const PhoneModelEntry& facts = PhoneModelFacts(model);
    EXPECT_EQ(&facts, &PhoneModelFacts("")) << '"' << model << '"';
    EXPECT_TRUE(facts.model.empty());
  }
  // The row a product code leads to is the row the facts come from.
  EXPECT_EQ(PhoneModelFacts(ModelForProductCode("NSE-1")).ppmLastSection, 7);
  EXPECT_EQ(PhoneModelFacts(ModelForProductCode("NSM-3D")).model, "8250");
}

}  // namespace
}  // namespace kestrix
