/*
 * Builds the byte image of a demo operator section: 12 head bytes 0x60..0x6B, one CNTR block per
 * entry of kCountries, one more block named after the model, then 16 tail bytes 0xC0..0xCF.
 * AppendCountry lays out each block as a zero-filled 16-byte head followed by one record per
 * operator. It writes the block length last, once every record is in place. The bytes depend only
 * on the fixed table and the model's first four characters.
 */
#include "operators/DemoOperators.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "core/ByteOrder.h"

namespace kestrix {
namespace {

struct DemoOperator {
  std::string_view name;
  std::uint8_t codeByte;  // swapped-nibble digits
};

struct DemoCountry {
  std::string_view name;
  std::uint8_t codeFirst;
  std::uint8_t codeSecond;
  std::uint8_t carried;
  std::vector<DemoOperator> operators;
};

// Codes as stored: 262 is 0x62 0xF2, 216 is 0x12 0xF6, operator 30 is 0x03.
const std::array<DemoCountry, 5> kCountries{{
    {"D", 0x62, 0xF2, 0x00, {{"T-Mobile D", 0x10}, {"Vodafone.de", 0x20}, {"E-Plus", 0x30}}},
    {"H", 0x12, 0xF6, 0x01, {{"Pannon GSM", 0x10}, {"Westel 900", 0x03}, {"Vodafone", 0x07}}},
    {"FIN", 0x42, 0xF4, 0x00,
     {{"Radiolinja", 0x50}, {"Sonera", 0x19},
      {"Telia Finland, a network name long enough to need a record of its own size", 0x19}}},
    {"TR", 0x82, 0xF6, 0x00, {{"Turkcell", 0x10}, {"TELSIM", 0x20}, {"", 0x30}}},
    {"XX", 0x00, 0xF1, 0x02, {}},
}};

void AppendCountry(std::vector<std::uint8_t>& out, const DemoCountry& country) {
  const std::size_t start = out.size();
  // Zero fill leaves unused name bytes at 0, so "D" fills bytes 8..11 as 'D', 0, 0, 0.
  out.resize(start + 16, 0);
  std::copy_n("CNTR", 4, out.begin() + static_cast<std::ptrdiff_t>(start));
  std::copy(country.name.begin(), country.name.end(), out.begin() + static_cast<std::ptrdiff_t>(start) + 8);
  out[start + 12] = country.codeFirst;
  out[start + 13] = country.codeSecond;
  out[start + 14] = static_cast<std::uint8_t>(country.operators.size());
  out[start + 15] = country.carried;
  for (const DemoOperator& entry : country.operators) {
    // A 4-byte record head plus the name rounded up to a multiple of 4: "E-Plus" (6) gives 4 + 8 =
    // 12, and the empty name gives 4.
    const std::size_t recordLength = 4 + (entry.name.size() + 3) / 4 * 4;
    const std::size_t record = out.size();
    out.resize(record + recordLength, 0);
    out[record] = static_cast<std::uint8_t>(recordLength);
    out[record + 1] = entry.codeByte;
    out[record + 2] = 0xF0;
    out[record + 3] = static_cast<std::uint8_t>(entry.name.size());
    std::copy(entry.name.begin(), entry.name.end(), out.begin() + static_cast<std::ptrdiff_t>(record) + 4);
  }
  // Written after the records so the big-endian length at bytes 4..7 covers head and records;
  // "XX", with no operators, gets 16.
  WriteBE32(&out[start + 4], static_cast<std::uint32_t>(out.size() - start));
}

}  // namespace

std::vector<std::uint8_t> DemoOperatorSection(const std::string& model) {
  std::vector<std::uint8_t> section;
  for (std::uint8_t i = 0; i < 12; ++i) section.push_back(static_cast<std::uint8_t>(0x60 + i));
  for (const DemoCountry& country : kCountries) AppendCountry(section, country);
  // One more country, named after the model's first four characters, so the
  // section differs between models.
  AppendCountry(section, {model.substr(0, 4).c_str(), 0x01, 0xF0, 0x00, {{"Kestrix", 0x99}}});
  for (std::uint8_t i = 0; i < 16; ++i) section.push_back(static_cast<std::uint8_t>(0xC0 + i));
  return section;
}

}  // namespace kestrix
