// The "languages" table of dump and apply.
//
//   [{"name": str (exactly 4 characters), "id": int, "flags": str (8 hex digits),
//     "wide": true (only on a language with the wide-text flag),
//     "texts": [str display text: escapes \xHH, line breaks "\r\n"]}]
//
// Texts are the editor's display texts, Windows-1250 in the image and
// UTF-8 here; a wide-text language's texts stay in that form (two escapes or
// characters per phone character), and "wide" tells scripts to decode them
// as UTF-16 big-endian. "wide" only informs: apply goes by "flags" and
// ignores it. Apply replaces the whole list (languages may be added,
// dropped, reordered) and rebuilds the text section.

#include <cctype>
#include <limits>
#include <optional>
#include <string>

#include "texts/LanguageJson.h"
#include "core/HexText.h"
#include "core/Windows1250.h"
#include "texts/TextSection.h"

namespace kestrix {
namespace {

Error Invalid(std::size_t index, const std::string& what) {
  return Error{ErrorCode::BadInput, "languages[" + std::to_string(index) + "]: " + what};
}

Result<std::string> Text8(const ModelJsonValue& value, const std::string& what) {
  if (!value.is_string()) return Error{ErrorCode::BadInput, what + " must be a string"};
  auto encoded = EncodeWindows1250(value.get<std::string>());
  if (!encoded) return Error{ErrorCode::BadInput, what + " has a character without a Windows-1250 form"};
  return *encoded;
}

// The editor reads "\\x" and the next two characters as one byte. A pair that
// is not two hex digits would become 0xFF without a word, so apply refuses it.
std::optional<std::string> MalformedEscape(const std::string& text) {
  const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '\\' || text[i + 1] != 'x') continue;
    if (i + 3 >= text.size() || !hex(text[i + 2]) || !hex(text[i + 3])) return text.substr(i, 4);
    i += 3;
  }
  return std::nullopt;
}

Result<LanguageBlock> ReadLanguage(const ModelJsonValue& item, std::size_t index) {
  if (!item.is_object()) return Invalid(index, "must be an object");
  for (const char* key : {"name", "id", "texts"}) {
    if (!item.contains(key)) return Invalid(index, std::string("needs \"") + key + "\"");
  }
  LanguageBlock language;
  auto name = Text8(item["name"], "\"name\"");
  if (!name) return Invalid(index, name.message());
  if (name.value().size() != 4) return Invalid(index, "\"name\" must have exactly 4 characters");
  language.name = name.value();

  const ModelJsonValue& id = item["id"];
  if (!id.is_number_integer() || id.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
      id.get<std::int64_t>() > std::numeric_limits<std::uint32_t>::max()) {
    return Invalid(index, "\"id\" must be a 32-bit integer");
  }
  language.languageId = static_cast<std::int32_t>(static_cast<std::uint32_t>(id.get<std::int64_t>()));

  if (const auto flags = item.find("flags"); flags != item.end()) {
    if (!flags->is_string() || flags->get<std::string>().size() != 8 || ParseHex(flags->get<std::string>()) < 0) {
      return Invalid(index, "\"flags\" must be 8 hex digits");
    }
    const auto value = static_cast<std::uint32_t>(ParseHex(flags->get<std::string>()));
    for (std::size_t i = 0; i < 4; ++i) language.flags[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
  }

  const ModelJsonValue& texts = item["texts"];
  if (!texts.is_array()) return Invalid(index, "\"texts\" must be an array of strings");
  for (std::size_t k = 0; k < texts.size(); ++k) {
    auto text = Text8(texts[k], "text " + std::to_string(k));
    if (!text) return Invalid(index, text.message());
    if (const auto escape = MalformedEscape(text.value())) {
      return Invalid(index, "text " + std::to_string(k) + " of " + DecodeWindows1250(language.name) +
                                " has the malformed escape \"" + DecodeWindows1250(*escape) +
                                "\": \\x takes two hex digits");
    }
    language.texts.push_back(std::move(text.value()));
  }
  language.textCount = static_cast<std::int32_t>(language.texts.size());
  return language;
}

}  // namespace

std::optional<ModelJsonValue> DumpLanguages(Document& document) {
  if (document.image.ppmOffset == -1) return std::nullopt;
  auto parsed = ParseTexts(document.image);
  if (!parsed) return std::nullopt;
  const LanguageTable& table = document.Hold(std::move(parsed.value()));
  ModelJsonValue languages = ModelJsonValue::array();
  for (const LanguageBlock& language : table.languages) {
    ModelJsonValue texts = ModelJsonValue::array();
    for (const std::string& text : language.texts) texts.push_back(DecodeWindows1250(text));
    std::uint32_t flags = 0;
    for (std::uint8_t byte : language.flags) flags = flags << 8 | byte;
    ModelJsonValue entry = {{"name", DecodeWindows1250(language.name)},
                            {"id", language.languageId},
                            {"flags", FormatHex(flags, 8)}};
    if (language.IsWide()) entry["wide"] = true;
    entry["texts"] = std::move(texts);
    languages.push_back(std::move(entry));
  }
  return languages;
}

Status ApplyLanguages(Document& document, const ModelJsonValue& value) {
  FlashImage& image = document.image;
  if (image.ppmOffset == -1) return Error{ErrorCode::NoPpm, "the image has no PPM, so it has no languages"};
  auto parsed = ParseTexts(image);
  if (!parsed) return Error{ErrorCode::OutOfRange, "the chain of languages in the image is damaged"};
  LanguageTable& table = document.Hold(std::move(parsed.value()));
  if (!value.is_array()) return Error{ErrorCode::BadInput, "\"languages\" must be an array"};
  std::vector<LanguageBlock> languages;
  for (std::size_t i = 0; i < value.size(); ++i) {
    auto language = ReadLanguage(value[i], i);
    if (!language) return language.error();
    languages.push_back(std::move(language.value()));
  }
  table.languages = std::move(languages);
  return RebuildTexts(image, table);
}

}  // namespace kestrix
