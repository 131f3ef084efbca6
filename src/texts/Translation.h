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
#include <vector>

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
// as msgid; the image gives the product code, versions and display. The
// header's Language is the ISO 639 code (LanguageCodes.h), empty, with a
// note saying so, for a name the table lacks; X-Kestrix-Language holds the
// name as the image spells it. The notes for translators are extracted
// comments (#.). A text whose source text is empty has no entry: there is
// nothing to translate, and an import keeps a text without an entry.
// Entries whose msgid and msgstr differ in a line break at their start or
// end are marked fuzzy, since gettext refuses such a translation; an
// import skips them, which keeps the text as it is.
std::string ExportTranslation(const FlashImage& image, const LanguageTable& table, std::size_t language,
                              std::size_t source);

// Whether the export of this language has an empty Language field, and
// the words that say so (for the command line); "" when it has a code.
std::string UnknownLanguageCodeNote(const LanguageBlock& language);

struct TranslationCounts {
  int changed = 0;  // texts that now read differently
  int kept = 0;     // texts left as they were: empty msgstr, the same text, or no entry
  int skipped = 0;  // fuzzy entries, whose texts also stay
  // What the import took although it did not match: a file written for
  // another language (only with anyLanguage), another phone's texts.
  std::vector<std::string> warnings;
};

struct TranslationImportOptions {
  // Take a file whose header names another language than the target.
  bool anyLanguage = false;
  // The importing image's product code; a file exported from an image of
  // another one is taken with a warning. "" checks nothing.
  std::string productCode;
};

// Applies every translated, non-fuzzy entry of the PO text to
// table.languages[language]. Refuses, naming the line and entry: a malformed
// file, an entry without a context, an unknown or duplicate context, a
// character without a form in the language, a text over 255 phone
// characters; and, unless options.anyLanguage, a file whose header names
// another language (X-Kestrix-Language, else Language as an ISO 639 code
// or a phone name); a file that names none is taken.
Result<TranslationCounts> ImportTranslation(LanguageTable& table, std::size_t language, std::string_view poText,
                                            const TranslationImportOptions& options = {});

// The same through files: ExportTranslation written atomically, and a PO
// file read (bounded, ReadPoFile) and imported; its errors start with the path.
Status WriteTranslationFile(const FlashImage& image, const LanguageTable& table, std::size_t language,
                            std::size_t source, const std::string& path);
Result<TranslationCounts> ReadTranslationFile(LanguageTable& table, std::size_t language, const std::string& path,
                                              const TranslationImportOptions& options = {});

// "2 texts changed, 3 kept, 1 skipped (fuzzy)".
std::string DescribeCounts(const TranslationCounts& counts);

}  // namespace kestrix
