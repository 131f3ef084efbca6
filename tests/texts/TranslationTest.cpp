// PO files for translators: the reader's grammar and refusals, the export
// read back by that reader, and the import's all-or-nothing rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/TempDir.h"
#include "texts/PoFile.h"
#include "texts/SectionFixtures.h"
#include "texts/TextForms.h"
#include "texts/Translation.h"

namespace kestrix {
namespace {

const std::string kHeader = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";

TEST(PoReader, ReadsWhatTheEditorsWrite) {
  // Starts with a UTF-8 byte order mark and CR LF line ends, then switches to LF; the header's
  // msgstr goes on in a continuation line.
  const std::string text =
      "\xEF\xBB\xBF# header comment\r\n"
      "msgid \"\"\r\n"
      "msgstr \"\"\r\n"
      "\"Content-Type: text/plain; charset=utf-8\\n\"\r\n"
      "\r\n"
      "# At most 255\n"
      "#. extracted\n"
      "#: reference\n"
      "#, c-format, fuzzy\n"
      "#| msgid \"old\"\n"
      "msgctxt \"text 1\"\n"
      "msgid \"\"\n"
      "\"two\\n\"\n"
      "\"lines\"\n"
      "msgstr \"tab\\t quote\\\" backslash\\\\ octal\\101 hex\\x42\"\n"
      "\n"
      "#~ msgctxt \"text 9\"\n"
      "#~ msgid \"gone\"\n"
      "#~ msgstr \"weg\"\n"
      "msgid \"no context\"\n"
      "msgstr \"\xC3\xBC\"";  // no line end at the end of the file
  const auto entries = ParsePo(text);
  ASSERT_TRUE(entries) << entries.message();
  // Only the header, the text 1 entry and the last entry are returned: the #~ lines form an
  // obsolete entry and give nothing.
  ASSERT_EQ(entries.value().size(), 3u);
  const PoEntry& header = entries.value()[0];
  EXPECT_FALSE(header.hasContext);
  EXPECT_EQ(header.id, "");
  EXPECT_EQ(header.line, 2);
  const PoEntry& first = entries.value()[1];
  // Fuzzy is found among other flags on the #, line; only the plain # comment reaches comments,
  // without its marker.
  EXPECT_TRUE(first.fuzzy);
  EXPECT_EQ(first.comments, (std::vector<std::string>{"At most 255"}));
  EXPECT_EQ(first.context, "text 1");
  // Continuation strings are joined, and octal and hex escapes decode to single characters, as the
  // expected text shows.
  EXPECT_EQ(first.id, "two\nlines");
  EXPECT_EQ(first.translation, "tab\t quote\" backslash\\ octalA hexB");
  EXPECT_EQ(first.line, 11);
  EXPECT_FALSE(entries.value()[2].hasContext);
  // The last entry is read although the file ends without a line end.
  EXPECT_EQ(entries.value()[2].translation, "\xC3\xBC");
}

TEST(PoReader, MalformedFilesAreRefusedWithTheirLine) {
  struct Case {
    const char* what;
    std::string text;
    std::string error;
  };
  // Errors give the line where the reader stopped; for a missing msgstr that is the blank line, or
  // one past the last line, and the entry's own line is quoted.
  const Case cases[] = {
      {"no msgstr at a blank line", "msgid \"a\"\n\nmsgstr \"b\"\n", "line 2: the entry of line 1 has no msgstr"},
      {"no msgstr at the end", "msgctxt \"text 0\"\nmsgid \"a\"\n", "line 3: the entry of line 1 has no msgstr"},
      {"msgstr before msgid", "msgstr \"b\"\n", "line 1: msgstr is out of place"},
      {"two msgids", "msgid \"a\"\nmsgid \"b\"\nmsgstr \"\"\n", "line 2: msgid is out of place"},
      {"context after msgid", "msgid \"a\"\nmsgctxt \"c\"\nmsgstr \"\"\n", "line 2: msgctxt is out of place"},
      {"plural", "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n", "line 2: plural forms"},
      {"unterminated string", "msgid \"a\nmsgstr \"b\"\n", "line 1: the string has no closing quote"},
      {"text after the string", "msgid \"a\" x\nmsgstr \"b\"\n", "line 1: text after the closing quote"},
      {"unknown escape", "msgid \"\\q\"\nmsgstr \"\"\n", "line 1: unknown escape \\q"},
      {"stray continuation", "\"a\"\n", "line 1: a string continues no keyword"},
      {"unknown keyword", "msgfoo \"a\"\n", "line 1: cannot read"},
      {"keyword glued to a word", "msgidx \"a\"\n", "line 1: cannot read"},
      {"not UTF-8", "msgid \"\xFF\"\nmsgstr \"\"\n", "not UTF-8 text"},
      {"not UTF-8 by an escape", "msgid \"\"\nmsgstr \"\"\n\nmsgid \"a\"\nmsgstr \"\\xC3\"\n",
       "line 4: a string of the entry is not UTF-8"},
      {"other charset", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-2\\n\"\n",
       "line 1: the header names the character set \"ISO-8859-2\"; only UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto entries = ParsePo(c.text);
    ASSERT_FALSE(entries);
    // Only a substring of the message is checked, so the line prefix and the cause must both
    // appear in it.
    EXPECT_NE(entries.message().find(c.error), std::string::npos) << entries.message();
  }
}

// A file saved with classic Mac line ends (a lone CR) reads as the same
// entries, at the same lines, as with LF or CR LF; it used to be one comment.
TEST(PoReader, EveryLineEndReadsTheSame) {
  // Fifteen lines: the header, a text 0 entry with a continued msgstr, and a fuzzy text 1 entry.
  const std::string lines[] = {
      "# comment", "msgid \"\"", "msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"", "",
      "#. note",   "msgctxt \"text 0\"", "msgid \"a\"", "msgstr \"\"", "\"two\\n\"", "\"lines\"", "",
      "#, fuzzy",  "msgctxt \"text 1\"", "msgid \"b\"", "msgstr \"c\""};
  // The line end is appended after every line, the last one included.
  for (const std::string end : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(end == "\r" ? "CR" : end == "\n" ? "LF" : "CR LF");
    std::string text;
    for (const std::string& line : lines) text += line + end;
    const auto entries = ParsePo(text);
    ASSERT_TRUE(entries) << entries.message();
    ASSERT_EQ(entries.value().size(), 3u);
    EXPECT_EQ(entries.value()[1].translation, "two\nlines");
    EXPECT_EQ(entries.value()[1].extracted, std::vector<std::string>{"note"});
    EXPECT_EQ(entries.value()[2].line, 13);
    EXPECT_TRUE(entries.value()[2].fuzzy);
  }
}

TEST(PoReader, ATooLargeFileIsRefusedBeforeItIsRead) {
  testing::TempDir dir;
  const std::string path = dir.File("big.po");
  { std::ofstream(path) << "msgid"; }
  // resize_file pads the five written bytes with zeros to one byte over the limit, so the size
  // alone causes the refusal.
  std::filesystem::resize_file(path, static_cast<std::uintmax_t>(kMaxPoFileBytes) + 1);
  const auto read = ReadPoFile(path);
  ASSERT_FALSE(read);
  // The message gives both sizes, the file's and the limit kMaxPoFileBytes.
  EXPECT_EQ(read.message(), path + " is too large for a PO file (8388609 bytes, at most 8388608)");
  std::filesystem::resize_file(path, static_cast<std::uintmax_t>(kMaxPoFileBytes));
  // A file of exactly the limit is allowed.
  EXPECT_TRUE(ReadPoFile(path));
}

class Translation : public ::testing::Test {
 protected:
  // Every test starts from a freshly parsed demo image; a failed parse in SetUp stops the test
  // before its body runs.
  void SetUp() override {
    image = testing::DemoImageOf();
    ASSERT_TRUE(testing::ParseInto(image, table));
  }
  FlashImage image;
  LanguageTable table;
};

// The export reads back, entry by entry, as the texts' Unicode form: the
// writer's quoting and the reader agree.
TEST_F(Translation, TheExportReadsBackAsTheTexts) {
  for (std::size_t language = 0; language < table.languages.size(); ++language) {
    const LanguageBlock& target = table.languages[language];
    SCOPED_TRACE(target.name);
    const auto entries = ParsePo(ExportTranslation(image, table, language, 0));
    ASSERT_TRUE(entries) << entries.message();
    EXPECT_NE(entries.value()[0].translation.find("Content-Type: text/plain; charset=UTF-8\n"), std::string::npos);
    // The header carries the image's product code, NHM-5 for the demo.
    EXPECT_NE(entries.value()[0].translation.find("X-Kestrix-Product-Code: NHM-5\n"), std::string::npos);
    // Texts whose source is empty (text 3 of the demo) have no entry.
    std::size_t next = 1;
    for (std::size_t k = 0; k < target.texts.size(); ++k) {
      if (table.languages[0].texts[k].empty()) continue;
      ASSERT_LT(next, entries.value().size());
      const PoEntry& entry = entries.value()[next++];
      EXPECT_EQ(entry.context, "text " + std::to_string(k));
      std::string expected = UnicodeText(target, target.texts[k]);
      // Each CR LF of a text becomes a lone LF in the export: the loop erases the CR.
      for (auto at = expected.find("\r\n"); at != std::string::npos; at = expected.find("\r\n")) expected.erase(at, 1);
      EXPECT_EQ(entry.translation, expected);
      EXPECT_TRUE(entry.comments.empty());
      // Every entry's first extracted comment gives the length limit and the display width.
      EXPECT_EQ(entry.extracted.front(), "At most 255 phone characters; the display is 84 pixels wide.");
    }
    // No entries remain beyond those of the texts.
    EXPECT_EQ(next, entries.value().size());
  }
  // The wide language's text 2 starts with a line break, its source does not.
  const auto wide = ParsePo(ExportTranslation(image, table, 4, 0));
  EXPECT_TRUE(wide.value()[3].fuzzy);
  EXPECT_FALSE(wide.value()[2].fuzzy);
}

// The header says which language the file holds: Language the ISO 639
// code from the one table (empty, with a note, for a name it lacks),
// X-Kestrix-Language the name; its notes are extracted comments.
TEST_F(Translation, TheHeaderNamesTheLanguageByItsIsoCode) {
  const struct {
    std::size_t language;
    std::string name;  // given to the language before the export
    std::string code;
  } cases[] = {{0, "ENGL", "en"}, {1, "DEUT", "de"}, {2, "MAGY", "hu"}, {3, "TURK", "tr"},
               {4, "CHIN", "zh"}, {1, "suom", "fi"}, {1, "XQZW", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LanguageTable renamed = table;
    renamed.languages[c.language].name = c.name;
    const auto entries = ParsePo(ExportTranslation(image, renamed, c.language, 0));
    ASSERT_TRUE(entries) << entries.message();
    const PoEntry& header = entries.value()[0];
    EXPECT_EQ(PoHeaderField(header, "Language"), c.code);
    EXPECT_EQ(PoHeaderField(header, "X-Kestrix-Language"), c.name);
    EXPECT_TRUE(header.comments.empty());
    // The third extracted header line explains the \xHH escape.
    EXPECT_NE(header.extracted.at(2).find("\\xHH is one byte"), std::string::npos);
    const std::string note = UnknownLanguageCodeNote(renamed.languages[c.language]);
    // The note about a missing code is empty exactly when a code was found, and only a missing
    // code puts such a line into the header.
    EXPECT_EQ(note.empty(), !c.code.empty());
    const bool noted = std::any_of(header.extracted.begin(), header.extracted.end(),
                                   [](const std::string& line) { return line.find("no ISO 639 code") != std::string::npos; });
    EXPECT_EQ(noted, c.code.empty());
  }
}

// A file written for one language is not imported into another by a slip:
// its header is held against the target (DEUT here) unless the caller
// takes any language, and a file from another product code is taken with
// a warning.
TEST_F(Translation, AFileForAnotherLanguageIsRefusedUnlessAnyLanguageIsAsked) {
  const struct {
    const char* what;
    std::string fields;  // header fields
    bool anyLanguage;
    bool taken;
    std::string says;  // the refusal, or the one warning ("" none)
  } cases[] = {
      {"written for it", "X-Kestrix-Language: DEUT\\n", false, true, ""},
      {"its ISO code", "Language: de\\n", false, true, ""},
      {"its code with a region", "Language: de_AT\\n", false, true, ""},
      {"its name, as older exports wrote it", "Language: DEUT\\n", false, true, ""},
      {"no language at all", "", false, true, ""},
      {"our field holds over Language", "Language: hu\\nX-Kestrix-Language: DEUT\\n", false, true, ""},
      {"another language", "Language: hu\\nX-Kestrix-Language: MAGY\\n", false, false,
       "line 1: the file was written for the language MAGY, not DEUT; --any-language imports it anyway"},
      {"another ISO code", "Language: hu\\n", false, false,
       "line 1: the file was written for the language hu, not DEUT; --any-language imports it anyway"},
      {"another language, taken as asked", "X-Kestrix-Language: MAGY\\n", true, true,
       "the file was written for the language MAGY, not DEUT; imported into DEUT as --any-language asks"},
      {"another phone's texts", "X-Kestrix-Language: DEUT\\nX-Kestrix-Product-Code: NHM-2\\n", false, true,
       "the file was written from an image with the product code NHM-2, this one has NHM-5: its text numbers may "
       "name other texts"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LanguageTable copy = table;
    // The header gets only the case's fields; one entry then sets text 1 of language 1 to neu.
    const std::string po = "msgid \"\"\nmsgstr \"" + c.fields + "\"\n\nmsgctxt \"text 1\"\nmsgid \"x\"\nmsgstr \"neu\"\n";
    TranslationImportOptions options;
    options.anyLanguage = c.anyLanguage;
    // This product code is compared with the file's X-Kestrix-Product-Code.
    options.productCode = "NHM-5";
    const auto counts = ImportTranslation(copy, 1, po, options);
    ASSERT_EQ(counts.ok(), c.taken) << (counts ? "taken" : counts.message());
    if (!counts) {
      EXPECT_EQ(counts.message(), c.says);
      // A refusal leaves the target language's texts as they were.
      EXPECT_EQ(copy.languages[1].texts, table.languages[1].texts);
      continue;
    }
    EXPECT_EQ(copy.languages[1].texts[1], "neu");
    // An accepted file carries at most the one warning the case names.
    EXPECT_EQ(counts.value().warnings, c.says.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.says});
  }
}

TEST_F(Translation, ImportChangesTranslatedTextsAndCountsTheRest) {
  // Six texts: 0 and 4 change, 2 is skipped as fuzzy, 1 has an empty translation, 5 equals its
  // current text and 3 is not in the file, so 2 changed + 1 skipped + 3 kept = 6.
  const std::string po = kHeader +
                         "msgctxt \"text 0\"\nmsgid \"x\"\nmsgstr \"Men\xC3\xBC neu\"\n\n"    // changed
                         "msgctxt \"text 1\"\nmsgid \"x\"\nmsgstr \"\"\n\n"                   // kept: empty
                         "#, fuzzy\nmsgctxt \"text 2\"\nmsgid \"x\"\nmsgstr \"Gro\xC3\x9F\"\n\n"  // skipped
                         "msgctxt \"text 5\"\nmsgid \"x\"\nmsgstr \"Einstellungen f\xC3\xBCr \xC3\x81\xC3\x89\"\n\n"  // same
                         "msgctxt \"text 4\"\nmsgid \"x\"\nmsgstr \"zwei\\nZeilen\"\n";       // changed
  const std::vector<std::string> before = table.languages[1].texts;
  const auto counts = ImportTranslation(table, 1, po);
  ASSERT_TRUE(counts) << counts.message();
  EXPECT_EQ(counts.value().changed, 2);
  EXPECT_EQ(counts.value().skipped, 1);
  EXPECT_EQ(counts.value().kept, 3);
  EXPECT_EQ(DescribeCounts(counts.value()), "2 texts changed, 3 kept, 1 skipped (fuzzy)");
  std::vector<std::string> expected = before;
  // The UTF-8 translation is stored in the language's own byte form, and \n becomes CR LF.
  expected[0] = "Men\xFC neu";
  expected[4] = "zwei\r\nZeilen";
  EXPECT_EQ(table.languages[1].texts, expected);
}

TEST_F(Translation, RefusalsNameTheEntryAndChangeNothing) {
  const std::string longText(256, 'a');
  // Each case gives the target language index, the entries placed after the good one, and a
  // substring the refusal must contain; messages name the language id, so index 1 is reported as
  // language 2.
  struct Case {
    const char* what;
    std::size_t language;
    std::string po;
    std::string error;
  };
  // Lines are counted with the header and the good entry put before each case (7 lines).
  const Case cases[] = {
      {"unknown context", 1, "msgctxt \"text 6\"\nmsgid \"\"\nmsgstr \"a\"\n",
       "line 8 (\"text 6\"): unknown context; the language has the texts \"text 0\" to \"text 5\""},
      {"context not a text", 1, "msgctxt \"Text 1\"\nmsgid \"\"\nmsgstr \"a\"\n", "line 8 (\"Text 1\"): unknown context"},
      {"leading zero", 1, "msgctxt \"text 01\"\nmsgid \"\"\nmsgstr \"a\"\n", "unknown context"},
      {"no context", 1, "msgid \"Menu\"\nmsgstr \"a\"\n", "line 8: the entry has no msgctxt"},
      {"duplicate context, even fuzzy", 1,
       "msgctxt \"text 0\"\nmsgid \"\"\nmsgstr \"a\"\n\n#, fuzzy\nmsgctxt \"text 0\"\nmsgid \"\"\nmsgstr \"b\"\n",
       "line 13 (\"text 0\"): the same context as the entry of line 8"},
      {"no form in the table", 1, "msgctxt \"text 0\"\nmsgid \"\"\nmsgstr \"\xC5\x81\"\n",
       "line 8 (\"text 0\"): the character \"\xC5\x81\" (U+0141) has no form in the character table of language 2"},
      {"no Windows-1250 form", 3, "msgctxt \"text 3\"\nmsgid \"\"\nmsgstr \"\xE4\xB8\xAD\"\n", "(U+4E2D) has no form"},
      {"too long", 1, "msgctxt \"text 2\"\nmsgid \"\"\nmsgstr \"" + longText + "\"\n",
       "line 8 (\"text 2\"): the text is 256 phone characters long; a text holds at most 255"},
      {"too long counted in phone bytes", 2,
       "msgctxt \"text 2\"\nmsgid \"\"\nmsgstr \"" + std::string(128, 'a') + [] {
         // 128 ASCII bytes and 64 two-byte characters make 128 + 64 × 2 = 256 phone bytes, one
         // over the limit, though only 192 characters were written.
         std::string s;
         for (int i = 0; i < 64; ++i) s += "\xC3\xA1";  // á: two phone bytes with ID 12
         return s;
       }() + "\"\n",
       "256 phone characters"},
      {"too long wide", 4, "msgctxt \"text 0\"\nmsgid \"\"\nmsgstr \"" + longText + "\"\n", "256 phone characters"},
      {"malformed", 1, "msgctxt \"text 0\"\nmsgstr \"a\"\n", "line 9: msgstr is out of place"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = table.languages;
    // A good entry first: a refusal later must undo nothing, as nothing was applied.
    const std::string po = kHeader + "msgctxt \"text 1\"\nmsgid \"\"\nmsgstr \"changed\"\n\n" + c.po;
    const auto counts = ImportTranslation(table, c.language, po);
    ASSERT_FALSE(counts);
    EXPECT_NE(counts.message().find(c.error), std::string::npos) << counts.message();
    // Even the good text 1 entry is not applied: every language's texts match the copy taken
    // before.
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(table.languages[i].texts, before[i].texts);
  }
  // 255 phone characters are still taken.
  EXPECT_TRUE(ImportTranslation(table, 1, "msgctxt \"text 2\"\nmsgid \"\"\nmsgstr \"" + longText.substr(1) + "\"\n"));
}

}  // namespace
}  // namespace kestrix
