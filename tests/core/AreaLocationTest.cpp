#include <gtest/gtest.h>

#include "TinyImage.h"
#include "core/CheckValues.h"

namespace kestrix {
namespace {

using testing::MakeLocatedTinyImage;
using testing::MakeTinyImage;
using testing::TinyImageSpec;

TEST(LocatePpm, ReadsTheHeaderTextsAndTheDirectory) {
  const FlashImage image = MakeLocatedTinyImage({});
  ASSERT_EQ(image.ppmOffset, 0x400);
  EXPECT_EQ(image.PpmVersion(), "V 06.10");
  EXPECT_EQ(image.PpmRelease(), "02-03-04");
  EXPECT_EQ(image.PpmProductCode(), "NHM-5");
  EXPECT_EQ(image.PpmLanguage(), "EN");
  std::int32_t at = 0x400 + kPpmHeaderSize;
  const std::array<std::int32_t, 9> lengths = {8, 12, 16, 24, 8, 20, 16, 12, 14};
  for (std::size_t k = 0; k < 9; ++k) {
    EXPECT_EQ(image.sectionOffset[k], at) << k;
    EXPECT_EQ(image.sectionLength[k], lengths[k]) << k;
    at += lengths[k];
  }
  EXPECT_EQ(image.PpmEnd(), at);
  EXPECT_EQ(image.checkEnd, at + 64 + 6);
  EXPECT_FALSE(image.ppmRejection.has_value());
}

TEST(LocatePpm, AcceptsAZeroByteInPlaceOfTheBlank) {
  FlashImage image = MakeTinyImage({});
  image.data()[0x403] = 0;
  EXPECT_TRUE(image.LocatePpm().ok());
  EXPECT_EQ(image.ppmOffset, 0x400);
}

TEST(LocatePpm, CheckEndFollowsTheErasedRun) {
  struct Case { std::int32_t erased; std::int32_t expectedAfterEnd; };
  for (const Case& c : {Case{3, 9}, Case{0, 6}, Case{63, 69}, Case{64, 70}, Case{65, 71}, Case{127, 133}, Case{128, 134},
                        Case{129, 135}, Case{1000, 1006}}) {
    TinyImageSpec spec;
    spec.erasedAfterPpm = c.erased;
    const FlashImage image = MakeLocatedTinyImage(spec);
    EXPECT_EQ(image.checkEnd, image.PpmEnd() + c.expectedAfterEnd) << c.erased;
  }
  // Erased bytes up to the end of the image: the check block is its last six bytes.
  TinyImageSpec spec;
  spec.erasedAfterPpm = 0x10000;
  const FlashImage image = MakeLocatedTinyImage(spec);
  EXPECT_EQ(image.checkEnd, image.size());
}

TEST(LocatePpm, EightSectionModelsEndAfterSectionSeven) {
  TinyImageSpec spec;
  spec.ppmText = "V 06.10\n02-03-04\nNSE-1\n";
  spec.sectionLengths.pop_back();
  const FlashImage image = MakeLocatedTinyImage(spec);
  ASSERT_EQ(image.ppmOffset, 0x400);
  EXPECT_EQ(image.ppmLastSection, 7);
  EXPECT_EQ(image.PpmEnd(), image.sectionOffset[7] + image.sectionLength[7]);
  EXPECT_EQ(image.sectionOffset[8], image.PpmEnd());
  EXPECT_EQ(image.sectionLength[8], -1);  // the erased bytes behind the PPM
  EXPECT_EQ(image.checkEnd, image.PpmEnd() + 64 + 6);

  // The same layout with a nine-section model's code cannot be read: entry 8 is erased flash.
  spec.ppmText = "V 06.10\n02-03-04\nNHM-5\n";
  EXPECT_EQ(MakeLocatedTinyImage(spec).ppmOffset, -1);
}

TEST(LocatePpm, NoMarkerMeansNoPpm) {
  TinyImageSpec spec;
  spec.ppmOffset = -1;
  FlashImage image = MakeTinyImage(spec);
  EXPECT_FALSE(image.LocatePpm().ok());
  EXPECT_EQ(image.ppmOffset, -1);
  EXPECT_FALSE(image.ppmRejection.has_value());
  EXPECT_FALSE(FlashImage().LocatePpm().ok());
}

TEST(LocatePpm, DamagedDirectoriesAreRejectedWithAReason) {
  struct Case { const char* what; std::size_t section; std::uint32_t length; };
  for (const Case& c : {Case{"erased length", 3, 0xFFFFFFFF}, Case{"length below the head", 0, 4},
                        Case{"zero length", 5, 0}, Case{"runs past the image", 8, 0x7FFFFFF0},
                        Case{"negative as signed", 2, 0x80000000}}) {
    FlashImage image = MakeTinyImage({});
    (void)image.LocatePpm();
    WriteBE32(&image.data()[static_cast<std::size_t>(image.sectionOffset[c.section]) + 4], c.length);
    EXPECT_FALSE(image.LocatePpm().ok()) << c.what;
    EXPECT_EQ(image.ppmOffset, -1) << c.what;
    ASSERT_TRUE(image.ppmRejection.has_value()) << c.what;
    EXPECT_EQ(image.ppmRejection->offset, 0x400) << c.what;
    EXPECT_NE(image.ppmRejection->message.find("damaged"), std::string::npos) << c.what;
    // The MCU area still ends at the rejected marker.
    EXPECT_TRUE(image.LocateMcu().ok()) << c.what;
    EXPECT_EQ(image.mcuEnd, 0x400) << c.what;
  }
}

TEST(LocatePpm, TruncatedHeaderOrNoRoomForTheCheckBlockIsDamage) {
  for (std::int32_t size : {0x405, 0x420, 0x400 + kPpmHeaderSize + 20, 0x400 + kPpmHeaderSize + 130 + 3}) {
    FlashImage full = MakeTinyImage({});
    FlashImage image;
    image.AllocateData(size);
    std::copy_n(full.data().begin(), size, image.data().begin());
    EXPECT_FALSE(image.LocatePpm().ok()) << size;
    EXPECT_TRUE(image.ppmRejection.has_value()) << size;
  }
}

TEST(LocatePpm, HeaderLinesWithoutLineFeedsStayInsideTheHeader) {
  TinyImageSpec spec;
  spec.ppmText = std::string(36, 'V');
  spec.language = "ABCD";
  const FlashImage image = MakeLocatedTinyImage(spec);
  ASSERT_EQ(image.ppmOffset, 0x400);
  EXPECT_EQ(image.PpmVersion(), std::string(36, 'V'));
  EXPECT_EQ(image.PpmRelease(), "");
  EXPECT_EQ(image.PpmProductCode(), "");
  EXPECT_EQ(image.PpmLanguage(), "ABCD");
}

TEST(LocateMcu, FindsTheVersionTextAndTheSignaturePlace) {
  const FlashImage image = MakeLocatedTinyImage({});
  ASSERT_EQ(image.mcuTextOffset, 0x100);
  EXPECT_EQ(image.McuVersion(), "V 05.27");
  EXPECT_EQ(image.McuRelease(), "01-02-03");
  EXPECT_EQ(image.McuProductCode(), "NHM-5");
  EXPECT_EQ(image.ProductCode(), "NHM-5");
  EXPECT_EQ(image.Model(), "3310");
  EXPECT_EQ(image.mcuEnd, 0x400);
  // The run of erased bytes before the PPM starts right behind "(c) NMP.".
  EXPECT_EQ(image.signatureOffset, 0x108);

  // The text alone, as the save's read-back looks for it: the same text and
  // end, no signature place.
  FlashImage textOnly = MakeTinyImage({});
  ASSERT_TRUE(textOnly.LocatePpm().ok());
  textOnly.signatureOffset = 0x55;
  ASSERT_TRUE(textOnly.LocateMcuText().ok());
  EXPECT_EQ(textOnly.mcuTextOffset, 0x100);
  EXPECT_EQ(textOnly.mcuEnd, 0x400);
  EXPECT_EQ(textOnly.signatureOffset, -1);
}

TEST(LocateMcu, AcceptsTheThreeLineShapes) {
  struct Case { const char* release; const char* code; const char* model; };
  for (const Case& c : {Case{"01-02-03", "NHM-5", "3310"}, Case{"01-02-03", "NSM-3D", "8250"},
                        Case{"1-02-2003", "NSE-1", "5110"}}) {
    TinyImageSpec spec;
    spec.mcuRelease = c.release;
    spec.mcuProductCode = c.code;
    const FlashImage image = MakeLocatedTinyImage(spec);
    EXPECT_EQ(image.mcuTextOffset, 0x100) << c.release << ' ' << c.code;
    EXPECT_EQ(image.McuRelease(), c.release);
    EXPECT_EQ(image.McuProductCode(), c.code);
    EXPECT_EQ(image.Model(), c.model);
  }
  // 7-character release or 4-character code: not a version text.
  for (const auto& [release, code] : {std::pair{"1-02-03", "NHM-5"}, std::pair{"01-02-03", "NHM5"}}) {
    TinyImageSpec spec;
    spec.mcuRelease = release;
    spec.mcuProductCode = code;
    EXPECT_EQ(MakeLocatedTinyImage(spec).mcuTextOffset, -1) << release << ' ' << code;
  }
}

TEST(LocateMcu, RejectsLongVersionsAndContinuesBehindThem) {
  struct Case { const char* line1; bool accepted; const char* version; };
  for (const Case& c : {Case{"Tiny V 05.27", true, "V 05.27"}, Case{"V5", true, "V5"},
                        Case{"Tiny V 05.270", false, ""}, Case{"no version here", false, ""},
                        Case{"VV 5.2", true, "V 5.2"}}) {
    TinyImageSpec spec;
    spec.mcuLine1 = c.line1;
    FlashImage image = MakeTinyImage(spec);
    // A second, acceptable text further on.
    testing::PutText(image, 0x300, "\nV 07.00\n09-09-09\nNHM-2\n(c) ");
    (void)image.LocatePpm();
    ASSERT_TRUE(image.LocateMcu().ok()) << c.line1;
    EXPECT_EQ(image.mcuTextOffset, c.accepted ? 0x100 : 0x300 + 24) << c.line1;
    EXPECT_EQ(image.McuVersion(), c.accepted ? c.version : "V 07.00") << c.line1;
  }
}

TEST(LocateMcu, VersionNeverReadsBeforeTheImage) {
  FlashImage image;
  image.AllocateData(40);
  testing::PutText(image, 0, "01-02-03\nNHM-5\n(c) ");
  // "(" at 15 is before the first candidate position 17: nothing found.
  EXPECT_FALSE(image.LocateMcu().ok());
  FlashImage shifted;
  shifted.AllocateData(40);
  testing::PutText(shifted, 0, "\n01-02-03\nNHM-56\n(c) ");
  ASSERT_TRUE(shifted.LocateMcu().ok());
  EXPECT_EQ(shifted.mcuTextOffset, 17);
  EXPECT_EQ(shifted.McuVersion(), "");
  EXPECT_EQ(shifted.McuProductCode(), "NHM-56");
}

TEST(LocateMcu, WithoutAPpmTheMcuRunsToTheEndAndTheSignatureGoesBeforeTheTrailingErasedRun) {
  TinyImageSpec spec;
  spec.ppmOffset = -1;
  const FlashImage image = MakeLocatedTinyImage(spec);
  EXPECT_EQ(image.mcuEnd, image.size());
  EXPECT_EQ(image.signatureOffset, 0x108);
  EXPECT_EQ(image.ProductCode(), "NHM-5");
}

TEST(LocateMcu, AnEarlierSignatureIsReused) {
  FlashImage image = MakeTinyImage({});
  testing::PutText(image, 0x40, kEditSignature);
  (void)image.LocatePpm();
  (void)image.LocateMcu();
  EXPECT_EQ(image.signatureOffset, 0x40);
}

TEST(ProductCode, FallsBackToThePpmAndThenToNothing) {
  TinyImageSpec spec;
  spec.mcuTextAt = -1;
  spec.ppmText = "V 06.10\n02-03-04\nNSE-1\n";
  spec.sectionLengths.pop_back();
  const FlashImage image = MakeLocatedTinyImage(spec);
  EXPECT_EQ(image.mcuTextOffset, -1);
  EXPECT_EQ(image.ProductCode(), "NSE-1");
  EXPECT_EQ(image.Model(), "5110");
  EXPECT_EQ(FlashImage().ProductCode(), "");
  EXPECT_EQ(FlashImage().Model(), "");
}

}  // namespace
}  // namespace kestrix
