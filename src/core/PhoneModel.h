#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kestrix {

// The four-character phone model ("3310") for a product code ("NHM-5"), or
// the empty text when the code is not in the model table.
std::string ModelForProductCode(std::string_view productCode);

struct PhoneModelEntry {
  std::string_view productCode;  // without the hyphen, e.g. "NHM5"
  std::string_view model;        // e.g. "3310"
};

// Every model of the model table, in table order.
std::span<const PhoneModelEntry> PhoneModels();

// The product code as the phone writes it, with the hyphen ("NHM-5").
std::string HyphenatedProductCode(const PhoneModelEntry& entry);

// True for the models whose PPM ends after section 7 instead of section 8.
bool HasEightSectionPpm(std::string_view model);

}  // namespace kestrix
