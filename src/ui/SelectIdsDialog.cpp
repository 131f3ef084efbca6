/*
 * Builds a list of the entries that allows several rows to be selected, with OK and Cancel below
 * it. selected_ is sized once from the entries and is rewritten from the list whenever the
 * selection changes. Its indexes match the rows only while sorting stays off.
 */
#include "ui/SelectIdsDialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "ui/ControlIds.h"
#include "ui/KeyboardAccess.h"
#include "ui/Widgets.h"

namespace kestrix::ui {

SelectIdsDialog::SelectIdsDialog(const QStringList& entries, QWidget* parent, const SelectIdsForm& form)
    : QDialog(parent), selected_(static_cast<std::size_t>(entries.size()), false) {
  setObjectName(IdName(form.dialogId));
  const QString caption = form.caption.isEmpty() ? tr("Select IDs") : form.caption;
  setWindowTitle(caption);
  list_ = new QListWidget(this);
  list_->setObjectName(IdName(form.listId));
  list_->setAccessibleName(caption);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setSortingEnabled(false);
  list_->addItems(entries);
  // With no selection and no current row, every flag stays false until the user clicks. The signal
  // is connected afterwards, so these setup calls never reach TakeSelection.
  list_->clearSelection();
  list_->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
  connect(list_, &QListWidget::itemSelectionChanged, this, &SelectIdsDialog::TakeSelection);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addWidget(MakeOkCancel(this));
  resize(220, 300);
  AddKeyboardAccess(this);
}

// Rewrites every row's flag rather than only the changed one, so Shift and Ctrl ranges come out
// right; the list and selected_ both hold entries.size() items.
void SelectIdsDialog::TakeSelection() {
  for (int row = 0; row < list_->count(); ++row) {
    selected_[static_cast<std::size_t>(row)] = list_->item(row)->isSelected();
  }
}

}  // namespace kestrix::ui
