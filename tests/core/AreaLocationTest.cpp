#include <algorithm>
#include <string>
#include <vector>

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

// The marker and the signature are looked for together, a stretch at a
// time; each must still be the first in the whole image, as a search of its
// own from the start finds it: placed at the start, across and at the edges
// of the stretches, at the very end, cut off by the end, one without the
// other, the signature behind the marker, between decoys that begin alike.
TEST(FindMarkerAndSignature, FindsWhatTwoSearchesFromTheStartFind) {
  constexpr auto kStretch = static_cast<std::int32_t>(detail::kMarkerAndSignatureStretch);
  const auto firstOf = [](const std::vector<std::uint8_t>& bytes, std::string_view pattern) {
    const auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    return at == bytes.end() ? -1 : static_cast<std::int32_t>(at - bytes.begin());
  };
  const auto firstMarker = [&](const std::vector<std::uint8_t>& bytes) {
    const std::int32_t blank = firstOf(bytes, "PPM V");
    const std::int32_t zero = firstOf(bytes, std::string_view("PPM\0V", 5));
    return blank == -1 ? zero : zero == -1 ? blank : std::min(blank, zero);
  };
  struct Case {
    std::int32_t size;
    std::int32_t marker;  // -1: none
    std::string_view markerText;
    std::int32_t signature;  // -1: none
  };
  const std::string_view zeroMarker("PPM\0V", 5);
  const std::int32_t big = 3 * kStretch + 100;
  for (const Case& c :
       {Case{big, -1, "", -1}, Case{big, 0, "PPM V", -1}, Case{big, -1, "", 0}, Case{big, 5000, "PPM V", 300},
        Case{big, 300, zeroMarker, 5000}, Case{big, 100, "PPM V", 2 * kStretch + 7},
        Case{big, kStretch - 2, "PPM V", kStretch - 13}, Case{big, kStretch - 4, zeroMarker, 2 * kStretch - 1},
        Case{big, kStretch, "PPM V", kStretch}, Case{big, big - 5, "PPM V", big - 14 - 5},
        Case{big, big - 4, "PPM ", big - 13}, Case{big, 2 * kStretch + 1, "PPM V", big - 14}, Case{14, -1, "", 0},
        Case{13, 8, "PPM V", -1}, Case{4, -1, "", -1}}) {
    // Decoys throughout: a blank that is neither, a signature cut short.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(c.size), 0xFF);
    for (std::size_t at = 40; at + 20 < bytes.size(); at += 997) {
      const std::string_view decoy = at % 2 == 0 ? "PPM X PP PPMV" : "Kestrix by Ja";
      std::copy(decoy.begin(), decoy.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    }
    if (c.signature >= 0) {
      const std::size_t room = std::min(kEditSignature.size(), bytes.size() - static_cast<std::size_t>(c.signature));
      std::copy_n(kEditSignature.begin(), room, bytes.begin() + c.signature);
    }
    if (c.marker >= 0) std::copy(c.markerText.begin(), c.markerText.end(), bytes.begin() + c.marker);

    const detail::MarkerAndSignature found = detail::FindMarkerAndSignature(bytes);
    EXPECT_EQ(found.marker, firstMarker(bytes)) << c.size << ", marker " << c.marker << ", signature " << c.signature;
    EXPECT_EQ(found.signature, firstOf(bytes, kEditSignature))
        << c.size << ", marker " << c.marker << ", signature " << c.signature;
  }
}

// The scan for the end of the free space behind the PPM skips erased bytes
// many a step where the processor allows: every path, for stretches of every
// length around its steps, with the first byte that is not erased at each
// place around them (or none), and any bit of it clear, at odd addresses too.
TEST(FirstNotErased, EveryPathFindsTheFirstByteThatIsNotErased) {
  std::vector<std::uint8_t> bytes(300 + 3);
  for (const detail::ErasedScanPath& path : detail::FirstNotErasedPaths()) {
    for (const std::size_t shift : {0u, 1u, 3u}) {
      for (const std::size_t length : {0u, 1u, 31u, 32u, 63u, 64u, 65u, 127u, 128u, 129u, 200u, 255u, 256u, 300u}) {
        for (const std::size_t used : {0u, 1u, 31u, 32u, 63u, 64u, 100u, 127u, 128u, 129u, 191u, 255u, 256u, 299u,
                                       300u}) {  // 300: none within any length
          std::fill(bytes.begin(), bytes.end(), std::uint8_t{0xFF});
          const std::uint8_t* from = bytes.data() + shift;
          const std::uint8_t* to = from + length;
          const std::uint8_t notErased = static_cast<std::uint8_t>(~(1u << (used % 8)));
          if (shift + used < bytes.size()) bytes[shift + used] = notErased;
          EXPECT_EQ(path.compute(from, to) - from,
                    std::find_if(from, to, [](std::uint8_t b) { return b != 0xFF; }) - from)
              << path.name << ", shift " << shift << ", length " << length << ", used at " << used;
        }
      }
    }
  }
}

// Opening locates both areas with the one scan; every position and every
// reason must be what LocatePpm and LocateMcu give one after the other.
TEST(LocateAreas, EqualsLocatePpmThenLocateMcu) {
  std::vector<FlashImage> images;
  images.push_back(MakeTinyImage({}));
  images.push_back(MakeTinyImage({}));
  testing::PutText(images.back(), 0x40, kEditSignature);  // a signature before the PPM
  images.push_back(MakeTinyImage({}));
  testing::PutText(images.back(), 0xF00, kEditSignature);  // and one behind it only
  images.push_back(MakeLocatedTinyImage({}));
  WriteBE32(&images.back().data()[static_cast<std::size_t>(images.back().sectionOffset[3]) + 4], 0xFFFFFFFF);
  for (const auto change :
       {+[](TinyImageSpec& spec) { spec.ppmOffset = -1; }, +[](TinyImageSpec& spec) { spec.mcuTextAt = -1; },
        +[](TinyImageSpec& spec) { spec.size = 0x9000, spec.ppmOffset = 0x8000; }}) {
    TinyImageSpec spec;
    change(spec);
    images.push_back(MakeTinyImage(spec));
  }
  for (std::size_t i = 0; i < images.size(); ++i) {
    FlashImage apart = images[i];
    const Status ppm = apart.LocatePpm();
    const Status mcu = apart.LocateMcu();
    FlashImage together = images[i];
    const FlashImage::AreaStatus found = together.LocateAreas();
    EXPECT_EQ(found.ppm.message(), ppm.message()) << "image " << i;
    EXPECT_EQ(found.mcu.message(), mcu.message()) << "image " << i;
    EXPECT_EQ(together.ppmOffset, apart.ppmOffset) << "image " << i;
    EXPECT_EQ(together.checkEnd, apart.checkEnd) << "image " << i;
    EXPECT_EQ(together.sectionOffset, apart.sectionOffset) << "image " << i;
    EXPECT_EQ(together.ppmRejection.has_value(), apart.ppmRejection.has_value()) << "image " << i;
    EXPECT_EQ(together.mcuTextOffset, apart.mcuTextOffset) << "image " << i;
    EXPECT_EQ(together.mcuEnd, apart.mcuEnd) << "image " << i;
    EXPECT_EQ(together.signatureOffset, apart.signatureOffset) << "image " << i;
  }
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
