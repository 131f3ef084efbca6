#pragma once

// "Fonts": the modal editor of the font sets. It edits the font table it
// is given in place through FontEditorState, which holds every rule; the
// main window rebuilds the section on OK and parses it again on Cancel.
// The file buttons change the table at once.

#include <cstddef>

#include <QDialog>

#include "core/FlashImage.h"
#include "fonts/FontEditorState.h"
#include "fonts/FontModel.h"
#include "fonts/FontsControlIds.h"
#include "ui/Ui.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QToolButton;
class QUndoStack;

namespace kestrix::ui {
class NumberFieldCheck;
}

namespace kestrix::fonts {

class FontGridView;
class FontPreviewView;

class FontsDialog : public QDialog {
  Q_OBJECT

 public:
  // fonts: the table read from image, which names the files offered.
  FontsDialog(FlashImage& image, FontModel& fonts, const ui::Ui& ui, QWidget* parent = nullptr);

  std::size_t currentSet() const { return state_.currentSet(); }
  std::size_t currentCharacter() const { return state_.currentCharacter(); }
  FontGridView* grid() const { return grid_; }
  FontPreviewView* preview() const { return preview_; }
  QUndoStack* undoStack() const { return undo_; }

  // OK: the X Size field must hold 1 to 16, or the dialog stays open.
  void accept() override;

 public Q_SLOTS:
  void SaveFonts();
  void LoadFonts();
  void ImportFont();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  bool Live() const;
  // The set chosen in the list: its names, its IDs, its first character.
  void SetRefresh();
  // The character chosen in the ID list: its sizes and its views.
  void CharacterRefresh();
  void XSizeEdited();
  // The current character's X size, shown again after a refusal.
  void ShowKeptXSize();
  void StepXSize(int step);
  void DrawCharacterView();
  // An edit of the font model, from the copy taken before it, becomes one
  // undo step; undoing or redoing it shows the character it was made on.
  void Record(const QString& what, FontModel before);
  void ShowPlace(std::size_t set, std::size_t ch);
  void ShowError(const std::string& message);
  QString InitialPath() const;
  std::vector<ui::FileFilter> Filters() const;

  void SavePicture(const std::string& path);
  void LoadPicture(const std::string& path);
  void LoadFontFile(const QString& path);

  FontEditorState state_;
  ui::Ui ui_;
  bool filling_ = false;  // the fields are being shown, not typed into

  QListWidget* sets_ = nullptr;
  QLineEdit* sizeName_ = nullptr;
  QLineEdit* weightName_ = nullptr;
  QLineEdit* count_ = nullptr;
  QComboBox* ids_ = nullptr;
  QLineEdit* xSize_ = nullptr;
  ui::NumberFieldCheck* xSizeCheck_ = nullptr;
  QToolButton* xUp_ = nullptr;
  QToolButton* xDown_ = nullptr;
  QLineEdit* ySize_ = nullptr;
  FontGridView* grid_ = nullptr;
  FontPreviewView* preview_ = nullptr;
  QUndoStack* undo_ = nullptr;
  FontModel strokeBefore_;
};

}  // namespace kestrix::fonts
