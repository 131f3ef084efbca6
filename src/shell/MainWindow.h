#pragma once

#include <map>
#include <span>
#include <vector>

#include <QDialog>

#include "core/FlashImage.h"
#include "shell/EditorTable.h"
#include "shell/FieldTexts.h"
#include "ui/Ui.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrix::shell {

// "Kestrix 1.0a by Jat": the one window of the editor. It owns the flash
// image from start to end (an empty one until a file is opened, a new one
// for every file opened), shows what was found in it, enables the editors
// for it and saves it.
class MainWindow : public QDialog {
  Q_OBJECT

 public:
  explicit MainWindow(const ui::Ui& ui, std::span<const EditorEntry> editors = EditorTable(),
                      QWidget* parent = nullptr);
  ~MainWindow() override;

  // Reads path into a new image as "..." does once its dialog has returned.
  // A file that cannot be read, or in which neither area is found, leaves
  // image and window as they were, with a message; then the result is false.
  bool OpenFile(const QString& path);

  const FlashImage& image() const { return document_.image; }
  const Document& document() const { return document_; }
  const FieldTexts& texts() const { return texts_; }
  // Changed since it was opened or last saved: an editor changed bytes.
  bool modified() const { return isWindowModified(); }

 public Q_SLOTS:
  void OpenFlashFile();
  // True when the image was written.
  bool SaveFlashFile();
  void ShowAbout();
  // Exit, Esc, Ctrl+Q and the close box: asks first while modified.
  void reject() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildControls();
  void RunEditor(const EditorEntry& entry);
  // Runs parse and sets the button of the entry accordingly.
  void Parse(const EditorEntry& entry);
  void PushTexts();
  QString OpenFolder() const;
  // True when the changes may go: nothing changed, saved, or discarded.
  bool MayDropChanges();
  void SetModified(bool modified);
  void UpdateTitle();
  // The lines under the fields: what was found, the free space, the last save.
  void UpdateNotes();
  void UpdateButtonTips();
  // The window's height: exactly what its content needs at its width.
  void FitHeight();

  ui::Ui ui_;
  std::vector<EditorEntry> editors_;
  // The opened image and the tables the editors read from it.
  Document document_;
  FlashImage& image_ = document_.image;
  FieldTexts texts_;
  // Why each disabled editor button is disabled, by button ID.
  std::map<int, QString> unavailable_;
  // Where the image was last saved in this session: proposed again.
  QString savedPath_;
  QString savedNote_;

  std::map<int, QLineEdit*> fields_;
  std::map<int, QPushButton*> editorButtons_;
  QPushButton* saveButton_ = nullptr;
  QLabel* areaNote_ = nullptr;
  QLabel* freeSpace_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace kestrix::shell
