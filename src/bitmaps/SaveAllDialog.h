#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace kestrix {

// "Save all bitmap as..": every bitmap in its own file under a prefix, or
// all of them on one sheet. The Save all and Load all buttons both ask it.
class SaveAllDialog : public QDialog {
  Q_OBJECT

 public:
  enum Mode { kSeparateFiles = 0, kOneSheet = 1 };

  SaveAllDialog(const QString& prefix, QWidget* parent = nullptr);

  Mode mode() const;
  QString prefix() const;

 private:
  QRadioButton* separate_ = nullptr;
  QRadioButton* sheet_ = nullptr;
  QLineEdit* prefix_ = nullptr;
};

}  // namespace kestrix
