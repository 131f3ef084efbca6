/*
 * Reads and writes gettext PO text. ParsePo strips a UTF-8 byte order mark, checks that the whole
 * text is UTF-8, and passes each line to a Parser that builds one PoEntry at a time from msgctxt,
 * msgid and msgstr, their continuation strings, comments and the fuzzy flag. An entry closes at a
 * blank line, a comment or the next entry's keyword. After parsing, each entry with no context and
 * an empty id counts as a header and must name UTF-8 if it names a charset. FormatPoEntry writes
 * entries back with C escapes; PoHeader and PoHeaderField build and search a header's "Name:
 * value" lines.
 */
#include "texts/PoFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/Utf8.h"

namespace kestrix {
namespace {

Error At(int line, const std::string& what) { return Error{ErrorCode::BadInput, "line " + std::to_string(line) + ": " + what}; }

// substr clamps to the text, so a text shorter than the prefix gives a shorter view that simply
// compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string_view TrimLeft(std::string_view text) {
  // Only spaces and tabs count as blanks; a line of blanks becomes empty, which the parser takes
  // as an entry break.
  const auto first = text.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A quoted string with C escapes, alone on the rest of its line.
Result<std::string> ParseQuoted(std::string_view rest, int line) {
  rest = TrimLeft(rest);
  if (rest.empty() || rest.front() != '"') return At(line, "a quoted string is missing");
  std::string out;
  // i starts past the opening quote, and the loop stops only at an unescaped quote, so out never
  // holds either quote.
  std::size_t i = 1;
  for (;; ++i) {
    if (i >= rest.size()) return At(line, "the string has no closing quote");
    const char c = rest[i];
    if (c == '"') break;
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    // A backslash as the last character leaves no escape to read and is reported as an unclosed
    // string.
    if (++i >= rest.size()) return At(line, "the string has no closing quote");
    switch (const char e = rest[i]) {
      case 'n': out.push_back('\n'); break;
      case 't': out.push_back('\t'); break;
      case 'r': out.push_back('\r'); break;
      case 'a': out.push_back('\a'); break;
      case 'b': out.push_back('\b'); break;
      case 'f': out.push_back('\f'); break;
      case 'v': out.push_back('\v'); break;
      case '"': case '\\': case '\'': case '?': out.push_back(e); break;
      case 'x': {
        // \x takes at most two hex digits, so "\x414" gives 'A' then '4' and the value never
        // passes 0xFF.
        int value = 0;
        int digits = 0;
        while (i + 1 < rest.size() && digits < 2 && HexDigit(rest[i + 1]) >= 0) value = value * 16 + HexDigit(rest[++i]), ++digits;
        if (digits == 0) return At(line, "\\x in a string needs hexadecimal digits");
        out.push_back(static_cast<char>(value));
        break;
      }
      default:
        // Up to three octal digits: "\101" gives 'A', while "\477" is 4*64+7*8+7 = 319 and fails
        // the check below.
        if (e >= '0' && e <= '7') {
          int value = e - '0';
          for (int digits = 1; digits < 3 && i + 1 < rest.size() && rest[i + 1] >= '0' && rest[i + 1] <= '7'; ++digits) {
            value = value * 8 + (rest[++i] - '0');
          }
          if (value > 0xFF) return At(line, "an octal escape beyond \\377");
          out.push_back(static_cast<char>(value));
          break;
        }
        return At(line, std::string("unknown escape \\") + e + " in a string");
    }
  }
  // Only blanks may follow the closing quote; a second string on the same line is refused.
  if (!TrimLeft(rest.substr(i + 1)).empty()) return At(line, "text after the closing quote");
  return out;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // tolower gets unsigned char so bytes above 0x7F are never passed as negative values.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

Status CheckHeaderCharset(const PoEntry& header) {
  const std::string lower = Lower(header.translation);
  const auto at = lower.find("charset=");
  if (at == std::string::npos) return Status::Ok();
  // 8 is the length of "charset=". For "Content-Type: text/plain; charset=UTF-8\n" the name read
  // is "utf-8"; a header with no charset is accepted.
  const auto start = at + 8;
  const auto end = lower.find_first_of("; \t\r\n", start);
  const std::string charset = lower.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (charset == "utf-8" || charset == "utf8") return Status::Ok();
  // Lower keeps the length, so the same offsets quote the name in the header's own casing.
  return At(header.line, "the header names the character set \"" + header.translation.substr(start, charset.size()) +
                             "\"; only UTF-8 PO files are read");
}

// Parser compares these values as numbers, so the order Context, Id, Translation is the order an
// entry's keywords must follow.
enum class Field { None, Context, Id, Translation };

class Parser {
 public:
  Result<std::vector<PoEntry>> Run(std::string_view text) {
    if (StartsWith(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
    if (!IsUtf8(text)) return Error{ErrorCode::BadInput, "the file is not UTF-8 text"};
    int line = 0;
    for (std::size_t start = 0; start < text.size();) {
      // LF, CR LF or a lone CR ends a line: a file saved with classic Mac
      // line ends would otherwise be one comment line and change nothing.
      auto end = text.find_first_of("\r\n", start);
      if (end == std::string_view::npos) end = text.size();
      const std::string_view content = text.substr(start, end - start);
      // CR LF is skipped as a pair, any other end as one byte; for the last line start passes the
      // size and ends the loop.
      start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
      // Leading blanks are dropped before reading, so indented keywords and strings are accepted.
      if (Status read = Line(TrimLeft(content), ++line); !read) return read.error();
    }
    // An entry still open at the end is closed here; its error names the line after the last.
    if (Status last = Finish(line + 1); !last) return last.error();
    for (const PoEntry& entry : entries_) {
      if (!entry.hasContext && entry.id.empty()) {
        if (Status charset = CheckHeaderCharset(entry); !charset) return charset.error();
      }
    }
    // Moves the entries out, so a Parser serves one Run; ParsePo makes a fresh one each time.
    return std::move(entries_);
  }

 private:
  bool Started() const { return field_ != Field::None; }

  // Ends the entry being read at a blank line, a comment or the next
  // entry's first keyword; one without msgstr is malformed.
  Status Finish(int line) {
    // A blank line or comment with no entry open changes nothing.
    if (!Started()) return Status::Ok();
    if (field_ != Field::Translation) return At(line, "the entry of line " + std::to_string(entry_.line) + " has no msgstr");
    // Escapes can spell bytes that are no UTF-8 (\xFF); the file's check did not see them.
    if (!IsUtf8(entry_.context) || !IsUtf8(entry_.id) || !IsUtf8(entry_.translation)) {
      return At(entry_.line, "a string of the entry is not UTF-8 once its escapes are read");
    }
    entries_.push_back(std::move(entry_));
    entry_ = PoEntry{};
    field_ = Field::None;
    return Status::Ok();
  }

  Status Line(std::string_view content, int line) {
    if (content.empty()) return Finish(line);
    if (content.front() == '#') {
      // The open entry is closed first, so the comments and flags read below go to the next entry.
      if (Status finished = Finish(line); !finished) return finished;
      if (StartsWith(content, "#,")) {
        std::string_view flags = content.substr(2);
        // Flags are split at commas and trimmed; only "fuzzy" is kept, so "#, c-format, fuzzy"
        // marks the entry fuzzy.
        while (!flags.empty()) {
          const auto comma = flags.find(',');
          std::string_view flag = TrimLeft(flags.substr(0, comma));
          while (!flag.empty() && (flag.back() == ' ' || flag.back() == '\t')) flag.remove_suffix(1);
          if (flag == "fuzzy") entry_.fuzzy = true;
          flags = comma == std::string_view::npos ? std::string_view() : flags.substr(comma + 1);
        }
      } else if (content.size() == 1 || content[1] == ' ' || content[1] == '\t') {
        entry_.comments.emplace_back(TrimLeft(content.substr(1)));
      } else if (content[1] == '.') {
        entry_.extracted.emplace_back(TrimLeft(content.substr(2)));
      }
      // #: #| and the obsolete #~ entries carry nothing to apply.
      return Status::Ok();
    }
    if (content.front() == '"') {
      // A string line appends to whichever field was read last.
      if (!Started()) return At(line, "a string continues no keyword");
      auto more = ParseQuoted(content, line);
      if (!more) return more.error();
      Current() += more.value();
      return Status::Ok();
    }
    // Without this check these lines would break out of the keyword loop and get the general
    // "cannot read" error.
    if (StartsWith(content, "msgid_plural") || StartsWith(content, "msgstr[")) {
      return At(line, "plural forms are not used for phone texts");
    }
    for (const auto& [keyword, field] : {std::pair{std::string_view("msgctxt"), Field::Context},
                                         std::pair{std::string_view("msgid"), Field::Id},
                                         std::pair{std::string_view("msgstr"), Field::Translation}}) {
      if (!StartsWith(content, keyword)) continue;
      const std::string_view rest = content.substr(keyword.size());
      // The keyword must be followed by a blank or quote, so "msgidx" is no msgid; break leads to
      // the "cannot read" error.
      if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t' && rest.front() != '"') break;
      // A msgctxt or msgid after a msgstr begins the next entry even without a blank line between
      // them.
      if (field != Field::Translation && field_ == Field::Translation) {
        if (Status finished = Finish(line); !finished) return finished;
      }
      // Each keyword must come later than the current field, and msgstr only right after msgid:
      // msgctxt then msgstr, or msgid twice, is refused.
      if (static_cast<int>(field) <= static_cast<int>(field_) || (field == Field::Translation && field_ != Field::Id)) {
        return At(line, std::string(keyword) + " is out of place (an entry is msgctxt, msgid, msgstr)");
      }
      auto value = ParseQuoted(rest, line);
      if (!value) return value.error();
      // The entry is dated by its first keyword's line, which Finish's messages quote.
      if (!Started()) entry_.line = line;
      field_ = field;
      Current() = std::move(value.value());
      if (field == Field::Context) entry_.hasContext = true;
      return Status::Ok();
    }
    return At(line, "cannot read \"" + std::string(content.substr(0, 40)) + "\"");
  }

  std::string& Current() {
    switch (field_) {
      case Field::Context: return entry_.context;
      case Field::Id: return entry_.id;
      default: return entry_.translation;
    }
  }

  std::vector<PoEntry> entries_;
  PoEntry entry_;
  Field field_ = Field::None;
};

void AppendQuoted(std::string& out, std::string_view text) {
  out.push_back('"');
  for (const char c : text) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default:
        // Other control bytes and DEL become three octal digits, e.g. 0x01 as "\001"; bytes from
        // 0x80 pass unchanged, so UTF-8 stays as it is.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          char octal[8];
          std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += octal;
        } else {
          out.push_back(c);
        }
    }
  }
  out += "\"\n";
}

// keyword "text", or keyword "" and one line per line break when the text
// has breaks before its end, as gettext's own tools write them.
void AppendString(std::string& out, std::string_view keyword, std::string_view text) {
  out += keyword;
  out.push_back(' ');
  const auto inner = text.find('\n');
  // A text without a break, or with one only at its end, stays on one line: msgid "Hi\n".
  if (inner == std::string_view::npos || inner + 1 == text.size()) {
    AppendQuoted(out, text);
    return;
  }
  // "A\nB" is written as msgid "" followed by the lines "A\n" and "B".
  out += "\"\"\n";
  while (!text.empty()) {
    const auto br = text.find('\n');
    const std::size_t take = br == std::string_view::npos ? text.size() : br + 1;
    AppendQuoted(out, text.substr(0, take));
    text.remove_prefix(take);
  }
}

}  // namespace

Result<std::vector<PoEntry>> ParsePo(std::string_view text) { return Parser{}.Run(text); }

std::string FormatPoEntry(const PoEntry& entry) {
  std::string out;
  // Comments get back the "# " and "#. " prefixes that Line stripped; an empty one is written
  // bare.
  for (const std::string& comment : entry.comments) out += comment.empty() ? "#\n" : "# " + comment + "\n";
  for (const std::string& note : entry.extracted) out += note.empty() ? "#.\n" : "#. " + note + "\n";
  if (entry.fuzzy) out += "#, fuzzy\n";
  if (entry.hasContext) AppendString(out, "msgctxt", entry.context);
  AppendString(out, "msgid", entry.id);
  AppendString(out, "msgstr", entry.translation);
  return out;
}

std::string PoHeader(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string header;
  // Each field ends with a newline, e.g. {"Language", "de"} gives "Language: de\n", ready for a
  // header's msgstr.
  for (const auto& [name, value] : fields) header += name + ": " + value + "\n";
  return header;
}

std::string PoHeaderField(const PoEntry& header, std::string_view name) {
  // Names match without regard to case; the first match wins, its value trimmed of blanks and CR;
  // no match gives an empty string.
  const std::string wanted = Lower(name);
  std::string_view rest = header.translation;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || Lower(line.substr(0, colon)) != wanted) continue;
    std::string_view value = TrimLeft(line.substr(colon + 1));
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.remove_suffix(1);
    return std::string(value);
  }
  return {};
}

Result<std::string> ReadPoFile(const std::string& path) {
  auto bytes = ReadOutsideFile(path, *kPoFileFormat.file);
  if (!bytes) return bytes.error();
  // The bytes are copied into the string unchanged; the UTF-8 check is left to ParsePo.
  return std::string(bytes.value().begin(), bytes.value().end());
}

}  // namespace kestrix
