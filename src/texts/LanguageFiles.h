#pragma once

// The language editor's file commands, without the dialogs: one language
// (".kxl", the block as stored, without fill bytes), the language pack (the
// whole text section) and "Save All" (one language file per language).
//
// Every command leaves the image and the table as they were when it fails:
// a save rebuilds the table into the image first and puts the image back
// when the file cannot be written; a load refuses a file after which the
// text section would no longer read.

#include <string>
#include <string_view>
#include <vector>

#include "core/FileFormat.h"
#include "core/FlashImage.h"
#include "core/OutsideFile.h"
#include "core/Status.h"
#include "texts/TextSection.h"

namespace kestrix {

// A language file and a language pack: one extension, one entry in the
// dialogs' type list; each is read with its own limit (kLanguageFile,
// kLanguagePackFile).
inline constexpr FileFormat kLanguageFileFormat{
    "kxl", {KESTRIX_TRANSLATABLE("kestrix::FileFormats", "Language files"), "*.kxl", "*.kxl"}, &kLanguageFile};

// The names the dialogs propose, from the loaded image's file name.
std::string DefaultLanguageFileName(std::string_view imageFileName, const std::string& languageName);
std::string DefaultLanguagePackName(std::string_view imageFileName);

// base + "_" + the language's name + ".kxl". The name's bytes are Windows-1250
// and become UTF-8 here; zero bytes are left out and path separators become
// "_", so a name never leads into another folder.
std::string LanguageFileName(std::string_view base, const std::string& languageName);

// RebuildTexts, then the block of table.languages[index] to path.
Status SaveLanguageFile(FlashImage& image, LanguageTable& table, std::size_t index, const std::string& path);

// The file's bytes, filled with 0xFF to a multiple of 4, replace the block
// of table.languages[index] as it stands in the image; then ParseTexts into
// table. Table edits not yet written into the image are dropped.
Status LoadLanguageFile(FlashImage& image, LanguageTable& table, std::size_t index, const std::string& path);

// RebuildTexts, then the whole text section to path.
Status SaveLanguagePack(FlashImage& image, LanguageTable& table, const std::string& path);

// The file replaces the whole text section; then ParseTexts into table.
Status LoadLanguagePack(FlashImage& image, LanguageTable& table, const std::string& path);

// RebuildTexts, then one language file per language, named by
// LanguageFileName with ChosenPathBase of the chosen path as the base.
// Returns the paths written, in table order.
Result<std::vector<std::string>> SaveAllLanguages(FlashImage& image, LanguageTable& table,
                                                  const std::string& chosenPath);

}  // namespace kestrix
