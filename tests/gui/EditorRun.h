#pragma once

// Runs a feature's editor from its main-window button the way a user does:
// the button starts the modal dialog, `act` works in it once it runs and
// ends it with OK or Cancel. A dialog that `act` leaves open (a failed check
// returned early) is cancelled, so a failing test never hangs.

#include <functional>

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "GuiTestSupport.h"
#include "shell/MainWindow.h"

namespace kestrix::guitest {

// Types text into the focused-or-not widget key by key. Unlike
// QTest::keyClicks it takes any character, as a keyboard layout would give.
inline void TypeKeys(QWidget* widget, const QString& text) {
  for (const QChar character : text) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
  }
}

// True when the dialog of type Dialog was found and `act` ran to its end.
template <typename Dialog>
bool RunEditor(shell::MainWindow& window, int buttonId, const std::function<void(Dialog&)>& act) {
  bool ran = false;
  QTimer::singleShot(0, &window, [&] {
    QPointer<Dialog> dialog = window.findChild<Dialog*>();
    if (!dialog) {
      if (auto* other = window.findChild<QDialog*>()) other->reject();
      return;
    }
    act(*dialog);
    ran = true;
    if (dialog && dialog->isVisible()) {
      ran = false;
      dialog->reject();
    }
  });
  auto* button = Control<QPushButton>(window, buttonId);
  if (!button || !button->isEnabled()) return false;
  button->click();
  return ran;
}

}  // namespace kestrix::guitest
