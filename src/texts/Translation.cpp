/*
 * Moves one language's texts between the text table and gettext PO text. The export writes a
 * header naming the language, product code and display, then one entry per text that has a
 * non-empty source text, and marks an entry fuzzy when its start or end line breaks differ from
 * the source. The import parses the PO text, checks the header's language and product code, then
 * checks each entry's context, converts and length-checks its translation, and collects the
 * changes in a copy of the texts. That copy replaces the target's texts only after every entry has
 * passed. The file wrappers add atomic writing and put the path in front of error messages.
 */
#include "texts/Translation.h"

#include <charconv>
#include <map>
#include <optional>

#include "bitmaps/ScreenItems.h"
#include "core/FlashFile.h"
#include "core/HexText.h"
#include "core/Windows1250.h"
#include "texts/LanguageCodes.h"
#include "texts/PoFile.h"
#include "texts/TextForms.h"

namespace kestrix {
namespace {

// Shared by TranslationContext and IndexOfContext, so every context the export writes reads back
// as the same index.
constexpr std::string_view kContextPrefix = "text ";

// The name's bytes are read by ReadFixedText and decoded from Windows-1250, giving the name as
// headers and messages show it.
std::string ShownName(const std::string& name) {
  return DecodeWindows1250(ReadFixedText(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
}

// Display texts break lines with CR LF; PO strings with "\n".
std::string ForPo(std::string text) {
  // Only the CR of each CR LF pair is erased. The search goes on at at + 1 because the LF now sits
  // at `at`, so "a\r\n\r\nb" becomes "a\n\nb". A lone CR or LF stays as it is.
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 1)) text.erase(at, 1);
  return text;
}

// Compares only whether each text begins and ends with "\n"; breaks inside a text are not
// compared. "\nHi" against "Hallo" differ, while "Hi\n" against "Hallo\n" do not.
bool BreaksDiffer(std::string_view a, std::string_view b) {
  const auto starts = [](std::string_view s) { return !s.empty() && s.front() == '\n'; };
  const auto ends = [](std::string_view s) { return !s.empty() && s.back() == '\n'; };
  return starts(a) != starts(b) || ends(a) != ends(b);
}

// The text index of "text N", N in decimal without a sign or leading zeros.
std::optional<std::size_t> IndexOfContext(std::string_view context) {
  if (context.substr(0, kContextPrefix.size()) != kContextPrefix) return std::nullopt;
  const std::string_view digits = context.substr(kContextPrefix.size());
  // Refusing leading zeros gives each index one spelling, so "text 07" cannot slip past the
  // duplicate check as a second name for "text 7".
  if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) return std::nullopt;
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // from_chars also fails on a number too large for size_t. A trailing non-digit, as in "text 7x",
  // leaves `end` short and is refused.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return index;
}

// Only A to Z are folded; every other byte, including UTF-8 sequences, compares unchanged.
std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return out;
}

// The language a PO header names when it is not `name`: X-Kestrix-Language
// as this program writes it, else Language, which may be an ISO 639 code
// with a region ("de_AT"), or a phone name as older exports wrote it.
// Empty when the header names `name` or no language at all.
std::string OtherLanguageOf(const PoEntry& header, const std::string& name) {
  if (const std::string written = PoHeaderField(header, "X-Kestrix-Language"); !written.empty()) {
    // When X-Kestrix-Language is present it alone decides, compared exactly, and Language is not
    // read.
    return written == name ? std::string() : written;
  }
  const std::string language = PoHeaderField(header, "Language");
  if (language.empty() || LowerAscii(language) == LowerAscii(name)) return {};
  // The part before the first '_', '-', '@' or '.': "de_AT" gives "de". With no separator, find
  // returns npos and substr keeps the whole value.
  const std::string primary = LowerAscii(language.substr(0, language.find_first_of("_-@.")));
  const std::string_view code = IsoLanguageCode(name);
  // With no ISO code for the name, `code` is empty and any Language that differs from the name
  // counts as another language. If the code were "de", a Language of "de_AT" would count as the
  // same language.
  return !code.empty() && primary == code ? std::string() : language;
}

