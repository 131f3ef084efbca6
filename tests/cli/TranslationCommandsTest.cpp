// The translators' commands as a black box: PO export checked by gettext's
// msgfmt, the round trip through an edited PO file against the same edit
// made through dump and apply, the refusals (nothing written), the preview
// BMP read back by Pillow, and the "wide" key of dump.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CliHarness.h"
#include "core/FlashFile.h"
#include "fonts/FontSection.h"
#include "texts/TextForms.h"
#include "texts/TextPreview.h"
#include "texts/TextSection.h"
#include "texts/Translation.h"

namespace kestrix::clitest {
namespace {

using Json = nlohmann::ordered_json;

// Binary mode keeps CR bytes as they are, so line-end tests see exactly what was written.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Binary mode writes every byte unchanged, which the lone-CR test relies on.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The PO text with the msgstr of entry `context` replaced (a one-line msgstr).
std::string WithTranslation(std::string po, const std::string& context, const std::string& translation) {
  // The entry is found by its exact msgctxt line, so "text 1" cannot match "text 10", because the
  // closing quote and newline are part of the search.
  const std::size_t entry = po.find("msgctxt \"" + context + "\"\n");
  EXPECT_NE(entry, std::string::npos);
  // The first msgstr after the context belongs to that entry, and the +1 skips the newline so the
  // replaced range starts at "msgstr".
  const std::size_t msgstr = po.find("\nmsgstr ", entry) + 1;
  // The range runs to the blank line before the next entry, so any continuation lines of the old
  // msgstr go too. For the last entry it stops one byte short of the end, keeping the file's final
  // newline.
  std::size_t end = po.find("\n\n", msgstr);
  if (end == std::string::npos) end = po.size() - 1;
  // For `msgstr "Menu"` and translation "Valikko", the range becomes `msgstr "Valikko"`, and the
  // newlines around it stay.
  return po.replace(msgstr, end - msgstr, "msgstr \"" + translation + "\"");
}

class TranslationCommands : public CliTest {
 protected:
  // The dump still carries its format and version, so WriteModel can replace the languages and
  // hand the whole document to apply.
  Json Dumped(const std::string& image) const {
    const RunResult dumped = Cli({"dump", image, "--only", "languages"});
    EXPECT_EQ(dumped.status, 0) << dumped.err;
    return Json::parse(dumped.out);
  }
  Json Languages(const std::string& image) const { return Dumped(image).at("languages"); }

  // A document for apply: the dump of image with its languages replaced.
  void WriteModel(const std::string& image, const Json& languages, const std::string& name) const {
    Json model = Dumped(image);
    model["languages"] = languages;
    WriteText(dir / name, model.dump());
  }

