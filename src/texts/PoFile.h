#pragma once

// gettext PO files: the writer of the translators' export and the bounded
// reader of what comes back from Poedit, Weblate or a text editor.
//
// The reader takes the part of the format those tools write for one
// message per entry:
//   # translator comment           #. #: #| other comments (ignored)
//   #, fuzzy, other-flag           #~ obsolete entry (ignored)
//   msgctxt "..."                  optional
//   msgid "..."                    "..." continuation lines on any keyword
//   msgstr "..."
// with C escapes in the strings (\n \t \r \" \\ \a \b \f \v, octal \ooo,
// hexadecimal \xHH). Plural entries (msgid_plural, msgstr[n]) are refused:
// no phone text has plural forms. Text is UTF-8 throughout; a header whose
// Content-Type names another charset is refused, a leading byte order mark
// is taken, and lines may end in LF, CR LF or a lone CR (old Mac editors).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileFormat.h"
#include "core/OutsideFile.h"
#include "core/Status.h"

namespace kestrix {

// A translators' PO file (gettext).
inline constexpr FileFormat kPoFileFormat{
    "po", {KESTRIX_TRANSLATABLE("kestrix::FileFormats", "PO files"), "*.po", "*.po"}, &kPoFile};

// Larger PO files are refused before they are read.
constexpr std::int64_t kMaxPoFileBytes = static_cast<std::int64_t>(kPoFile.maxBytes);

struct PoEntry {
  std::vector<std::string> comments;   // translator comments, without "# "
  std::vector<std::string> extracted;  // the program's notes (#.), which PO editors show read-only
  bool hasContext = false;
  std::string context;
  std::string id;
  std::string translation;
  bool fuzzy = false;
  int line = 0;  // line of the entry's first keyword, from 1 (0 when written)
};

// The entries of a PO text in file order, the header (msgid "" without a
// context) included. Errors name the line: "LINE: what is wrong".
Result<std::vector<PoEntry>> ParsePo(std::string_view text);

// One entry as a PO writer would: comments, the fuzzy flag, msgctxt,
// msgid, msgstr; a string with line breaks continues on one line per
// break, every byte outside ASCII written as it is (UTF-8).
std::string FormatPoEntry(const PoEntry& entry);

// The header entry's msgstr from "Name: value" fields, in order.
std::string PoHeader(const std::vector<std::pair<std::string, std::string>>& fields);

// The value of one field of a header entry's msgstr, spaces around it
// taken off; "" when the header lacks the field. Names compare without
// regard to case, as gettext's do.
std::string PoHeaderField(const PoEntry& header, std::string_view name);

// The file's text; refused before reading when it is over kMaxPoFileBytes
// ("PATH is too large for a PO file (N bytes, at most M)").
Result<std::string> ReadPoFile(const std::string& path);

}  // namespace kestrix
