#pragma once

#include "ui/QtSoundOutput.h"
#include "ui/Ui.h"

namespace kestrix::ui {

// The services as the program offers them to the user: Qt's file dialog,
// message boxes and font dialog, and Qt Multimedia for sound. The program
// creates one in main() and lends services() to the main window.
class QtUi final : public FileDialogs, public MessageBoxes, public FontChooser {
 public:
  Ui services() { return Ui{*this, *this, *this, sound_}; }

  std::optional<QString> GetOpenFileName(QWidget* parent, const FileDialogRequest& request) override;
  std::optional<QString> GetSaveFileName(QWidget* parent, const FileDialogRequest& request) override;
  void Show(QWidget* parent, MessageKind kind, const QString& text) override;
  Answer Ask(QWidget* parent, MessageKind kind, const QString& text, MessageButtons buttons) override;
  std::optional<int> Choose(QWidget* parent, const QString& text, const QStringList& items) override;
  std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) override;

 private:
  QtSoundOutput sound_;
};

// The title of every message box.
QString MessageTitle();

}  // namespace kestrix::ui
