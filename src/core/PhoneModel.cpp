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

constexpr std::array<PhoneModelEntry, 26> kModels{{
    {"NSE8", "3210"}, {"NHM5", "3310"}, {"NHM6", "3330"}, {"NHM9", "3350"}, {"NPB1", "3390"},
    {"NHM2", "3410"}, {"NSE1", "5110"}, {"NSE2", "511i"}, {"NSK1", "5130"}, {"NSM5", "5210"},
    {"NPM5", "5510"}, {"NME3", "6090"}, {"NSE3", "6110"}, {"NSK3", "6130"}, {"NSM1", "6150"},
    {"NSB3", "6190"}, {"NPE3", "6210"}, {"NHM3", "6250"}, {"NSE5", "7110"}, {"NSM3", "8210"},
    {"NSM3D", "8250"}, {"NSB7", "8290"}, {"NSE6", "8810"}, {"NSM2", "8850"}, {"NSM4", "8855"},
    {"NSB6", "8890"},
}};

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

bool HasEightSectionPpm(std::string_view model) {
  return model == "5110" || model == "511i" || model == "5130";
}

}  // namespace kestrix
