#pragma once

// The small controls every dialog builds the same way: each named by its
// control ID (ControlIds.h).

#include <QString>

class QDialog;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kestrix::ui {

// A button that Enter does not press by accident: only OK is a dialog's
// default. The accessible name is for buttons whose caption alone does not
// say what they do.
QPushButton* MakeButton(QWidget* parent, int id, const QString& caption, const QString& accessibleName = {});

// A one-line text field.
QLineEdit* MakeField(QWidget* parent, int id, bool readOnly = false);

// A label that gives its field its name and its Alt key.
QLabel* MakeLabel(QWidget* parent, const QString& text, QWidget* buddy);

QRadioButton* MakeChoice(QWidget* parent, int id, const QString& text);

// "OK" (the default button) and "Cancel", wired to accept and reject.
QDialogButtonBox* MakeOkCancel(QDialog* dialog);

}  // namespace kestrix::ui
