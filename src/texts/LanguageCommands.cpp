// The Languages dialog's file buttons over an image: one language (by its
// name), the language pack, and "Save All".

#include "texts/LanguageCommands.h"

#include <charconv>
#include <filesystem>

#include "bitmaps/Bmp1.h"
#include "cli/ImageSave.h"
#include "cli/OpenImage.h"
#include "core/FlashFile.h"
#include "core/HexText.h"
#include "core/Windows1250.h"
#include "fonts/FontSection.h"
#include "texts/LanguageFiles.h"
#include "texts/TextForms.h"
#include "texts/TextPreview.h"
#include "texts/TextSection.h"
#include "texts/Translation.h"

namespace kestrix::cli {
namespace {

// The image with its languages parsed, as the dialog holds them.
Result<Document> OpenWithLanguages(const std::string& path) {
  // The two texts are the failure messages for an image with no PPM and for a language chain that
  // cannot be followed. A success holds a document with a LanguageTable, which LanguagesOf relies
  // on.
  return OpenWithTable(path, "languages", "has no PPM, so it has no languages",
                       "the chain of languages in the text section is damaged");
}

// The language table of a document OpenWithLanguages gave.
LanguageTable& LanguagesOf(Document& document) { return *document.Find<LanguageTable>(); }

// The image's font sets, or nothing when it has none to draw with.
std::optional<FontModel> FontSetsOf(const FlashImage& image) {
  // A failed parse and an image without sets both give nullopt, so the caller shows one message
  // for both.
  auto fonts = ParseFonts(image);
  if (!fonts || fonts.value().sets.empty()) return std::nullopt;
  return std::move(fonts.value());
}

std::string ShownName(const std::string& name) {
  // The raw name bytes are read as fixed-length text and decoded from Windows-1250 to UTF-8, the
  // form the command line gives.
  return DecodeWindows1250(ReadFixedText(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
}

// NAME as given on the command line (UTF-8), matched against the names as
// shown (zero bytes left out).
Result<std::size_t> LanguageIndex(const LanguageTable& table, const std::string& name) {
  // Collects every shown name only for the error message.
  std::string known;
  for (std::size_t i = 0; i < table.languages.size(); ++i) {
    const std::string shown = ShownName(table.languages[i].name);
    // Exact, case-sensitive comparison; when two languages show the same name, the first one wins.
    if (shown == name) return i;
    known += (known.empty() ? "" : ", ") + shown;
  }
  // An image with no languages lists "none".
  return Error{ErrorCode::OutOfRange, "the image has no language \"" + name + "\" (its languages: " +
                                          (known.empty() ? "none" : known) + ")"};
}

// Refuses OUT when it is the same file as IN (a file a command writes is
// never one it reads).
std::optional<Outcome> RefuseWritingOverInput(const std::string& in, const std::string& out) {
  std::error_code error;
  // With the error_code overload, equivalent does not throw: a path that does not exist yet (the
  // usual OUT) gives false, and that error is ignored, so the write goes ahead.
  if (std::filesystem::equivalent(in, out, error)) {
    return Outcome::Failure("refusing to write " + out + ": it is the input " + in);
  }
  return std::nullopt;
}

std::string Plural(int count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// Each step stops at its first failure, so no file is written unless the image opens and NAME is
// found.
Outcome RunLanguagesExport(const Arguments& arguments, Console& /*console*/) {
  const std::string& out = arguments.Value("OUT.kxl");
  auto opened = OpenWithLanguages(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  LanguageTable& table = LanguagesOf(opened.value());
  const auto index = LanguageIndex(table, arguments.Value("NAME"));
  if (!index) return Outcome::Failure(index.message());
  if (Status saved = SaveLanguageFile(opened.value().image, table, index.value(), out); !saved) {
    return Outcome::Failure(saved.message());
  }
  return Outcome::Success();
}

// The image changed by LoadLanguageFile is written to OUT the way the editor saves. Any failure
// before that leaves no output.
Outcome RunLanguagesImport(const Arguments& arguments, Console& console) {
  auto opened = OpenWithLanguages(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  FlashImage& image = opened.value().image;
  LanguageTable& table = LanguagesOf(opened.value());
  const auto index = LanguageIndex(table, arguments.Value("NAME"));
  if (!index) return Outcome::Failure(index.message());
  if (Status loaded = LoadLanguageFile(image, table, index.value(), arguments.Value("IN.kxl")); !loaded) {
    return Outcome::Failure(loaded.message());
  }
  return SaveImageLikeTheEditor(image, arguments.Value("OUT"), console);
}

// The pack holds the image's whole language table, so no NAME is looked up.
Outcome RunLanguagesExportPack(const Arguments& arguments, Console& /*console*/) {
  const std::string& out = arguments.Value("OUT.kxl");
  auto opened = OpenWithLanguages(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  if (Status saved = SaveLanguagePack(opened.value().image, LanguagesOf(opened.value()), out); !saved) {
    return Outcome::Failure(saved.message());
  }
  return Outcome::Success();
}

Outcome RunLanguagesImportPack(const Arguments& arguments, Console& console) {
  auto opened = OpenWithLanguages(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  FlashImage& image = opened.value().image;
  if (Status loaded = LoadLanguagePack(image, LanguagesOf(opened.value()), arguments.Value("IN.kxl")); !loaded) {
    return Outcome::Failure(loaded.message());
  }
  return SaveImageLikeTheEditor(image, arguments.Value("OUT"), console);
}

// Every path Save All will write is worked out and checked against the inputs before any file is
// written. SaveAllLanguages is handed the same absolute base.
Outcome RunLanguagesExportAll(const Arguments& arguments, Console& console) {
  const std::string& imagePath = arguments.Value("IMAGE");
  auto opened = OpenWithLanguages(imagePath);
  if (!opened) return Outcome::Failure(opened.message());
  LanguageTable& table = LanguagesOf(opened.value());
  // The dialog's rule on an absolute path.
  const std::string chosen = std::filesystem::absolute(arguments.Value("BASE")).string();
  std::vector<std::string> paths;
  for (const LanguageBlock& language : table.languages) paths.push_back(LanguageFileName(ChosenPathBase(chosen), language.name));
  if (auto refused = RefuseWritingInputs(paths)) return *refused;
  auto written = SaveAllLanguages(opened.value().image, table, chosen);
  if (!written) return Outcome::Failure(written.message());
  // Prints each path written, one per line.
  for (const std::string& path : written.value()) console.out << path << '\n';
  return Outcome::Success();
}

// Without --source the PO file is written with language 0 as its source.
Outcome RunLanguagesExportPo(const Arguments& arguments, Console& console) {
  const std::string& out = arguments.Value("OUT.po");
  auto opened = OpenWithLanguages(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  const LanguageTable& table = LanguagesOf(opened.value());
  const auto index = LanguageIndex(table, arguments.Value("LANG"));
  if (!index) return Outcome::Failure(index.message());
  std::size_t source = 0;
  if (const std::string& name = arguments.Value("--source"); !name.empty()) {
    const auto found = LanguageIndex(table, name);
    if (!found) return Outcome::Failure(found.message());
    source = found.value();
  }
  if (Status written = WriteTranslationFile(opened.value().image, table, index.value(), source, out); !written) {
    return Outcome::Failure(written.message());
  }
  // The note about a missing language code goes to stderr after the file is written and does not
  // change the command's success.
  if (const std::string note = UnknownLanguageCodeNote(table.languages[index.value()]); !note.empty()) {
    console.err << "kestrix-cli: " << note << '\n';
  }
  return Outcome::Success();
}

Outcome RunLanguagesImportPo(const Arguments& arguments, Console& console) {
  const std::string& in = arguments.Value("IN.po");
  const std::string& out = arguments.Value("OUT");
  // Checked before the image is opened, so a PO file given also as OUT is refused without other
  // work.
  if (auto refused = RefuseWritingOverInput(in, out)) return *refused;
  auto opened = OpenWithLanguages(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  FlashImage& image = opened.value().image;
  LanguageTable& table = LanguagesOf(opened.value());
  const auto index = LanguageIndex(table, arguments.Value("LANG"));
  if (!index) return Outcome::Failure(index.message());
  TranslationImportOptions options;
  options.anyLanguage = arguments.Flag("--any-language");
  options.productCode = image.ProductCode();
  // The product code lets ReadTranslationFile check the file against this image, and
  // --any-language sets anyLanguage in the options.
  const auto counts = ReadTranslationFile(table, index.value(), in, options);
  if (!counts) return Outcome::Failure("nothing written: " + counts.message());
  // The table is rebuilt into the image only after the whole PO file has been read, so a failure
  // at either step writes nothing.
  if (Status rebuilt = RebuildTexts(image, table); !rebuilt) {
    return Outcome::Failure("nothing written: " + rebuilt.message());
  }
  if (Outcome saved = SaveImageLikeTheEditor(image, out, console); !saved.ok()) return saved;
  // Warnings are printed only once the save has succeeded, followed by the counts on stdout.
  for (const std::string& warning : counts.value().warnings) console.err << "kestrix-cli: " << in << ": " << warning << '\n';
  console.out << DescribeCounts(counts.value()) << '\n';
  return Outcome::Success();
}

Outcome RunLanguagesPreview(const Arguments& arguments, Console& console) {
  const std::string& out = arguments.Value("OUT.bmp");
  auto opened = OpenWithLanguages(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  FlashImage& image = opened.value().image;
  const LanguageTable& table = LanguagesOf(opened.value());
  const auto index = LanguageIndex(table, arguments.Value("LANG"));
  if (!index) return Outcome::Failure(index.message());
  const LanguageBlock& language = table.languages[index.value()];
  const std::string& textArgument = arguments.Value("INDEX");
  std::size_t text = 0;
  // from_chars accepts neither whitespace nor a sign, and the end check rejects trailing
  // characters. With 6 texts, "5" passes, while "6", "-1", " 3" and "3x" fail.
  const auto [end, error] = std::from_chars(textArgument.data(), textArgument.data() + textArgument.size(), text);
  if (error != std::errc() || end != textArgument.data() + textArgument.size() || text >= language.texts.size()) {
    return Outcome::Failure("INDEX must be a text index from 0 to " + std::to_string(language.texts.size()) +
                            " (exclusive), not \"" + textArgument + "\"");
  }
  // The font sets are checked only once the language and INDEX are known to be good.
  const std::optional<FontModel> fonts = FontSetsOf(image);
  if (!fonts) return Outcome::Failure(arguments.Value("IMAGE") + " has no font sets to draw with");
  std::optional<std::size_t> set;
  // A title that no set has fails with the titles of every set listed; without --set,
  // DefaultPreviewSet picks the set.
  if (const std::string& title = arguments.Value("--set"); !title.empty()) {
    set = FindFontSet(*fonts, title);
    if (!set) {
      std::string known;
      for (const FontSet& s : fonts->sets) known += (known.empty() ? "" : ", ") + s.Title();
      return Outcome::Failure("the image has no font set \"" + title + "\" (its sets: " + known + ")");
    }
  } else {
    set = DefaultPreviewSet(*fonts);
  }
  // The display text is turned into this language's phone character codes and drawn with the
  // chosen set at the image's display size, then written as a one-bit BMP.
  const auto codes = PhoneCharacterCodes(language, language.texts[text]);
  const TextPreview preview = DrawTextPreview(fonts->sets[*set], codes, DisplaySizeOf(image));
  if (Status written = WriteBmp1(out, PreviewBmpRows(preview), preview.width, preview.height); !written) {
    return Outcome::Failure(written.message());
  }
  // Prints a summary line such as "Font set: T; display W x H; 3 lines, 1 past the display".
  // Plural gives "1 line" but "0 lines" and "3 lines".
  console.out << "Font set: " << fonts->sets[*set].Title() << "; display " << preview.display.width << " x "
              << preview.display.height << "; " << Plural(static_cast<int>(preview.lines.size()), "line", "lines");
  if (const int past = preview.LinesPastDisplay(); past > 0) console.out << ", " << past << " past the display";
  console.out << '\n';
  // Characters the font set cannot draw are listed on a line of their own, and only when there are
  // any.
  if (!preview.missing.empty()) console.out << "Missing from the font: " << MissingCharacterList(preview.missing) << '\n';
  return Outcome::Success();
}

}  // namespace kestrix::cli
