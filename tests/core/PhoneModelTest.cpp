#include <gtest/gtest.h>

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

TEST(PhoneModel, EightSectionModels) {
  EXPECT_TRUE(HasEightSectionPpm("5110"));
  EXPECT_TRUE(HasEightSectionPpm("511i"));
  EXPECT_TRUE(HasEightSectionPpm("5130"));
  EXPECT_FALSE(HasEightSectionPpm("3310"));
  EXPECT_FALSE(HasEightSectionPpm(""));
}

}  // namespace
}  // namespace kestrix
