#pragma once

// The rules of the "Languages" editor without its widgets: which language
// and text are current, what the lists and fields show, what the buttons
// do to the table. The dialog shows this state and forwards its events; it
// adds nothing but the file dialogs and message boxes.
//
// Every command that needs a current language or text does nothing when
// there is none (after deleting the only language, say); the lists and
// fields are then empty.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/FlashImage.h"
#include "core/Status.h"
#include "fonts/FontModel.h"
#include "texts/TextChain.h"
#include "texts/TextPreview.h"
#include "texts/TextSection.h"
#include "texts/Translation.h"

namespace kestrix {

class LanguageEditorState {
 public:
  // The editor opens on language 0 and text 0. It edits table, the image's
  // language table, and draws the preview with fonts, the image's font sets.
  LanguageEditorState(FlashImage& image, LanguageTable& table, const FontModel& fonts);

  // -1 when there is none.
  int currentLanguage() const { return currentLanguage_; }
  int currentText() const { return currentText_; }

  // What list 1014, list 1115, field 1124 and field 1125 show.
  std::vector<std::string> LanguageNames() const;
  std::string CurrentTextValue() const;
  std::optional<std::uint32_t> CurrentLanguageId() const;
  // The current language, or nullptr when none is chosen.
  const LanguageBlock* Current() const;

  // A selection in list 1014: keeps the text index when the new language
  // has that many texts, else takes its last text.
  void SelectLanguage(int index);
  // A selection in list 1115.
  void SelectText(int index);
  // Every change of field 1124, stored at once and unchecked.
  void StoreEditedText(std::string text);

  // The current language's texts and the current text in their Unicode
  // form (TextForms.h), as the list and the field show them: a wide-text
  // language as characters, not escapes.
  std::vector<std::string> CurrentTextsUnicode() const;
  std::string CurrentTextUnicode() const;
  // Every change of field 1124 in Unicode form, stored at once. Returns
  // why when a character has no form in the language (it is then left
  // out of the phone's text, as before, and the rest is stored), else "".
  std::string StoreEditedUnicode(std::string_view unicode);

  // The room line: the current language's block and the free space if the
  // table were written into the image now.
  TextRoom Room() const;

  // The font sets a preview can use ("SIZE/WEIGHT"), and the one it starts with.
  std::vector<std::string> PreviewSetTitles() const;
  std::optional<std::size_t> DefaultPreviewSetIndex() const;
  // The current text drawn with font set `set`; nothing without a current
  // text or with no such set.
  std::optional<TextPreview> CurrentPreview(std::size_t set) const;

  // "Export for translation..." and "Import translation...": the current
  // language as a PO file (the first language gives the msgids), and a
  // translated PO file applied to the table (all or nothing).
  std::string DefaultTranslationFileName() const;
  Status ExportTranslation(const std::string& path) const;
  Result<TranslationCounts> ImportTranslation(const std::string& path);

  // "Duplicate": a copy of the current language at the end, named by
  // DuplicateName; the copied language stays current.
  void Duplicate();
  // "Del": the language after it becomes current, or the last one.
  void Delete();

  // The copy's name: the last character replaced by 0, 1, 2, ... until no
  // language of the table has it (ENGL gives ENG0, or ENG1 when ENG0 is
  // taken). From 10 on, as many characters give way as the number has
  // digits, so the name keeps its four characters.
  static std::string DuplicateName(const std::vector<LanguageBlock>& languages, const std::string& name);

  // The names the file dialogs propose.
  std::string DefaultLanguageFileName() const;  // "Save language", "Load language", "Load langpack"
  std::string DefaultPackFileName() const;      // "Save langpack"
  std::string DefaultSaveAllName() const;       // "Save All": the stem

  // NEWLANGUAGEACTION: a new button's action goes here first, tested without Qt.
  // The file commands; on a failure nothing changed. A load keeps the
  // current language (or the last one, when fewer are left).
  Status SaveLanguage(const std::string& path);
  Status LoadLanguage(const std::string& path);
  Status SavePack(const std::string& path);
  Status LoadPack(const std::string& path);
  Result<std::vector<std::string>> SaveAll(const std::string& chosenPath);

 private:
  void AfterTableChange();

  FlashImage& image_;
  LanguageTable& table_;
  const FontModel& fonts_;
  int currentLanguage_ = -1;
  int currentText_ = -1;
};

}  // namespace kestrix
