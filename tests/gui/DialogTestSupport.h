#pragma once

// What the dialog tests do to a dialog's controls, found by their control
// IDs (the IDs come from the header beside each dialog): read a list, pick
// a row, read a field, press a button, answer the modal dialog that opens
// next. A control that is missing fails the test instead of crashing it.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "gui/GuiTestSupport.h"

namespace kestrix::guitest {

// The texts of a list's rows; none when there is no such list.
inline QStringList Items(QWidget& dialog, int id) {
  QStringList items;
  auto* list = Control<QListWidget>(dialog, id);
  for (int row = 0; list && row < list->count(); ++row) items << list->item(row)->text();
  return items;
}

inline int Row(QWidget& dialog, int id) {
  auto* list = Control<QListWidget>(dialog, id);
  return list ? list->currentRow() : -2;  // -1 is a list without a current row
}

inline void Select(QWidget& dialog, int id, int row) {
  auto* list = Control<QListWidget>(dialog, id);
  QVERIFY2(list, qPrintable(QStringLiteral("no list %1").arg(id)));
  list->setCurrentRow(row);
}

// A line field's text, or a note that there is no such field.
inline QString Text(QWidget& dialog, int id) {
  auto* field = Control<QLineEdit>(dialog, id);
  return field ? field->text() : QStringLiteral("<no field %1>").arg(id);
}

inline bool Enabled(QWidget& dialog, int id) {
  auto* control = Control<QWidget>(dialog, id);
  return control && control->isEnabled();
}

inline void Click(QWidget& dialog, int id) {
  auto* button = Control<QAbstractButton>(dialog, id);
  QVERIFY2(button, qPrintable(QStringLiteral("no button %1").arg(id)));
  button->click();
}

// Runs `action` on the modal dialog that opens next, once its event loop
// has started; fails the test when none of that type opens.
template <typename Dialog = QDialog, typename Action>
void WhenModal(Action action) {
  QTimer::singleShot(0, [action] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      QFAIL("the expected dialog did not open");
      return;
    }
    action(*dialog);
  });
}

}  // namespace kestrix::guitest
