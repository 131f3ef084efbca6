#pragma once

// Undo and redo for the editors that change a model in place (the Fonts
// and Bitmaps dialogs): a step keeps the model as it was before and after
// one edit, on Qt's undo stack. The dialog's Cancel still discards
// everything, as the caller parses the image again.

#include <functional>
#include <utility>

#include <QUndoCommand>
#include <QUndoStack>

class QWidget;

namespace kestrix::ui {

// One edit of target: undo puts back before, redo puts back after; show
// brings the edited place into view afterwards.
template <typename Model>
class SnapshotStep final : public QUndoCommand {
 public:
  SnapshotStep(const QString& text, Model& target, Model before, std::function<void()> show)
      : QUndoCommand(text), target_(target), before_(std::move(before)), after_(target), show_(std::move(show)) {}

  void undo() override {
    target_ = before_;
    if (show_) show_();
  }
  void redo() override {
    // The edit itself has already happened when the step is pushed.
    if (pushed_) {
      pushed_ = false;
      return;
    }
    target_ = after_;
    if (show_) show_();
  }

 private:
  Model& target_;
  Model before_;
  Model after_;
  std::function<void()> show_;
  bool pushed_ = true;
};

// Records the edit that changed target from before; nothing when it did not.
template <typename Model>
bool PushStep(QUndoStack& stack, const QString& text, Model& target, Model before, std::function<void()> show) {
  if (target == before) return false;
  stack.push(new SnapshotStep<Model>(text, target, std::move(before), std::move(show)));
  return true;
}

// Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y redo, anywhere in the dialog but
// in a text field, which keeps its own undo.
void AddUndoShortcuts(QWidget* dialog, QUndoStack* stack);

}  // namespace kestrix::ui