Error Refused(const PoEntry& entry, const std::string& what) {
  const std::string name = entry.hasContext ? " (\"" + entry.context + "\")" : "";
  return Error{ErrorCode::BadInput, "line " + std::to_string(entry.line) + name + ": " + what};
}

}  // namespace

std::string TranslationContext(std::size_t index) { return std::string(kContextPrefix) + std::to_string(index); }

DisplaySize DisplaySizeOf(const FlashImage& image) {
  const DisplayGeometry geometry = DisplayGeometryFor(image.Model());
  return {geometry.width, geometry.height};
}

std::string UnknownLanguageCodeNote(const LanguageBlock& language) {
  const std::string name = ShownName(language.name);
  if (!IsoLanguageCode(name).empty()) return {};
  return "Kestrix knows no ISO 639 code for the language " + name +
         ", so the PO header's Language is empty; set it in your PO editor";
}

std::string ExportTranslation(const FlashImage& image, const LanguageTable& table, std::size_t language,
                              std::size_t source) {
  // at() throws std::out_of_range for an index past the table.
  const LanguageBlock& target = table.languages.at(language);
  const LanguageBlock& from = table.languages.at(source);
  const DisplaySize display = DisplaySizeOf(image);
  const std::string name = ShownName(target.name);
  const std::string sourceName = ShownName(from.name);
  PoEntry header;
  header.extracted = {"Texts of the language " + name + " for translation, written by Kestrix.",
                      "msgctxt names the text; msgid is the " + sourceName + " text. A text whose " + sourceName +
                          " text is empty has no entry and stays as it is.",
                      "\\xHH is one byte the phone shows with no character of its own; keep it as it is."};
  if (const std::string note = UnknownLanguageCodeNote(target); !note.empty()) header.extracted.push_back(note + ".");
  // Language may be empty. X-Kestrix-Language carries the exact name, which the import checks
  // before Language.
  header.translation = PoHeader({{"Project-Id-Version", image.ProductCode() + " " + image.PpmVersion()},
                                 {"Language", std::string(IsoLanguageCode(name))},
                                 {"MIME-Version", "1.0"},
                                 {"Content-Type", "text/plain; charset=UTF-8"},
                                 {"Content-Transfer-Encoding", "8bit"},
                                 {"X-Kestrix-Product-Code", image.ProductCode()},
                                 {"X-Kestrix-PPM-Version", image.PpmVersion()},
                                 {"X-Kestrix-Language", name},
                                 {"X-Kestrix-Source-Language", sourceName},
                                 {"X-Kestrix-Display", std::to_string(display.width) + "x" + std::to_string(display.height)}});
  std::string out = FormatPoEntry(header);
  const std::string limit = "At most " + std::to_string(kMaxPhoneTextLength) + " phone characters; the display is " +
                            std::to_string(display.width) + " pixels wide.";
  // Runs over the target's texts. Where the source has fewer texts, the id is empty and the entry
  // is left out.
  for (std::size_t k = 0; k < target.texts.size(); ++k) {
    PoEntry entry;
    entry.extracted = {limit};
    entry.hasContext = true;
    entry.context = TranslationContext(k);
    entry.id = k < from.texts.size() ? ForPo(UnicodeText(from, from.texts[k])) : std::string();
    // gettext counts an entry with an empty msgid as untranslated forever
    // (and takes one without a context for the header).
    if (entry.id.empty()) continue;
    // An empty target text gives an empty msgstr, which the import leaves alone.
    entry.translation = ForPo(UnicodeText(target, target.texts[k]));
    // Fuzzy only when a translation exists, because an empty msgstr is already untranslated.
    if (!entry.translation.empty() && BreaksDiffer(entry.id, entry.translation)) {
      entry.fuzzy = true;
      entry.extracted.push_back("The source and this text differ in a line break at the start or end.");
    }
    out += "\n" + FormatPoEntry(entry);
  }
  return out;
}

