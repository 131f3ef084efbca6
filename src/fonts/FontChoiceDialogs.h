#pragma once

// The two small questions of the Fonts editor: whether an imported font
// brings its own widths ("Change X size?") and how a character picture is
// read back ("Load Font from BMP as...").

#include <QDialog>

#include "fonts/FontsControlIds.h"

class QLineEdit;
class QRadioButton;

namespace kestrix::fonts {

// 0: the characters take the rendered widths; 1: they keep their X sizes.
class ChangeXSizeDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ChangeXSizeDialog(QWidget* parent = nullptr);
  int choice() const;

 private:
  QRadioButton* change_ = nullptr;
};

// 0: "X Size is original", the only way a picture is read. The second
// choice and the spacing stay disabled: no reading is defined for them.
class LoadFontBmpDialog : public QDialog {
  Q_OBJECT

 public:
  explicit LoadFontBmpDialog(QWidget* parent = nullptr);
  int choice() const;

 private:
  QRadioButton* original_ = nullptr;
  QRadioButton* changed_ = nullptr;
  QLineEdit* space_ = nullptr;
};

}  // namespace kestrix::fonts
