// The Fonts dialog's file buttons over an image: font files (.kxf) and
// character pictures (.bmp with their .ids file). Loading changes the font
// model as the buttons do; the commands then close the editor with OK
// (RebuildFonts) and save, since the model reaches the image only that way.

#include "fonts/FontCommands.h"

#include <filesystem>

#include "bitmaps/Bmp1.h"
#include "cli/ImageSave.h"
#include "cli/OpenImage.h"
#include "core/FlashFile.h"
#include "core/HexText.h"
#include "core/OutsideFile.h"
#include "fonts/FontFiles.h"
#include "fonts/FontSection.h"

namespace kestrix::cli {
namespace {

// Opens the image with its "fonts" table. The two texts are the failures for an image without PPM
// and for a font section that cannot be read.
Result<Document> OpenWithFonts(const std::string& path) {
  return OpenWithTable(path, "fonts", "has no PPM, so it has no fonts", "no font section that can be read");
}

// The font table of a document OpenWithFonts gave.
FontModel& Fonts(Document& document) { return *document.Find<FontModel>(); }

// Only 1 to 6 decimal digits are accepted, which keeps the value far from overflow; a sign, a
// blank or any other character fails. With three sets, "2" gives 2, while "3" or "-1" gives the
// error that names the count.
Result<std::size_t> SetIndex(const FontModel& fonts, const std::string& text) {
  std::size_t index = 0;
  bool digits = !text.empty() && text.size() <= 6;
  for (char c : text) {
    if (c < '0' || c > '9') digits = false;
    if (digits) index = index * 10 + static_cast<std::size_t>(c - '0');
  }
  if (!digits || index >= fonts.sets.size()) {
    return Error{ErrorCode::OutOfRange, "font set index " + text + " is out of range (the image has " +
                                            std::to_string(fonts.sets.size()) + " font sets, from 0)"};
  }
  return index;
}

Outcome RebuildAndSave(Document& document, const std::string& out, Console& console) {
  // A failed rebuild returns before SaveImageLikeTheEditor runs, so no output is written.
  if (Status rebuilt = RebuildFonts(document.image, Fonts(document)); !rebuilt) {
    return Outcome::Failure(rebuilt.message());
  }
  return SaveImageLikeTheEditor(document.image, out, console);
}

}  // namespace

// Export reads the image and writes its font table to OUT.kxf; the image itself is not saved.
Outcome RunFontsExport(const Arguments& arguments, Console& /*console*/) {
  const std::string& out = arguments.Value("OUT.kxf");
  auto opened = OpenWithFonts(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  if (Status saved = SaveFontFile(Fonts(opened.value()), out); !saved) return Outcome::Failure(saved.message());
  return Outcome::Success();
}

Outcome RunFontsImport(const Arguments& arguments, Console& console) {
  auto opened = OpenWithFonts(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  Document& document = opened.value();
  const std::string& in = arguments.Value("IN.kxf");
  // Every --set value is passed to LoadFontFile as given. The table changes only in memory and
  // reaches OUT through the rebuild.
  if (Status loaded = LoadFontFile(in, Fonts(document), arguments.Values("--set")); !loaded) {
    return Outcome::Failure(loaded.message());
  }
  return RebuildAndSave(document, arguments.Value("OUT"), console);
}

Outcome RunFontsExportBmp(const Arguments& arguments, Console& /*console*/) {
  auto opened = OpenWithFonts(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  const FontModel& fonts = Fonts(opened.value());
  const auto set = SetIndex(fonts, arguments.Value("SET"));
  if (!set) return Outcome::Failure(set.message());
  const FontSet& fontSet = fonts.sets[set.value()];
  std::vector<std::size_t> chosen;
  for (const std::string& text : arguments.Values("--id")) {
    // IDs are hex of at most four digits, and longer text maps to -1 so that it fails below. The
    // first character with that ID is taken. An empty --id fails through the text.empty() test
    // whatever ParseHex returns for it.
    const std::int64_t id = text.size() <= 4 ? ParseHex(text) : -1;
    std::size_t k = 0;
    while (k < fontSet.chars.size() && fontSet.chars[k].id != id) ++k;
    if (text.empty() || id < 0 || k == fontSet.chars.size()) {
      return Outcome::Failure("font set " + fontSet.Title() + " has no character " + text);
    }
    // Indices follow the order of the --id arguments, and a repeated ID adds the same index again.
    chosen.push_back(k);
  }
  // Without --id every character of the set is written, in set order.
  if (arguments.Values("--id").empty()) {
    for (std::size_t k = 0; k < fontSet.chars.size(); ++k) chosen.push_back(k);
  }
  // The dialog's rule on an absolute path.
  const std::string chosenPath = std::filesystem::absolute(arguments.Value("OUT.bmp")).string();
  // The .ids and .bmp names share one base. If RefuseWritingInputs gives an outcome for them, it
  // is returned before anything is written.
  const std::string base = ChosenPathBase(chosenPath);
  if (auto refused = RefuseWritingInputs({kCharacterIdsFormat.FileName(base), kBmpFileFormat.FileName(base)}))
    return *refused;
  if (Status saved = SaveCharacterPicture(fontSet, chosen, chosenPath); !saved) return Outcome::Failure(saved.message());
  return Outcome::Success();
}

// NEWFONTFILEFORMAT: a command per direction (and its rows in src/cli/CommandTable.cpp).
Outcome RunFontsImportBmp(const Arguments& arguments, Console& console) {
  auto opened = OpenWithFonts(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  Document& document = opened.value();
  const auto set = SetIndex(Fonts(document), arguments.Value("SET"));
  if (!set) return Outcome::Failure(set.message());
  // The path is made absolute, as for the export.
  const std::string chosenPath = std::filesystem::absolute(arguments.Value("IN.bmp")).string();
  std::vector<std::string> warnings;
  if (Status loaded = LoadCharacterPicture(Fonts(document).sets[set.value()], chosenPath, &warnings); !loaded) {
    return Outcome::Failure(loaded.message());
  }
  // Warnings do not fail the import: each is printed with the path as typed, and the rebuild and
  // save still run.
  for (const std::string& warning : warnings) {
    console.err << "kestrix-cli: " << ShownPath(arguments.Value("IN.bmp")) << ": " << warning << '\n';
  }
  return RebuildAndSave(document, arguments.Value("OUT"), console);
}

}  // namespace kestrix::cli
