#pragma once

#include <QDialog>

#include "core/FlashImage.h"
#include "texts/LanguageEditorState.h"
#include "ui/Ui.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QVBoxLayout;

namespace kestrix {
namespace ui {
class EditGuard;
class LeftOutNote;
}

class TextPreviewView;

// "Languages": browse the languages of the text section, edit their texts,
// copy or remove a language, and exchange languages or the whole section
// with files. Edits go straight into the language table; the file commands
// change the image bytes at once.
class LanguagesDialog : public QDialog {
  Q_OBJECT

 public:
  // Edits languages, the image's language table; fonts, the image's font
  // sets, draw the preview.
  LanguagesDialog(FlashImage& image, LanguageTable& languages, const FontModel& fonts, const ui::Ui& ui,
                  QWidget* parent = nullptr);

 public Q_SLOTS:
  void Duplicate();
  void Delete();
  void SaveLanguage();
  void LoadLanguage();
  void SavePack();
  void LoadPack();
  void SaveAll();
  void ExportTranslation();
  void ImportTranslation();
  // OK: refused, with a message, while the texts would not fit the image.
  void accept() override;

 private:
  void BuildControls();
  void FillLanguageList();
  void ShowLanguage();
  void ShowText();
  void LanguageSelected(int row);
  void TextSelected(int row);
  void StoreEditedText();
  void UpdateEnabling();
  void ReportFailure(const QString& what, const std::string& message);
  void ReportFailure(const QString& what, const QString& why);
  // Why the texts cannot be written at all, as a sentence; a text too long
  // is named by its place in the list, counted from 1 as the user sees it.
  QString RoomProblem(const TextRoom& room) const;
  void BuildPreview(QWidget* group, QVBoxLayout* layout);
  void UpdatePreview();
  void FitPreviewArea();
  void UpdateRoom();

  ui::Ui ui_;
  LanguageEditorState state_;
  ui::EditGuard* guard_ = nullptr;
  // Set while the dialog itself fills the controls, so their change signals
  // are not taken for the user's.
  bool filling_ = false;

  QListWidget* languages_ = nullptr;
  QListWidget* texts_ = nullptr;
  QLineEdit* languageId_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  ui::LeftOutNote* leftOut_ = nullptr;
  QPushButton* duplicate_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* saveLanguage_ = nullptr;
  QPushButton* loadLanguage_ = nullptr;
  QPushButton* exportTranslation_ = nullptr;
  QPushButton* importTranslation_ = nullptr;
  QComboBox* previewSet_ = nullptr;
  QSpinBox* previewScale_ = nullptr;
  TextPreviewView* preview_ = nullptr;
  QScrollArea* previewArea_ = nullptr;
  QLabel* previewNote_ = nullptr;
  QLabel* room_ = nullptr;
};

}  // namespace kestrix
