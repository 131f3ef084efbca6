/*
 * Holds the Languages editor's selection over a LanguageTable, together with the image and font
 * model it was built with, and carries every edit, preview and file command out on the selected
 * language. The selection is a language index and a text index, each -1 when there is nothing to
 * select. Every accessor checks them through Current() and the text count, so with no selection it
 * returns an empty value, nullopt or an OutOfRange error instead of indexing. Delete, LoadLanguage
 * and LoadPack end with AfterTableChange, which brings the selection back into range after the
 * list may have changed. Texts are held in display form and converted to and from Unicode through
 * the current language.
 */
#include "texts/LanguageEditorState.h"

#include <algorithm>

#include "core/FlashFile.h"
#include "core/Utf8.h"
#include "core/Windows1250.h"
#include "texts/LanguageFiles.h"
#include "texts/PoFile.h"
#include "texts/TextForms.h"

namespace kestrix {
namespace {

// Language names are four bytes, so DuplicateName fits each candidate into this many characters.
constexpr std::size_t kNameLength = 4;

int Count(const auto& items) { return static_cast<int>(items.size()); }

}  // namespace

LanguageEditorState::LanguageEditorState(FlashImage& image, LanguageTable& table, const FontModel& fonts)
    : image_(image), table_(table), fonts_(fonts) {
  // Starts on the first language and its first text; SelectLanguage corrects both, so a first
  // language without texts leaves the text index at -1, and an empty table leaves both at -1.
  currentLanguage_ = table_.languages.empty() ? -1 : 0;
  currentText_ = 0;
  SelectLanguage(currentLanguage_);
}

const LanguageBlock* LanguageEditorState::Current() const {
  if (currentLanguage_ < 0 || currentLanguage_ >= Count(table_.languages)) return nullptr;
  return &table_.languages[static_cast<std::size_t>(currentLanguage_)];
}

std::vector<std::string> LanguageEditorState::LanguageNames() const {
  std::vector<std::string> names;
  for (const LanguageBlock& language : table_.languages) names.push_back(language.name);
  return names;
}

std::string LanguageEditorState::CurrentTextValue() const {
  const LanguageBlock* language = Current();
  if (language == nullptr || currentText_ < 0 || currentText_ >= Count(language->texts)) return {};
  return language->texts[static_cast<std::size_t>(currentText_)];
}

std::optional<std::uint32_t> LanguageEditorState::CurrentLanguageId() const {
  const LanguageBlock* language = Current();
  if (language == nullptr) return std::nullopt;
  return static_cast<std::uint32_t>(language->languageId);
}

// Switching languages keeps the text position where it can: at text 10, moving to a language with
// 6 texts lands on text 5, and a language with no texts gives -1.
void LanguageEditorState::SelectLanguage(int index) {
  if (index < 0 || index >= Count(table_.languages)) {
    currentLanguage_ = -1;
    currentText_ = -1;
    return;
  }
  currentLanguage_ = index;
  const int texts = Count(table_.languages[static_cast<std::size_t>(index)].texts);
  if (currentText_ >= texts) currentText_ = texts - 1;
  // Coming from a language without texts, the first text is taken.
  if (currentText_ < 0 && texts > 0) currentText_ = 0;
}

// An index out of range is ignored and the selection stays as it was.
void LanguageEditorState::SelectText(int index) {
  const LanguageBlock* language = Current();
  if (language == nullptr || index < 0 || index >= Count(language->texts)) return;
  currentText_ = index;
}

// Stores the text as given, in display form, with no conversion; with no valid selection nothing
// is stored.
void LanguageEditorState::StoreEditedText(std::string text) {
  const LanguageBlock* language = Current();
  if (language == nullptr || currentText_ < 0 || currentText_ >= Count(language->texts)) return;
  table_.languages[static_cast<std::size_t>(currentLanguage_)].texts[static_cast<std::size_t>(currentText_)] =
      std::move(text);
}

std::vector<std::string> LanguageEditorState::CurrentTextsUnicode() const {
  std::vector<std::string> texts;
  if (const LanguageBlock* language = Current()) {
    for (const std::string& text : language->texts) texts.push_back(UnicodeText(*language, text));
  }
  return texts;
}

std::string LanguageEditorState::CurrentTextUnicode() const {
  const LanguageBlock* language = Current();
  return language != nullptr ? UnicodeText(*language, CurrentTextValue()) : std::string();
}

// Returns "" when the text was stored whole or when nothing is selected; otherwise it returns the
// conversion's message after storing what could be kept.
std::string LanguageEditorState::StoreEditedUnicode(std::string_view unicode) {
  const LanguageBlock* language = Current();
  if (language == nullptr || currentText_ < 0 || currentText_ >= Count(language->texts)) return {};
  auto display = DisplayFromUnicode(*language, unicode);
  if (display) {
    StoreEditedText(std::move(display.value()));
    return {};
  }
  // Keep what can be kept: the characters with a Windows-1250 form (one
  // without a phone form is left out when the table is written).
  std::string kept;
  // NextUtf8 moves i past one character; a byte that starts no valid character is skipped alone.
  // Each character is encoded on its own, so one without a Windows-1250 form drops out by itself:
  // "A中B" keeps "AB".
  for (std::size_t i = 0; i < unicode.size();) {
    const std::size_t at = i;
    if (!NextUtf8(unicode, i)) {
      ++i;
      continue;
    }
    if (const auto encoded = EncodeWindows1250(unicode.substr(at, i - at))) kept += *encoded;
  }
  StoreEditedText(std::move(kept));
  return display.message();
}

TextRoom LanguageEditorState::Room() const {
  // With no current language the table's size is passed, an index past every language.
  return MeasureTextRoom(image_, table_,
                         currentLanguage_ < 0 ? table_.languages.size() : static_cast<std::size_t>(currentLanguage_));
}

std::vector<std::string> LanguageEditorState::PreviewSetTitles() const {
  std::vector<std::string> titles;
  for (const FontSet& set : fonts_.sets) titles.push_back(set.Title());
  return titles;
}

std::optional<std::size_t> LanguageEditorState::DefaultPreviewSetIndex() const { return DefaultPreviewSet(fonts_); }

// nullopt when no text is selected or set is not an index into the font sets.
std::optional<TextPreview> LanguageEditorState::CurrentPreview(std::size_t set) const {
  const LanguageBlock* language = Current();
  if (language == nullptr || currentText_ < 0 || currentText_ >= Count(language->texts) ||
      set >= fonts_.sets.size()) {
    return std::nullopt;
  }
  return DrawTextPreview(fonts_.sets[set], PhoneCharacterCodes(*language, CurrentTextValue()),
                         DisplaySizeOf(image_));
}

std::string LanguageEditorState::DefaultTranslationFileName() const {
  const LanguageBlock* language = Current();
  std::string name = kestrix::DefaultLanguageFileName(image_.fileName, language != nullptr ? language->name : std::string());
  // The language file's name with the PO file's extension for its own.
  return kPoFileFormat.FileName(name.substr(0, name.size() - kLanguageFileFormat.FileName("").size()));
}

Status LanguageEditorState::ExportTranslation(const std::string& path) const {
  if (Current() == nullptr) return Error{ErrorCode::OutOfRange, "there is no language to export"};
  // The PO file is written with language 0 as its source.
  return WriteTranslationFile(image_, table_, static_cast<std::size_t>(currentLanguage_), 0, path);
}

Result<TranslationCounts> LanguageEditorState::ImportTranslation(const std::string& path) {
  if (Current() == nullptr) return Error{ErrorCode::OutOfRange, "there is no language to translate"};
  // Changes only the current language's texts. The list of languages keeps its length, so the
  // selection needs no correction.
  return ReadTranslationFile(table_, static_cast<std::size_t>(currentLanguage_), path);
}

std::string LanguageEditorState::DuplicateName(const std::vector<LanguageBlock>& languages, const std::string& name) {
  const auto taken = [&](const std::string& candidate) {
    return std::any_of(languages.begin(), languages.end(),
                       [&](const LanguageBlock& language) { return language.name == candidate; });
  };
  // Every candidate drops the name's last character and may cut more to make room for the counter.
  // "DEUT" gives "DEU0", then "DEU1", and so on; at counter 10 it gives "DE10".
  const std::size_t withoutLast = name.empty() ? 0 : name.size() - 1;
  // Ends at the first candidate no language uses. Distinct counters give distinct candidates, so a
  // finite list always leaves one free. An empty name starts from "0".
  for (unsigned counter = 0;; ++counter) {
    const std::string number = std::to_string(counter);
    const std::size_t room = number.size() < kNameLength ? kNameLength - number.size() : 0;
    const std::string candidate = name.substr(0, std::min(withoutLast, room)) + number;
    if (!taken(candidate)) return candidate;
  }
}

void LanguageEditorState::Duplicate() {
  const LanguageBlock* language = Current();
  if (language == nullptr) return;
  LanguageBlock copy = *language;
  copy.name = DuplicateName(table_.languages, copy.name);
  // The copy is appended at the end and currentLanguage_ is left alone.
  table_.languages.push_back(std::move(copy));
  // The copied language stays current.
}

void LanguageEditorState::Delete() {
  if (Current() == nullptr) return;
  // After the erase AfterTableChange moves the selection: deleting the last language selects the
  // new last one, and deleting the only one gives -1.
  table_.languages.erase(table_.languages.begin() + currentLanguage_);
  AfterTableChange();
}

void LanguageEditorState::AfterTableChange() {
  // With 3 languages and language 2 deleted, 2 is no longer in range and becomes 1. A -1 index
  // with a non-empty table, for example after a pack is loaded into an empty one, becomes 0.
  int index = currentLanguage_;
  if (index >= Count(table_.languages)) index = Count(table_.languages) - 1;
  if (index < 0 && !table_.languages.empty()) index = 0;
  SelectLanguage(index);
}

std::string LanguageEditorState::DefaultLanguageFileName() const {
  const LanguageBlock* language = Current();
  return kestrix::DefaultLanguageFileName(image_.fileName, language != nullptr ? language->name : std::string());
}

std::string LanguageEditorState::DefaultPackFileName() const { return DefaultLanguagePackName(image_.fileName); }

// Save All is offered the image file's stem, with no language in it.
std::string LanguageEditorState::DefaultSaveAllName() const { return FileStem(image_.fileName); }

Status LanguageEditorState::SaveLanguage(const std::string& path) {
  if (Current() == nullptr) return Error{ErrorCode::OutOfRange, "there is no language to save"};
  return SaveLanguageFile(image_, table_, static_cast<std::size_t>(currentLanguage_), path);
}

Status LanguageEditorState::LoadLanguage(const std::string& path) {
  if (Current() == nullptr) return Error{ErrorCode::OutOfRange, "there is no language to replace"};
  Status loaded = LoadLanguageFile(image_, table_, static_cast<std::size_t>(currentLanguage_), path);
  // Runs whether or not the load succeeded, so the selection is brought back into range in both
  // cases.
  AfterTableChange();
  return loaded;
}

Status LanguageEditorState::SavePack(const std::string& path) { return SaveLanguagePack(image_, table_, path); }

// The whole table can change here, so the selection is corrected afterwards as in LoadLanguage.
Status LanguageEditorState::LoadPack(const std::string& path) {
  Status loaded = LoadLanguagePack(image_, table_, path);
  AfterTableChange();
  return loaded;
}

// On success the result holds the paths of the files written.
Result<std::vector<std::string>> LanguageEditorState::SaveAll(const std::string& chosenPath) {
  return SaveAllLanguages(image_, table_, chosenPath);
}

}  // namespace kestrix
