// The Languages dialog's file buttons over an image: one language (by its
// name), the language pack, and "Save All".

#include "cli/LanguageCommands.h"

#include <filesystem>

#include "cli/ImageSave.h"
#include "core/FlashFile.h"
#include "core/HexText.h"
#include "core/Windows1250.h"
#include "texts/LanguageFiles.h"

namespace kestrix::cli {
namespace {

// The image with its languages parsed, as the dialog holds them.
Result<FlashImage> OpenWithLanguages(const std::string& path) {
  // Every language command opens through here, so all of them fail the same way on an image
  // without usable languages.
  auto opened = OpenFlashImage(path);
  if (!opened) return opened.error();
  FlashImage& image = opened.value();
  // No PPM gives NoPpm, and a nonzero ParseTexts gives OutOfRange. A successful parse leaves
  // image.languages filled for the name lookup and the file operations.
  if (image.ppmOffset == -1) return Error{ErrorCode::NoPpm, path + " has no PPM, so it has no languages"};
  if (image.ParseTexts() != 0) {
    return Error{ErrorCode::OutOfRange, path + ": the chain of languages in the text section is damaged"};
  }
  return opened;
}

std::string ShownName(const std::string& name) {
  // ReadFixedText over the raw name bytes, then Windows-1250 decoding, yields the name as the
  // dialog shows it, comparable with the UTF-8 NAME argument.
  return DecodeWindows1250(ReadFixedText(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
}

// NAME as given on the command line (UTF-8), matched against the names as
// shown (zero bytes left out).
Result<std::size_t> LanguageIndex(const FlashImage& image, const std::string& name) {
  // The first exact match returns its index. The list of known names matters only on failure, when
  // it holds every shown name, e.g. the image has no language "Xx" (its languages: A, B), or
  // "none" when there are none.
  std::string known;
  for (std::size_t i = 0; i < image.languages.size(); ++i) {
    const std::string shown = ShownName(image.languages[i].name);
    if (shown == name) return i;
    known += (known.empty() ? "" : ", ") + shown;
  }
  return Error{ErrorCode::OutOfRange, "the image has no language \"" + name + "\" (its languages: " +
                                          (known.empty() ? "none" : known) + ")"};
}

}  // namespace

Outcome RunLanguagesExport(const Arguments& arguments, Console& /*console*/) {
  const std::string& out = arguments.Value("OUT.kxl");
  auto opened = OpenWithLanguages(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  const auto index = LanguageIndex(opened.value(), arguments.Value("NAME"));
  if (!index) return Outcome::Failure(index.message());
  // Only reads the image: the chosen language goes to OUT.kxl, and the image itself is not saved.
  if (Status saved = SaveLanguageFile(opened.value(), index.value(), out); !saved) {
    return Outcome::Failure(saved.message());
  }
  return Outcome::Success();
}

Outcome RunLanguagesImport(const Arguments& arguments, Console& console) {
  auto opened = OpenWithLanguages(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  FlashImage& image = opened.value();
  const auto index = LanguageIndex(image, arguments.Value("NAME"));
  if (!index) return Outcome::Failure(index.message());
  // Replaces the chosen language from IN.kxl in memory; the changed image then reaches OUT through
  // the editor's save, which rewrites the check values.
  if (Status loaded = LoadLanguageFile(image, index.value(), arguments.Value("IN.kxl")); !loaded) {
    return Outcome::Failure(loaded.message());
  }
  return SaveImageLikeTheEditor(image, arguments.Value("OUT"), console);
}

Outcome RunLanguagesExportPack(const Arguments& arguments, Console& /*console*/) {
  const std::string& out = arguments.Value("OUT.kxl");
  auto opened = OpenWithLanguages(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  // The whole pack is written, so no NAME is looked up.
  if (Status saved = SaveLanguagePack(opened.value(), out); !saved) return Outcome::Failure(saved.message());
  return Outcome::Success();
}

Outcome RunLanguagesImportPack(const Arguments& arguments, Console& console) {
  auto opened = OpenWithLanguages(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  FlashImage& image = opened.value();
  // The pack is loaded into the in-memory image, which is then saved to OUT the same way as a
  // single import.
  if (Status loaded = LoadLanguagePack(image, arguments.Value("IN.kxl")); !loaded) {
    return Outcome::Failure(loaded.message());
  }
  return SaveImageLikeTheEditor(image, arguments.Value("OUT"), console);
}

Outcome RunLanguagesExportAll(const Arguments& arguments, Console& console) {
  const std::string& imagePath = arguments.Value("IMAGE");
  auto opened = OpenWithLanguages(imagePath);
  if (!opened) return Outcome::Failure(opened.message());
  FlashImage& image = opened.value();
  // The dialog's rule on an absolute path.
  const std::string chosen = std::filesystem::absolute(arguments.Value("BASE")).string();
  std::vector<std::string> paths;
  // One planned path per language, from LanguageFileName over ChosenPathBase of the absolute base.
  // All of them are checked against the inputs before SaveAllLanguages writes any.
  for (const LanguageBlock& language : image.languages) paths.push_back(LanguageFileName(ChosenPathBase(chosen), language.name));
  if (auto refused = RefuseWritingInputs(paths)) return *refused;
  auto written = SaveAllLanguages(image, chosen);
  if (!written) return Outcome::Failure(written.message());
  // SaveAllLanguages returns the paths it wrote, and each is printed on its own line of stdout.
  for (const std::string& path : written.value()) console.out << path << '\n';
  return Outcome::Success();
}

}  // namespace kestrix::cli
