#pragma once

// Translating a language through a gettext PO file: one entry per text,
// msgctxt "text N", msgid the source language's text, msgstr the text of
// the language being translated, both in their Unicode form (TextForms.h)
// with line breaks as "\n".
//
// The import works on the table (LanguageTable) only; the caller
// rebuilds and saves. It applies all entries or none: any refusal leaves
// the table as it was.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/FlashImage.h"
#include "core/Status.h"
#include "texts/TextSection.h"

namespace kestrix {

// The context that names text `index` ("text 17").
std::string TranslationContext(std::size_t index);

// The display width the translator comment names and the preview wraps at:
// the model's display (the phone screen view's sizes).
struct DisplaySize {
  std::int32_t width = 84;
  std::int32_t height = 48;
};
DisplaySize DisplaySizeOf(const FlashImage& image);

// The PO text for table.languages[language], with table.languages[source]
// as msgid; the image gives the product code, versions and display.
// Entries whose msgid and msgstr differ in a line break at their start or
// end are marked fuzzy, since gettext refuses such a translation; an
// import skips them, which keeps the text as it is.
std::string ExportTranslation(const FlashImage& image, const LanguageTable& table, std::size_t language,
                              std::size_t source);

struct TranslationCounts {
  int changed = 0;  // texts that now read differently
  int kept = 0;     // texts left as they were: empty msgstr, the same text, or no entry
  int skipped = 0;  // fuzzy entries, whose texts also stay
};

// Applies every translated, non-fuzzy entry of the PO text to
// table.languages[language]. Refuses, naming the line and entry: a malformed
// file, an entry without a context, an unknown or duplicate context, a
// character without a form in the language, a text over 255 phone
// characters.
Result<TranslationCounts> ImportTranslation(LanguageTable& table, std::size_t language, std::string_view poText);

// The same through files: ExportTranslation written atomically, and a PO
// file read (bounded, ReadPoFile) and imported; its errors start with the path.
Status WriteTranslationFile(const FlashImage& image, const LanguageTable& table, std::size_t language,
                            std::size_t source, const std::string& path);
Result<TranslationCounts> ReadTranslationFile(LanguageTable& table, std::size_t language, const std::string& path);

// "2 texts changed, 3 kept, 1 skipped (fuzzy)".
std::string DescribeCounts(const TranslationCounts& counts);

}  // namespace kestrix
