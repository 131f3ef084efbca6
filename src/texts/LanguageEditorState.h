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

namespace kestrix {

class LanguageEditorState {
 public:
  // The editor opens on language 0 and text 0.
  explicit LanguageEditorState(FlashImage& image);

  // -1 when there is none.
  int currentLanguage() const { return currentLanguage_; }
  int currentText() const { return currentText_; }

  // What list 1014, list 1115, field 1124 and field 1125 show.
  std::vector<std::string> LanguageNames() const;
  std::vector<std::string> CurrentTexts() const;
  std::string CurrentTextValue() const;
  std::optional<std::uint32_t> CurrentLanguageId() const;

  // A selection in list 1014: keeps the text index when the new language
  // has that many texts, else takes its last text.
  void SelectLanguage(int index);
  // A selection in list 1115.
  void SelectText(int index);
  // Every change of field 1124, stored at once and unchecked.
  void StoreEditedText(std::string text);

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

  // The file commands; on a failure nothing changed. A load keeps the
  // current language (or the last one, when fewer are left).
  Status SaveLanguage(const std::string& path);
  Status LoadLanguage(const std::string& path);
  Status SavePack(const std::string& path);
  Status LoadPack(const std::string& path);
  Result<std::vector<std::string>> SaveAll(const std::string& chosenPath);

 private:
  const LanguageBlock* Current() const;
  void AfterTableChange();

  FlashImage& image_;
  int currentLanguage_ = -1;
  int currentText_ = -1;
};

}  // namespace kestrix
