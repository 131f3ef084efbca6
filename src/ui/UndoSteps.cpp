/*
 * Creates the stack's undo and redo actions, names them, gives them their keys and adds them to
 * the dialog.
 */
#include "ui/UndoSteps.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace kestrix::ui {

void AddUndoShortcuts(QWidget* dialog, QUndoStack* stack) {
  QAction* undo = stack->createUndoAction(dialog);
  undo->setObjectName(QStringLiteral("undo"));
  undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
  // The keys fire only while focus is inside the dialog or its children.
  undo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  QAction* redo = stack->createRedoAction(dialog);
  redo->setObjectName(QStringLiteral("redo"));
  redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  redo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  dialog->addAction(undo);
  dialog->addAction(redo);
}

}  // namespace kestrix::ui
