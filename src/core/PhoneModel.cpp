#include "PhoneModel.h"

#include <array>

namespace kestrix {
namespace {

// Two texts of equal length compared by character position: the model of a
// code stands at the index where the code is found. The blank after 8250
// keeps the texts aligned behind the five-letter code NSM3D.
constexpr std::string_view kProductCodes =
    "NSE8|NHM5|NHM6|NHM9|NPB1|NHM2|NSE1|NSE2|NSK1|NSM5|NPM5|NME3|NSE3|NSK3|NSM1|NSB3|NPE3|NHM3|"
    "NSE5|NSM3|NSM3D|NSB7|NSE6|NSM2|NSM4|NSB6";
constexpr std::string_view kPhoneModels =
    "3210|3310|3330|3350|3390|3410|5110|511i|5130|5210|5510|6090|6110|6130|6150|6190|6210|6250|"
    "7110|8210|8250 |8290|8810|8850|8855|8890";
static_assert(kProductCodes.size() == kPhoneModels.size());

// The menu bitmap code patterns (the anchor word's place as the phone's
// code loads it; the BitmapWidget pattern is 0x20, 0x06, "BitmapWidget",
// with the anchor before it).
constexpr BitmapCodePattern kThumbA{"20305C40466972484668F0", 28};
constexpr BitmapCodePattern kThumbB{"210C43414801184046F746C0", 12};
constexpr BitmapCodePattern kThumbC{"F8C2B003BD0046C0", 36};
constexpr BitmapCodePattern kThumbD{"F089FCADB002BD0046C0", 18};
constexpr BitmapCodePattern kBitmapWidget{"20064269746D6170576964676574", -62};

// The large display; the small one, 84 x 48, is every row's default.
constexpr std::int32_t kLargeWidth = 96;
constexpr std::int32_t kLargeHeight = 65;

constexpr std::array<PhoneModelEntry, 26> kModels{{
    {.productCode = "NSE8", .model = "3210", .mcuRingtoneTable = true, .menuBitmapPattern = kThumbA},
    {.productCode = "NHM5", .model = "3310", .mcuRingtoneTable = true, .menuBitmapPattern = kThumbB},
    {.productCode = "NHM6", .model = "3330", .mcuRingtoneTable = true, .menuBitmapPattern = kThumbB},
    {.productCode = "NHM9", .model = "3350", .mcuRingtoneTable = true, .menuBitmapPattern = kThumbB,
     .displayWidth = kLargeWidth, .displayHeight = kLargeHeight, .largePhone = true,
     .screenItems = ScreenItemRule::EveryPlacement},
    {.productCode = "NPB1", .model = "3390", .mcuRingtoneTable = true, .menuBitmapPattern = kThumbA},
    {.productCode = "NHM2", .model = "3410", .mcuRingtoneTable = true, .menuBitmapPattern = kThumbB,
     .runLengthBitmaps = true, .displayWidth = kLargeWidth, .displayHeight = kLargeHeight, .largePhone = true,
     .screenItems = ScreenItemRule::EveryPlacement},
    {.productCode = "NSE1", .model = "5110", .ppmLastSection = 7, .mcuRingtoneTable = true,
     .menuBitmapPattern = kThumbA},
    {.productCode = "NSE2", .model = "511i", .ppmLastSection = 7, .mcuRingtoneTable = true,
     .menuBitmapPattern = kThumbA},
    {.productCode = "NSK1", .model = "5130", .ppmLastSection = 7, .mcuRingtoneTable = true,
     .menuBitmapPattern = kThumbA},
    {.productCode = "NSM5", .model = "5210", .mcuRingtoneTable = true, .menuBitmapPattern = kThumbB},
    {.productCode = "NPM5", .model = "5510", .mcuRingtoneTable = true, .menuBitmapPattern = kThumbB},
    {.productCode = "NME3", .model = "6090", .mcuRingtoneTable = true, .menuBitmapPattern = kThumbD},
    {.productCode = "NSE3", .model = "6110", .mcuRingtoneTable = true, .menuBitmapPattern = kThumbA},
    {.productCode = "NSK3", .model = "6130", .mcuRingtoneTable = true, .menuBitmapPattern = kThumbA},
    {.productCode = "NSM1", .model = "6150", .mcuRingtoneTable = true, .menuBitmapPattern = kThumbA},
    {.productCode = "NSB3", .model = "6190", .mcuRingtoneTable = true, .menuBitmapPattern = kThumbA},
    {.productCode = "NPE3", .model = "6210", .mcuChecksumEnd = 0x130102, .wideRingtoneNames = true,
     .menuBitmapPattern = kBitmapWidget, .runLengthBitmaps = true, .displayWidth = kLargeWidth,
     .displayHeight = kLargeHeight, .largePhone = true, .screenItems = ScreenItemRule::FirstTwo,
     .maxFixedIcons = 12},
    {.productCode = "NHM3", .model = "6250", .mcuChecksumEnd = 0x41ABA, .wideRingtoneNames = true,
     .menuBitmapPattern = kBitmapWidget, .runLengthBitmaps = true, .displayWidth = kLargeWidth,
     .displayHeight = kLargeHeight, .largePhone = true, .screenItems = ScreenItemRule::FirstTwo,
     .maxFixedIcons = 16, .hiddenLastBitmaps = 4},
    {.productCode = "NSE5", .model = "7110", .wideRingtoneNames = true, .menuBitmapPattern = kThumbC,
     .displayWidth = kLargeWidth, .displayHeight = kLargeHeight, .largePhone = true,
     .screenItems = ScreenItemRule::AllButThird, .maxFixedIcons = 16, .hiddenLastBitmaps = 10},
    {.productCode = "NSM3", .model = "8210", .mcuRingtoneTable = true, .menuBitmapPattern = kThumbA},
    {.productCode = "NSM3D", .model = "8250", .mcuRingtoneTable = true, .menuBitmapPattern = kThumbA},
    {.productCode = "NSB7", .model = "8290", .mcuRingtoneTable = true, .menuBitmapPattern = kThumbA},
    {.productCode = "NSE6", .model = "8810", .mcuRingtoneTable = true, .menuBitmapPattern = kThumbB},
    {.productCode = "NSM2", .model = "8850", .mcuRingtoneTable = true, .menuBitmapPattern = kThumbA},
    {.productCode = "NSM4", .model = "8855", .menuBitmapPattern = kThumbB},
    {.productCode = "NSB6", .model = "8890", .mcuRingtoneTable = true, .menuBitmapPattern = kThumbA},
}};

// What a model outside the table gets.
constexpr PhoneModelEntry kUnknownModel{};

}  // namespace

std::string ModelForProductCode(std::string_view productCode) {
  // Without a code there is no model; a plain substring search would find
  // the empty text at index 0 and answer 3210.
  if (productCode.empty()) return {};
  std::string code(productCode);
  if (code.size() > 3) code.erase(3, 1);  // the hyphen of NHM-5
  const std::size_t index = kProductCodes.find(code);
  if (index == std::string_view::npos) return {};
  return std::string(kPhoneModels.substr(index, 4));
}

std::span<const PhoneModelEntry> PhoneModels() { return kModels; }

std::string HyphenatedProductCode(const PhoneModelEntry& entry) {
  std::string code(entry.productCode);
  code.insert(3, 1, '-');
  return code;
}

const PhoneModelEntry& PhoneModelFacts(std::string_view model) {
  // The empty model is no row's, however a row might be spelt.
  if (model.empty()) return kUnknownModel;
  for (const PhoneModelEntry& entry : kModels) {
    if (entry.model == model) return entry;
  }
  return kUnknownModel;
}

}  // namespace kestrix