Result<TranslationCounts> ImportTranslation(LanguageTable& table, std::size_t language, std::string_view poText,
                                            const TranslationImportOptions& options) {
  auto parsed = ParsePo(poText);
  if (!parsed) return parsed.error();
  LanguageBlock& target = table.languages.at(language);
  const std::string name = ShownName(target.name);
  std::map<std::size_t, int> seen;  // text index -> line of its entry
  // All edits go into this copy, so every early return leaves target.texts as it was.
  std::vector<std::string> texts = target.texts;
  TranslationCounts counts;
  for (const PoEntry& entry : parsed.value()) {
    // The header is recognised as the entry with no context and an empty msgid.
    if (!entry.hasContext && entry.id.empty()) {  // the header
      if (const std::string other = OtherLanguageOf(entry, name); !other.empty()) {
        const std::string what = "the file was written for the language " + other + ", not " + name;
        if (!options.anyLanguage) return Refused(entry, what + "; --any-language imports it anyway");
        counts.warnings.push_back(what + "; imported into " + name + " as --any-language asks");
      }
      const std::string product = PoHeaderField(entry, "X-Kestrix-Product-Code");
      // A product mismatch only warns; an empty value on either side skips the check.
      if (!product.empty() && !options.productCode.empty() && product != options.productCode) {
        counts.warnings.push_back("the file was written from an image with the product code " + product +
                                  ", this one has " + options.productCode + ": its text numbers may name other texts");
      }
      continue;
    }
    if (!entry.hasContext) return Refused(entry, "the entry has no msgctxt, so it names no text");
    const auto index = IndexOfContext(entry.context);
    if (!index || *index >= texts.size()) {
      return Refused(entry, "unknown context; the language has the texts \"text 0\" to \"text " +
                                std::to_string(texts.size() == 0 ? 0 : texts.size() - 1) + "\"");
    }
    // The duplicate check comes before the fuzzy and empty checks, so a second entry for an index
    // is refused even if it would change nothing.
    if (const auto [it, fresh] = seen.emplace(*index, entry.line); !fresh) {
      return Refused(entry, "the same context as the entry of line " + std::to_string(it->second));
    }
    // A fuzzy entry leaves its text as it is and is counted as skipped, not kept.
    if (entry.fuzzy) {
      ++counts.skipped;
      continue;
    }
    if (entry.translation.empty()) continue;
    auto display = DisplayFromUnicode(target, entry.translation);
    if (!display) return Refused(entry, display.message());
    // The limit is counted in phone characters by PhoneLength, not in UTF-8 bytes.
    if (const std::size_t length = PhoneLength(target, display.value()); length > kMaxPhoneTextLength) {
      return Refused(entry, "the text is " + std::to_string(length) + " phone characters long; a text holds at most " +
                                std::to_string(kMaxPhoneTextLength));
    }
    // A translation equal to the current text does not count as a change.
    if (display.value() != texts[*index]) {
      texts[*index] = std::move(display.value());
      ++counts.changed;
    }
  }
  // With 10 texts, 2 changed and 1 skipped, kept is 7. Kept covers texts with no entry, with an
  // empty msgstr, or with the same text.
  counts.kept = static_cast<int>(texts.size()) - counts.changed - counts.skipped;
  target.texts = std::move(texts);
  return counts;
}

Status WriteTranslationFile(const FlashImage& image, const LanguageTable& table, std::size_t language,
                            std::size_t source, const std::string& path) {
  const std::string po = ExportTranslation(image, table, language, source);
  return WriteFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(po.data()), po.size()));
}

Result<TranslationCounts> ReadTranslationFile(LanguageTable& table, std::size_t language, const std::string& path,
                                              const TranslationImportOptions& options) {
  const auto text = ReadPoFile(path);
  if (!text) return text.error();
  auto counts = ImportTranslation(table, language, text.value(), options);
  // The error keeps its code; only the message gets the path in front.
  if (!counts) return Error{counts.error().code, path + ", " + counts.message()};
  return counts;
}

std::string DescribeCounts(const TranslationCounts& counts) {
  // Only "changed" switches between "text" and "texts"; kept and skipped always use the same
  // words.
  return std::to_string(counts.changed) + (counts.changed == 1 ? " text" : " texts") + " changed, " +
         std::to_string(counts.kept) + " kept, " + std::to_string(counts.skipped) + " skipped (fuzzy)";
}

}  // namespace kestrix