  // msgfmt's verdict, or nothing when gettext is not installed.
  std::optional<RunResult> Msgfmt(const std::string& po) const {
    // An empty path means gettext is absent, and callers then skip the check instead of failing.
    const std::string msgfmt = FindOnPath("msgfmt");
    if (msgfmt.empty()) return std::nullopt;
    // Only the verdict matters: --check adds msgfmt's header and format checks, and the compiled
    // catalogue is thrown away.
    return Run(msgfmt, {"--check", "-o", "/dev/null", po});
  }
};

TEST_F(TranslationCommands, MsgfmtAcceptsEveryExport) {
  if (FindOnPath("msgfmt").empty()) GTEST_SKIP() << "msgfmt not found: install Debian's gettext to run this check";
  // Three demo models times five languages, each export checked on its own, with the trace naming
  // the pair that fails.
  for (const std::string model : {"3310", "6210", "7110"}) {
    Demo(model + ".fls", model);
    for (const std::string language : {"ENGL", "DEUT", "MAGY", "TURK", "CHIN"}) {
      SCOPED_TRACE(model + " " + language);
      const std::string po = model + "_" + language + ".po";
      const RunResult exported = Cli({"languages", "export-po", model + ".fls", language, po});
      ASSERT_EQ(exported.status, 0) << exported.err;
      const auto checked = Msgfmt(po);
      // The skip above guarantees msgfmt was found, so the optional is set here.
      EXPECT_EQ(checked->status, 0) << checked->err;
      // Every text with a source text has its translation already, and a
      // text without one has no entry: nothing counts as untranslated.
      if (const std::string msgattrib = FindOnPath("msgattrib"); !msgattrib.empty()) {
        // msgattrib prints only the untranslated entries, so output without any msgctxt means
        // every entry carries a translation.
        const RunResult untranslated = Run(msgattrib, {"--untranslated", po});
        EXPECT_EQ(untranslated.status, 0) << untranslated.err;
        EXPECT_EQ(untranslated.out.find("msgctxt"), std::string::npos) << untranslated.out;
      }
      // The header names the language by its ISO 639 code.
      const std::string text = ReadText(dir / po);
      // ENGL, DEUT, MAGY and TURK map to en, de, hu and tr, and the remaining language, CHIN, maps
      // to zh.
      const std::string code = language == "ENGL" ? "en" : language == "DEUT" ? "de" : language == "MAGY" ? "hu"
                               : language == "TURK" ? "tr" : "zh";
      EXPECT_NE(text.find("\"Language: " + code + "\\n\""), std::string::npos);
      // Each export must carry the comment stating the 255-character limit.
      EXPECT_NE(text.find("#. At most 255 phone characters"), std::string::npos);
      EXPECT_EQ(exported.err, "");
    }
  }
  // The display width names the model's display.
  EXPECT_NE(ReadText(dir / "7110_DEUT.po").find("the display is 96 pixels wide"), std::string::npos);
  // Both widths are checked on DEUT exports, so a width fixed for all models would fail one of
  // them.
  EXPECT_NE(ReadText(dir / "3310_DEUT.po").find("the display is 84 pixels wide"), std::string::npos);
}

// Export, put accented letters into one msgstr, import: the image equals
// the one that the same edit through dump and apply gives, byte for byte.
TEST_F(TranslationCommands, RoundTripGivesExactlyTheEditedTexts) {
  // languageIndex is the language's place in dump's languages array, and context is the PO entry's
  // "text N" name.
  struct Edit {
    std::string language;
    std::size_t languageIndex;
    std::string context;
    std::string text;
  };
  // The texts are UTF-8 and hold letters beyond ASCII, so both routes must map them to the same
  // phone characters.
  const Edit edits[] = {
      {"DEUT", 1, "text 1", "Gr\xC3\xBC\xC3\x9F" "e aus \xC3\x96sterreich \xC5\x91"},  // Grüße aus Österreich ő
      {"MAGY", 2, "text 4", "\xC3\x9Czenetek \xC3\xA9s h\xC3\xADv\xC3\xA1sok \xC5\x91 \xC5\xB1"},  // Üzenetek és hívások ő ű
      {"TURK", 3, "text 5", "Ayarlar \xC3\xA7 \xC3\xBC \xC5\x81 \xC5\x88"},  // Ayarlar ç ü Ł ň
  };
  for (const std::string model : {"3310", "6210", "7110"}) {
    const std::string image = model + ".fls";
    Demo(image, model);
    for (const Edit& edit : edits) {
      SCOPED_TRACE(model + " " + edit.language);
      ASSERT_EQ(Cli({"languages", "export-po", image, edit.language, "out.po"}).status, 0);
      const std::string po = WithTranslation(ReadText(dir / "out.po"), edit.context, edit.text);
      WriteText(dir / "edited.po", po);
      if (const auto checked = Msgfmt("edited.po")) {
        EXPECT_EQ(checked->status, 0) << checked->err;
      }
      const RunResult imported = Cli({"languages", "import-po", image, edit.language, "edited.po", "po.fls"});
      ASSERT_EQ(imported.status, 0) << imported.err;
      // Exactly one of the six texts differs from the export, so the other five count as kept.
      EXPECT_EQ(imported.out, "1 text changed, 5 kept, 0 skipped (fuzzy)\n");

      Json languages = Languages(image);
      // "text 4" minus its five-character prefix "text " leaves "4", which is the index into the
      // texts array.
      const std::size_t index = std::stoul(edit.context.substr(5));
      // The same text goes into the JSON model, so apply's image can be compared with import-po's.
      languages.at(edit.languageIndex).at("texts").at(index) = edit.text;
      WriteModel(image, languages, "edit.json");
      ASSERT_EQ(Cli({"apply", image, "edit.json", "applied.fls"}).status, 0);
      // Equal bytes show that both commands encode the text and rewrite the image in the same way.
      EXPECT_EQ(ReadBytes(dir / "po.fls"), ReadBytes(dir / "applied.fls"));
      // Dumping the imported image must give back exactly the edited languages that were applied.
      EXPECT_EQ(Languages("po.fls"), languages);
      EXPECT_EQ(Cli({"verify", "po.fls"}).status, 0);
    }
  }
}

// An unedited export imports as no change at all: the image is the one save writes.
TEST_F(TranslationCommands, AnUneditedExportChangesNothing) {
  Demo("in.fls");
  ASSERT_EQ(Cli({"save", "in.fls", "saved.fls"}).status, 0);
  for (const std::string language : {"ENGL", "DEUT", "MAGY", "TURK", "CHIN"}) {
    SCOPED_TRACE(language);
    // --source TURK takes the msgids from another language, while each msgstr still holds the
    // exported language's own text, so importing it changes nothing.
    ASSERT_EQ(Cli({"languages", "export-po", "in.fls", language, "out.po", "--source", "TURK"}).status, 0);
    const RunResult imported = Cli({"languages", "import-po", "in.fls", language, "out.po", "out.fls"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // CHIN's text 2 begins with a line break its source lacks: fuzzy, so skipped.
    EXPECT_EQ(imported.out, language == "CHIN" ? "0 texts changed, 5 kept, 1 skipped (fuzzy)\n"
                                               : "0 texts changed, 6 kept, 0 skipped (fuzzy)\n");
    // An import with no changes must write what save writes from the same input.
    EXPECT_EQ(ReadBytes(dir / "out.fls"), ReadBytes(dir / "saved.fls"));
  }
}

TEST_F(TranslationCommands, RefusalsWriteNothing) {
  Demo("in.fls");
  ASSERT_EQ(Cli({"languages", "export-po", "in.fls", "DEUT", "good.po"}).status, 0);
  const std::string good = ReadText(dir / "good.po");
  // The appended entry names "text 99", a context the image does not have.
  WriteText(dir / "unknown.po", good + "\nmsgctxt \"text 99\"\nmsgid \"\"\nmsgstr \"x\"\n");
  // U+4E2D has no form in DEUT's character set, so the text cannot be encoded.
  WriteText(dir / "noform.po", WithTranslation(good, "text 1", "\xE4\xB8\xAD"));
  // An export for MAGY, imported as DEUT without --any-language.
  ASSERT_EQ(Cli({"languages", "export-po", "in.fls", "MAGY", "magy.po"}).status, 0);
  // A msgctxt followed directly by msgstr, with no msgid between them.
  WriteText(dir / "broken.po", good + "\nmsgctxt \"text 1\"\nmsgstr \"x\"\n");
  {
    std::ofstream big(dir / "big.po", std::ios::binary);
    big << good;
  }
  // Extending to 8 MiB plus one byte pads the file with zero bytes and puts it one byte over the
  // size limit named in the expected message.
  fs::resize_file(dir / "big.po", 8 * 1024 * 1024 + 1);
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // Each case pairs the arguments with a piece of the single error text it must print, and no case
  // may create, change or remove a file.
  const Case cases[] = {
      {{"languages", "import-po", "in.fls", "DEUT", "unknown.po", "out.fls"},
       "kestrix-cli: nothing written: unknown.po, line "},
      {{"languages", "import-po", "in.fls", "DEUT", "noform.po", "out.fls"},
       "(\"text 1\"): the character \"\xE4\xB8\xAD\" (U+4E2D) has no form"},
      {{"languages", "import-po", "in.fls", "DEUT", "magy.po", "out.fls"},
       "kestrix-cli: nothing written: magy.po, line 4: the file was written for the language MAGY, not DEUT; "
       "--any-language imports it anyway"},
      {{"languages", "import-po", "in.fls", "DEUT", "broken.po", "out.fls"}, "msgstr is out of place"},
      {{"languages", "import-po", "in.fls", "DEUT", "big.po", "out.fls"},
       "big.po is too large for a PO file (8388609 bytes, at most 8388608)"},
      {{"languages", "import-po", "in.fls", "XXXX", "good.po", "out.fls"}, "the image has no language \"XXXX\""},
      {{"languages", "import-po", "in.fls", "DEUT", "good.po", "good.po"}, "refusing to write good.po: it is an input of this command"},
      {{"languages", "import-po", "in.fls", "DEUT", "good.po", "in.fls"}, "never modified"},
      {{"languages", "export-po", "in.fls", "DEUT", "in.fls"}, "never modified"},
      {{"languages", "export-po", "in.fls", "DEUT", "x.po", "--source", "NONE"}, "no language \"NONE\""},
      {{"languages", "preview", "in.fls", "DEUT", "6", "x.bmp"}, "INDEX must be a text index from 0 to 6"},
      {{"languages", "preview", "in.fls", "DEUT", "1x", "x.bmp"}, "INDEX must be a text index"},
      {{"languages", "preview", "in.fls", "DEUT", "1", "x.bmp", "--set", "Huge/Normal"},
       "no font set \"Huge/Normal\" (its sets: Small/Normal, Normal/Normal, Normal/Bold, Large/Normal)"},
  };
  const auto before = Entries();
  const auto goodBytes = ReadBytes(dir / "good.po");
  for (const Case& c : cases) {
    // The subcommand and the fifth argument are enough to tell the cases apart in a failure.
    SCOPED_TRACE(c.arguments[1] + " " + c.arguments[4]);
    const RunResult run = Cli(c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    // Comparing the directory listing catches an output left behind, even by a refused run.
    EXPECT_EQ(Entries(), before);
  }
  // good.po also served as a proposed output, so its bytes must be unchanged.
  EXPECT_EQ(ReadBytes(dir / "good.po"), goodBytes);
}

// A file saved with a lone CR at each line end is read as its lines, and
// one written for another language goes in only when asked, with a word.
TEST_F(TranslationCommands, ImportReadsEveryLineEndAndTakesAnotherLanguageOnlyWhenAsked) {
  Demo("in.fls");
  // With ENGL as the source, the msgids are English and the msgstr of "text 1" is the one to edit.
  ASSERT_EQ(Cli({"languages", "export-po", "in.fls", "DEUT", "deut.po", "--source", "ENGL"}).status, 0);
  std::string edited = WithTranslation(ReadText(dir / "deut.po"), "text 1", "Nachrichten");
  // Every LF becomes a lone CR, including the blank lines between entries, so the whole file uses
  // one line end.
  for (char& c : edited) c = c == '\n' ? '\r' : c;
  WriteText(dir / "mac.po", edited);
  const RunResult mac = Cli({"languages", "import-po", "in.fls", "DEUT", "mac.po", "mac.fls"});
  EXPECT_EQ(mac.status, 0) << mac.err;
  EXPECT_EQ(mac.out, "1 text changed, 5 kept, 0 skipped (fuzzy)\n");
  EXPECT_EQ(mac.err, "");

  // The DEUT-marked file goes into MAGY only because of --any-language, with a warning on the
  // error stream and none on standard output.
  const RunResult other = Cli({"languages", "import-po", "in.fls", "MAGY", "mac.po", "magy.fls", "--any-language"});
  EXPECT_EQ(other.status, 0) << other.err;
  EXPECT_EQ(other.ErrLines(), std::vector<std::string>{"kestrix-cli: mac.po: the file was written for the language "
                                                       "DEUT, not MAGY; imported into MAGY as --any-language asks"});
  // MAGY is at index 2 of the languages array, and its text 1 now holds the DEUT translation.
  EXPECT_EQ(Languages("magy.fls").at(2).at("texts").at(1), "Nachrichten");
}

TEST_F(TranslationCommands, DumpMarksWideLanguagesAndApplyStillTakesTheirEscapes) {
  Demo("in.fls");
  Json languages = Languages("in.fls");
  // Only CHIN carries the "wide" key, and the other languages lack it entirely instead of holding
  // false.
  for (const Json& language : languages) EXPECT_EQ(language.contains("wide"), language.at("name") == "CHIN");
  Json& chin = languages.at(4);
  EXPECT_EQ(chin.at("wide"), true);
  // Each character of a wide text is dumped as a \x00 escape followed by its ASCII letter.
  EXPECT_EQ(chin.at("texts").at(1), "\\x00M\\x00e\\x00n\\x00u");  // the form the contract fixes
  // Keys stay in their order, "wide" beside the texts.
  std::vector<std::string> keys;
  for (const auto& item : chin.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"name", "id", "flags", "wide", "texts"}));
  // The new text is written in the same escaped form, and apply must still accept it.
  chin.at("texts").at(1) = "\\x00O\\x00K";
  WriteModel("in.fls", languages, "edit.json");
  ASSERT_EQ(Cli({"apply", "in.fls", "edit.json", "out.fls"}).status, 0);
  ASSERT_EQ(Cli({"languages", "export-po", "out.fls", "CHIN", "chin.po"}).status, 0);
  // The PO export shows the wide text decoded to plain "OK", with the English "Messages" as its
  // msgid.
  EXPECT_NE(ReadText(dir / "chin.po").find("msgctxt \"text 1\"\nmsgid \"Messages\"\nmsgstr \"OK\"\n"), std::string::npos);
}

// The preview BMP as Pillow reads it: the picture the core draws for the
// text, pixel for pixel; the missing characters and overflowing lines said.
TEST_F(TranslationCommands, PreviewWritesThePhonesPictureAsA1BitBmp) {
  // Without PIL the check is skipped instead of failed, and the interpreter's output is discarded.
  if (std::system("/usr/bin/python3 -c 'import PIL' >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "/usr/bin/python3 cannot import PIL: install Debian's python3-pil to run this check";
  }
  // The script prints the mode and size, then one row per line with '#' for a pixel whose grey
  // value is below 128 and '.' otherwise.
  WriteText(dir / "show.py",
            "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\nprint(im.mode, im.size[0], im.size[1])\n"
            "im = im.convert('L')\nfor y in range(im.size[1]):\n"
            "    print(''.join('#' if im.getpixel((x, y)) < 128 else '.' for x in range(im.size[0])))\n");
  struct Case {
    std::string model;
    std::string language;
    std::size_t text;
    std::string set;
    std::string said;
  };
  // Each case pairs a model, a language, a text index and an optional font set with what preview
  // must print. In the last case the Large/Normal set lacks these lowercase letters.
  const Case cases[] = {
      {"3310", "DEUT", 5, "", "Font set: Normal/Normal; display 84 x 48; 2 lines\n"
                              "Missing from the font: \xC3\xBC (U+00FC), \xC3\x81 (U+00C1), \xC3\x89 (U+00C9)\n"},
      {"7110", "CHIN", 4, "Small/Normal", "Font set: Small/Normal; display 96 x 65; 1 line\n"
                                          "Missing from the font: \xE4\xB8\xAD (U+4E2D), \xE6\x96\x87 (U+6587)\n"},
      {"3310", "ENGL", 2, "Large/Normal", "Font set: Large/Normal; display 84 x 48; 2 lines\n"
                                          "Missing from the font: a (U+0061), l (U+006C), r (U+0072), e (U+0065), "
                                          "g (U+0067), i (U+0069), s (U+0073), t (U+0074)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model + " " + c.language);
    // Each case overwrites p.fls with the demo of its own model.
    Demo("p.fls", c.model);
    std::vector<std::string> arguments{"languages", "preview", "p.fls", c.language, std::to_string(c.text), "p.bmp"};
    if (!c.set.empty()) arguments.insert(arguments.end(), {"--set", c.set});
    const RunResult drawn = Cli(arguments);
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(drawn.out, c.said);

    // The same picture from the core.
    auto image = OpenFlashImage((dir / "p.fls").string());
    ASSERT_TRUE(image);
    const auto languages = ParseTexts(image.value());
    ASSERT_TRUE(languages);
    const auto fonts = ParseFonts(image.value());
    ASSERT_TRUE(fonts);
    // With no --set, the core picks the default set, as the CLI must do for its output to match.
    const auto set = c.set.empty() ? DefaultPreviewSet(fonts.value()) : FindFontSet(fonts.value(), c.set);
    ASSERT_TRUE(set);
    // Only ENGL, DEUT and CHIN are used by the cases, at array positions 0, 1 and 4.
    const LanguageBlock& language = languages.value().languages[c.language == "ENGL" ? 0 : c.language == "DEUT" ? 1 : 4];
    const TextPreview expected = DrawTextPreview(fonts.value().sets[*set],
                                                 PhoneCharacterCodes(language, language.texts[c.text]),
                                                 DisplaySizeOf(image.value()));
    // The expected text repeats the script's format, with the size line followed by one row per
    // pixel line.
    std::string pixels = std::to_string(expected.width) + " " + std::to_string(expected.height) + "\n";
    for (std::int32_t y = 0; y < expected.height; ++y) {
      for (std::int32_t x = 0; x < expected.width; ++x) pixels += expected.Dark(x, y) ? '#' : '.';
      pixels += '\n';
    }
    const RunResult shown = Run("/usr/bin/python3", {"show.py", "p.bmp"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    // Pillow opens a 1-bit BMP as a palette image, hence the mode "P" before the size.
    EXPECT_EQ(shown.out, "P " + pixels);  // Pillow reads a palette picture
    // The picture must hold some dark pixels, so two blank pictures cannot pass as equal.
    EXPECT_NE(pixels.find('#'), std::string::npos);
  }
}

}  // namespace
}  // namespace kestrix::clitest
