/*
 * Shows the entries in a list where any number can be selected and copies the list's selection
 * into one flag per entry each time it changes; the caller reads the flags after the dialog
 * closes.
 */
#include "bitmaps/SelectIdsDialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/ControlIds.h"

namespace kestrix::bitmaps {

SelectIdsDialog::SelectIdsDialog(const QStringList& entries, QWidget* parent, const QString& caption, int listId)
    : QDialog(parent), selected_(static_cast<std::size_t>(entries.size()), false) {
  setWindowTitle(caption);
  list_ = new QListWidget(this);
  list_->setObjectName(shell::IdName(listId));
  list_->setAccessibleName(caption);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setSortingEnabled(false);
  list_->addItems(entries);
  // No row starts selected or current, which keeps every flag clear until the user chooses.
  list_->clearSelection();
  list_->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
  // Connected after addItems, so filling the list never calls TakeSelection.
  connect(list_, &QListWidget::itemSelectionChanged, this, &SelectIdsDialog::TakeSelection);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setObjectName(shell::IdName(shell::kIdOk));
  ok->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(shell::IdName(shell::kIdCancel));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addWidget(buttons);
  resize(220, 300);
}

// Rewrites every flag from the list on each change, so deselected rows are cleared too; sorting is
// off, so row i is always entry i.
void SelectIdsDialog::TakeSelection() {
  for (int row = 0; row < list_->count(); ++row) {
    selected_[static_cast<std::size_t>(row)] = list_->item(row)->isSelected();
  }
}

}  // namespace kestrix::bitmaps
