// dump and apply: the whole-model JSON round trip.

#include "cli/ModelCommands.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ImageSave.h"
#include "core/FlashFile.h"
#include "core/OutsideFile.h"
#include "features/Feature.h"

namespace kestrix::cli {
namespace {

constexpr std::string_view kFormat = "kestrix-model";
constexpr int kFormatVersion = 1;

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream stream(text);
  for (std::string item; std::getline(stream, item, ',');) {
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

// No object of a kestrix-model document has more than a handful of keys.
// The ordered objects look a key up by walking their keys, so an object of
// a million keys would take hours; a bound on the keys keeps parsing
// linear in the document's size.
constexpr std::size_t kMostKeysInAnObject = 64;

// The library's DOM builder, counting the keys of every open object.
class BoundedModelParser : public nlohmann::detail::json_sax_dom_parser<ModelJsonValue> {
 public:
  using Base = nlohmann::detail::json_sax_dom_parser<ModelJsonValue>;
  explicit BoundedModelParser(ModelJsonValue& document) : Base(document, /*allow_exceptions_=*/false) {}

  bool start_object(std::size_t elements) {
    keys_.push_back(0);
    return Base::start_object(elements);
  }
  bool end_object() {
    keys_.pop_back();
    return Base::end_object();
  }
  bool key(string_t& name) {
    if (keys_.empty() || ++keys_.back() > kMostKeysInAnObject) {
      tooManyKeys = true;
      return false;
    }
    return Base::key(name);
  }

  bool tooManyKeys = false;

 private:
  std::vector<std::size_t> keys_;
};

Result<ModelJsonValue> ReadModelDocument(const std::string& path) {
  const std::string shown = ShownPath(path);
  const auto bytes = ReadOutsideFile(path, kModelFile);
  if (!bytes) return bytes.error();
  // The parser takes a NUL byte for the end of its input, so a document
  // followed by one would pass while every other trailing byte is refused.
  // No JSON text holds one, not even inside a string.
  if (const auto nul = std::find(bytes.value().begin(), bytes.value().end(), std::uint8_t{0}); nul != bytes.value().end()) {
    return Error{ErrorCode::BadInput, shown + " is not valid JSON: it holds a NUL byte at offset " +
                                            std::to_string(nul - bytes.value().begin())};
  }
  ModelJsonValue document;
  BoundedModelParser parser(document);
  const bool parsed = ModelJsonValue::sax_parse(bytes.value().begin(), bytes.value().end(), &parser,
                                                nlohmann::detail::input_format_t::json, /*strict=*/true);
  if (parser.tooManyKeys) {
    return Error{ErrorCode::BadInput, shown + " has an object of more than " + std::to_string(kMostKeysInAnObject) +
                                            " keys, which no kestrix-model document has"};
  }
  if (!parsed || parser.is_errored()) return Error{ErrorCode::BadInput, shown + " is not valid JSON"};

  const std::string notModel = shown + " is not a kestrix-model document of version 1";
  if (!document.is_object()) return Error{ErrorCode::BadInput, notModel};
  const auto format = document.find("format");
  const auto version = document.find("version");
  if (format == document.end() || version == document.end()) return Error{ErrorCode::BadInput, notModel};
  if (!format->is_string() || format->get<std::string>() != kFormat) {
    return Error{ErrorCode::BadInput, notModel + ": \"format\" must be the string \"kestrix-model\""};
  }
  // An integer exactly: 1.5, true, "1" and 4294967297 are not version 1.
  const bool one = (version->is_number_unsigned() && version->get<std::uint64_t>() == kFormatVersion) ||
                   (version->is_number_integer() && !version->is_number_unsigned() &&
                    version->get<std::int64_t>() == kFormatVersion);
  if (!one) return Error{ErrorCode::BadInput, notModel + ": \"version\" must be the integer 1"};
  return document;
}

}  // namespace

Outcome RunDump(const Arguments& arguments, Console& console) {
  const std::vector<std::string> only = SplitList(arguments.Value("--only"));
  for (const std::string& key : only) {
    if (FindFeature(key) == nullptr) return Outcome::Failure("unknown table \"" + key + "\" for --only");
  }
  auto opened = OpenFlashImage(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());

  Document image(std::move(opened.value()));
  ModelJsonValue document{{"format", kFormat}, {"version", kFormatVersion}};
  for (const Feature& feature : Features()) {
    if (!only.empty() && std::find(only.begin(), only.end(), feature.name) == only.end()) continue;
    if (auto value = feature.dump(image)) document[std::string(feature.name)] = std::move(*value);
  }
  console.out << document.dump(2) << '\n';
  return Outcome::Success();
}

Outcome RunApply(const Arguments& arguments, Console& console) {
  const std::string& modelPath = arguments.Value("MODEL.json");
  auto read = ReadModelDocument(modelPath);
  if (!read) return Outcome::Failure(read.message());
  const ModelJsonValue& document = read.value();

  auto opened = OpenFlashImage(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  Document image(std::move(opened.value()));
  for (const Feature& feature : Features()) {
    const auto found = document.find(feature.name);
    if (found == document.end()) continue;
    const std::string what = "cannot apply the " + std::string(feature.name) + " of " + ShownPath(modelPath) + ": ";
    try {
      if (Status applied = feature.apply(image, *found); !applied) return Outcome::Failure(what + applied.message());
    } catch (const nlohmann::json::exception&) {
      // The tables check every value they read; a type that still slips
      // through is told in this program's words, not the library's.
      return Outcome::Failure(what + "a value has the wrong type");
    }
  }
  return SaveImageLikeTheEditor(image.image, arguments.Value("OUT"), console);
}

}  // namespace kestrix::cli
