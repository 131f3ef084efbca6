/*
 * Small factories that create a control owned by its Qt parent, which deletes it. Each one except
 * MakeLabel sets the control's object name from a control ID through IdName. MakeLabel sets a
 * buddy instead, the widget that takes focus from the label's shortcut. MakeOkCancel also sets the
 * names, the default button and the closing of the dialog.
 */
#include "ui/Widgets.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/ControlIds.h"

namespace kestrix::ui {

QPushButton* MakeButton(QWidget* parent, int id, const QString& caption, const QString& accessibleName) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(IdName(id));
  // A focused button does not become default, so Enter still reaches the dialog's OK.
  button->setAutoDefault(false);
  // An empty name leaves the accessible name Qt derives from the caption.
  if (!accessibleName.isEmpty()) button->setAccessibleName(accessibleName);
  return button;
}

QLineEdit* MakeField(QWidget* parent, int id, bool readOnly) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(IdName(id));
  field->setReadOnly(readOnly);
  return field;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

QRadioButton* MakeChoice(QWidget* parent, int id, const QString& text) {
  auto* button = new QRadioButton(text, parent);
  button->setObjectName(IdName(id));
  return button;
}

QDialogButtonBox* MakeOkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setObjectName(IdName(kIdOk));
  // OK is made the default explicitly, so Enter accepts the dialog.
  ok->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(IdName(kIdCancel));
  // The box's signals end the dialog with an Accepted or Rejected result for the caller's exec().
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace kestrix::ui
