/*
 * Provides the program's file dialogs, message boxes, item choice and font choice using Qt's stock
 * dialogs. Both file dialogs go through RunFileDialog, which fills a QFileDialog from the request
 * and returns the first selected path, or nothing. Message boxes translate MessageKind and
 * MessageButtons into Qt's icons and buttons, and Ask translates the pressed button back into an
 * Answer. MessageTitle supplies the title of every box.
 */
#include "ui/QtUi.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "ui/FileFilter.h"
#include "ui/KeyboardAccess.h"

namespace kestrix::ui {
namespace {

// Qt's own file dialog rather than the desktop's: only it shows each type
// list entry with exactly the text Kestrix gives it (HideNameFilterDetails,
// see QtNameFilter), the same on every desktop.
std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogRequest& request, bool save) {
  QFileDialog dialog(parent, request.title);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // Qt appends this suffix when a saved name has none.
  dialog.setDefaultSuffix(request.defaultSuffix);
  QStringList filters;
  for (const FileFilter& filter : request.filters) filters.append(QtNameFilter(filter));
  // With no filters, the dialog keeps Qt's default filter.
  if (!filters.isEmpty()) dialog.setNameFilters(filters);

  // An empty initial path opens the current directory. A directory opens as itself. Any other path
  // opens its folder with the file name preselected, whether or not the file exists.
  const QFileInfo initial(request.initialPath.isEmpty() ? QDir::currentPath() : request.initialPath);
  if (initial.isDir()) {
    dialog.setDirectory(initial.absoluteFilePath());
  } else {
    dialog.setDirectory(initial.absolutePath());
    dialog.selectFile(initial.fileName());
  }

  // Cancel or an empty selection both give nullopt.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.first();
}

QMessageBox::Icon IconFor(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Question: return QMessageBox::Question;
  }
  // Reached only for a value outside the listed cases.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsFor(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::SaveDiscardCancel: return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    // Here Cancel stands for keeping on editing; Ask renames it.
    case MessageButtons::DiscardKeepEditing: return QMessageBox::Discard | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

}  // namespace

QString MessageTitle() { return QStringLiteral("Kestrix"); }

std::optional<QString> QtUi::GetOpenFileName(QWidget* parent, const FileDialogRequest& request) {
  return RunFileDialog(parent, request, false);
}

std::optional<QString> QtUi::GetSaveFileName(QWidget* parent, const FileDialogRequest& request) {
  return RunFileDialog(parent, request, true);
}

void QtUi::Show(QWidget* parent, MessageKind kind, const QString& text) {
  QMessageBox box(IconFor(kind), MessageTitle(), text, QMessageBox::Ok, parent);
  box.exec();
}

Answer QtUi::Ask(QWidget* parent, MessageKind kind, const QString& text, MessageButtons buttons) {
  QMessageBox box(IconFor(kind), MessageTitle(), text, ButtonsFor(buttons), parent);
  if (buttons == MessageButtons::DiscardKeepEditing) {
    // Going on with the work is the safe answer, and Esc's.
    box.button(QMessageBox::Cancel)->setText(QCoreApplication::translate("kestrix::ui", "Keep editing"));
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
  }
  // Runs after the button texts are final, so "Keep editing" gets a key too. Only Alt keys are
  // added here, not the Return filter.
  AddAltKeys(&box);
  switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Save: return Answer::Save;
    case QMessageBox::Discard: return Answer::Discard;
    // Any other result, such as Cancel or a closed box, becomes Cancel, or No for a box without
    // Cancel.
    default: return buttons == MessageButtons::YesNo ? Answer::No : Answer::Cancel;
  }
}

std::optional<int> QtUi::Choose(QWidget* parent, const QString& text, const QStringList& items) {
  bool chosen = false;
  // The list is not editable and starts at item 0. The returned text is mapped back to its index,
  // which is the first match if items repeat.
  const QString item = QInputDialog::getItem(parent, MessageTitle(), text, items, 0, false, &chosen);
  if (!chosen) return std::nullopt;
  const auto index = items.indexOf(item);
  // A text not found among the items gives nullopt.
  if (index < 0) return std::nullopt;
  return static_cast<int>(index);
}

std::optional<QFont> QtUi::ChooseFont(QWidget* parent, const QFont& initial) {
  bool chosen = false;
  // The dialog opens on initial, and Cancel gives nullopt.
  const QFont font = QFontDialog::getFont(&chosen, initial, parent);
  if (!chosen) return std::nullopt;
  return font;
}

}  // namespace kestrix::ui
