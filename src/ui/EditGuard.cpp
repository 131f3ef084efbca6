/*
 * Filters its dialog's events so that a plain Esc or a window close first calls edited_. When
 * there are edits, it asks the Discard or Keep editing question, and the dialog ends only on
 * Discard. As the dialog's QObject child, the guard is destroyed with the dialog.
 */
#include "ui/EditGuard.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>

namespace kestrix::ui {

QString DiscardEditsQuestion() {
  return QCoreApplication::translate("kestrix::ui", "Discard the changes made in this dialog?");
}

EditGuard::EditGuard(QDialog* dialog, const Ui& ui, std::function<bool()> edited, std::function<void()> rebase)
    : QObject(dialog), dialog_(dialog), ui_(ui), edited_(std::move(edited)), rebase_(std::move(rebase)) {
  dialog->installEventFilter(this);
}

bool EditGuard::MayDrop() {
  if (!edited_()) return true;
  return ui_.messages.Ask(dialog_, MessageKind::Question, DiscardEditsQuestion(),
                          MessageButtons::DiscardKeepEditing) == Answer::Discard;
}

bool EditGuard::eventFilter(QObject* watched, QEvent* event) {
  if (watched != dialog_) return false;
  if (event->type() == QEvent::KeyPress) {
    // Esc reaches the dialog when the focused control had no use for it.
    const auto* key = static_cast<QKeyEvent*>(event);
    // Esc with any modifier passes on untouched.
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
    if (MayDrop()) dialog_->reject();
    // The Esc is consumed either way, so QDialog does not reject a second time on its own.
    return true;
  }
  // A Close on a dialog that is not visible passes through without asking.
  if (event->type() == QEvent::Close && dialog_->isVisible()) {
    if (MayDrop()) return false;  // QDialog's own close ends it as Cancel
    // Ignoring the event keeps the window open with its edits.
    event->ignore();
    return true;
  }
  return false;
}

}  // namespace kestrix::ui
