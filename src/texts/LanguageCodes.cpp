#include "texts/LanguageCodes.h"

#include <array>
#include <utility>

namespace kestrix {
namespace {

// Phones name a language by four capitals, mostly its own name cut short
// (DEUT, MAGY, SUOM), some by its English name (ENGL, CHIN); both forms are
// listed. Only names that leave no doubt about the language are here: a
// name that could be two languages (SLOV) gets no code rather than a
// wrong one.
constexpr std::array<std::pair<std::string_view, std::string_view>, 47> kCodes{{
    {"ARAB", "ar"}, {"BULG", "bg"}, {"CATA", "ca"}, {"CEST", "cs"}, {"CZEC", "cs"}, {"DANS", "da"},
    {"DANI", "da"}, {"DEUT", "de"}, {"GERM", "de"}, {"ELLI", "el"}, {"GREE", "el"}, {"ENGL", "en"},
    {"ESPA", "es"}, {"SPAN", "es"}, {"EEST", "et"}, {"ESTO", "et"}, {"SUOM", "fi"}, {"FINN", "fi"},
    {"FRAN", "fr"}, {"FREN", "fr"}, {"HEBR", "he"}, {"HRVA", "hr"}, {"CROA", "hr"}, {"MAGY", "hu"},
    {"HUNG", "hu"}, {"INDO", "id"}, {"ISLE", "is"}, {"ITAL", "it"}, {"LIET", "lt"}, {"LATV", "lv"},
    {"NORS", "nb"}, {"NORW", "nb"}, {"NEDE", "nl"}, {"DUTC", "nl"}, {"POLS", "pl"}, {"POLI", "pl"},
    {"PORT", "pt"}, {"ROMA", "ro"}, {"RUSS", "ru"}, {"SVEN", "sv"}, {"SWED", "sv"}, {"THAI", "th"},
    {"TURK", "tr"}, {"UKRA", "uk"}, {"VIET", "vi"}, {"CHIN", "zh"}, {"ZHON", "zh"},
}};

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string_view IsoLanguageCode(std::string_view phoneName) {
  for (const auto& [name, code] : kCodes) {
    if (SameName(name, phoneName)) return code;
  }
  return {};
}

}  // namespace kestrix
