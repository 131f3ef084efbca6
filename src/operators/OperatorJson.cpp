// The "operators" table of dump and apply.
//
//   [{"name": str (at most 4 characters), "code": int 0-999, "carried": int 0-255,
//     "operators": [{"name": str (at most 120 characters), "code": int 0-99}]}]
//
// Apply replaces the whole list and rebuilds the operator section; a value
// the editor would refuse fails the command, naming the item.

#include <string>

#include "operators/OperatorJson.h"
#include "core/Windows1250.h"
#include "operators/Country.h"
#include "operators/OperatorSection.h"

namespace kestrix {
namespace {

// Prefixes a message with the item's path, as in "operators[2].operators[0]: must be an object".
Error Invalid(const std::string& where, const std::string& what) {
  return Error{ErrorCode::BadInput, where + ": " + what};
}

// A missing or non-string key fails. Otherwise the text is encoded to Windows-1250 and the limit
// is checked on the encoded bytes; as that code page has one byte per character, 4 bytes are 4
// characters.
Result<std::string> Text8(const ModelJsonValue& item, const char* key, std::size_t maxLength) {
  const auto found = item.find(key);
  if (found == item.end() || !found->is_string()) return Error{ErrorCode::BadInput, std::string("\"") + key + "\" must be a string"};
  auto encoded = EncodeWindows1250(found->get<std::string>());
  if (!encoded) {
    return Error{ErrorCode::BadInput, std::string("\"") + key + "\" has a character without a Windows-1250 form"};
  }
  if (encoded->size() > maxLength) {
    return Error{ErrorCode::BadInput,
                 std::string("\"") + key + "\" has more than " + std::to_string(maxLength) + " characters"};
  }
  return *encoded;
}

// The fallback applies only when the key is absent: a missing "carried" reads 0, but "carried": -1
// or "carried": "x" still fails.
Result<int> Integer(const ModelJsonValue& item, const char* key, int high, std::optional<int> fallback) {
  const auto found = item.find(key);
  if (found == item.end() && fallback) return *fallback;
  if (found == item.end() || !found->is_number_integer() || found->get<std::int64_t>() < 0 ||
      found->get<std::int64_t>() > high) {
    return Error{ErrorCode::BadInput,
                 std::string("\"") + key + "\" must be an integer from 0 to " + std::to_string(high)};
  }
  return static_cast<int>(found->get<std::int64_t>());
}

// Stops at the first bad value, and its message names the item path and the key, e.g.
// "operators[1]: \"code\" must be an integer from 0 to 999".
Result<Country> ReadCountry(const ModelJsonValue& item, const std::string& where) {
  if (!item.is_object()) return Invalid(where, "must be an object");
  Country country;
  auto name = Text8(item, "name", kCountryNameLength);
  if (!name) return Invalid(where, name.message());
  country.name = name.value();
  auto code = Integer(item, "code", kMaxCountryCode, std::nullopt);
  if (!code) return Invalid(where, code.message());
  country.code = static_cast<std::uint16_t>(code.value());
  auto carried = Integer(item, "carried", 255, 0);
  if (!carried) return Invalid(where, carried.message());
  country.carried = static_cast<std::uint8_t>(carried.value());

  const auto operators = item.find("operators");
  if (operators == item.end() || !operators->is_array()) return Invalid(where, "\"operators\" must be an array");
  // 255 is the most the byte-sized operatorCount can hold.
  if (operators->size() > 255) return Invalid(where, "a country holds at most 255 operators");
  for (std::size_t k = 0; k < operators->size(); ++k) {
    const std::string at = where + ".operators[" + std::to_string(k) + "]";
    const ModelJsonValue& entry = (*operators)[k];
    if (!entry.is_object()) return Invalid(at, "must be an object");
    auto operatorName = Text8(entry, "name", kMaxOperatorNameLength);
    if (!operatorName) return Invalid(at, operatorName.message());
    auto operatorCode = Integer(entry, "code", kMaxOperatorCode, std::nullopt);
    if (!operatorCode) return Invalid(at, operatorCode.message());
    country.operators.push_back({.name = operatorName.value(), .code = static_cast<std::uint8_t>(operatorCode.value())});
  }
  // Counts come from the list itself. The block and record lengths stay 0 until RebuildOperators
  // works them out.
  country.operatorCount = static_cast<std::uint8_t>(country.operators.size());
  return country;
}

}  // namespace

// NEWOPERATORFIELD: the new field's JSON key, in the dump and in apply.
std::optional<ModelJsonValue> DumpOperators(Document& document) {
  // No PPM and an unparsable section both give nullopt: the dump then has no operators table at
  // all.
  if (document.image.ppmOffset == -1) return std::nullopt;
  auto parsed = ParseOperators(document.image);
  if (!parsed) return std::nullopt;
  // The table is read through the reference Hold returns.
  const OperatorTable& table = document.Hold(std::move(parsed.value()));
  ModelJsonValue countries = ModelJsonValue::array();
  for (const Country& country : table.countries) {
    ModelJsonValue operators = ModelJsonValue::array();
    for (const Operator& entry : country.operators) {
      // Names are decoded from Windows-1250 for the JSON; counts and stored lengths are left out
      // because apply recomputes them.
      operators.push_back({{"name", DecodeWindows1250(entry.name)}, {"code", entry.code}});
    }
    countries.push_back({{"name", DecodeWindows1250(country.name)},
                         {"code", country.code},
                         {"carried", country.carried},
                         {"operators", std::move(operators)}});
  }
  return countries;
}

Status ApplyOperators(Document& document, const ModelJsonValue& value) {
  FlashImage& image = document.image;
  if (image.ppmOffset == -1) return Error{ErrorCode::NoPpm, "the image has no PPM, so it has no operator names"};
  // A damaged section is refused before the JSON is looked at, even when the JSON itself is valid;
  // the parse result is not kept.
  if (!ParseOperators(image)) return Error{ErrorCode::OutOfRange, "the countries in the image are damaged"};
  if (!value.is_array()) return Error{ErrorCode::BadInput, "\"operators\" must be an array"};
  std::vector<Country> countries;
  // Every country is read before the image is touched, so a bad item returns with the image
  // unchanged.
  for (std::size_t i = 0; i < value.size(); ++i) {
    auto country = ReadCountry(value[i], "operators[" + std::to_string(i) + "]");
    if (!country) return country.error();
    countries.push_back(std::move(country.value()));
  }
  OperatorTable table{std::move(countries)};
  // Only a successful rebuild gets as far as Hold; a failed one returns before the document takes
  // the new table.
  if (Status rebuilt = RebuildOperators(image, table); !rebuilt) return rebuilt;
  document.Hold(std::move(table));
  return Status::Ok();
}

}  // namespace kestrix
