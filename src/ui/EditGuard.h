#pragma once

// Esc and the title bar's close box end an editor dialog as Cancel does,
// which drops the edits made in it. A press of Esc meant for a field, or a
// stray click on the close box, must not throw away a drawing or a page of
// translation: with unapplied edits they ask first. The Cancel button keeps
// its meaning and does not ask.

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "ui/Ui.h"

class QDialog;

namespace kestrix::ui {

// "Discard the changes made in this dialog?"
QString DiscardEditsQuestion();

class EditGuard final : public QObject {
 public:
  // edited tells whether the dialog holds edits that Cancel would drop;
  // rebase, called by Rebase, takes what it holds now as the new start.
  EditGuard(QDialog* dialog, const Ui& ui, std::function<bool()> edited, std::function<void()> rebase = {});

  bool edited() const { return edited_(); }
  // Edits the dialog has written into the image (a file command that saves
  // or loads through the image) are no longer the dialog's to drop.
  void Rebase() {
    if (rebase_) rebase_();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // True when the dialog may end: nothing to lose, or the user said Discard.
  bool MayDrop();

  QDialog* dialog_;
  Ui ui_;
  std::function<bool()> edited_;
  std::function<void()> rebase_;
};

// Guards dialog's edits of model: an edit is any difference from the model
// as it is now (or at the last Rebase).
template <typename Model>
EditGuard* GuardEdits(QDialog* dialog, const Ui& ui, const Model& model) {
  auto start = std::make_shared<Model>(model);
  return new EditGuard(
      dialog, ui, [&model, start] { return !(model == *start); }, [&model, start] { *start = model; });
}

}  // namespace kestrix::ui
