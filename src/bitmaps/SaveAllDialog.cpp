/*
 * Builds the choice between putting each bitmap in its own file under an editable prefix and
 * putting them all on one sheet. The constructor places the two choices, the indented prefix field
 * and OK/Cancel in a vertical layout of fixed size. The caller then reads mode() and prefix().
 */
#include "bitmaps/SaveAllDialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/ControlIds.h"
#include "ui/KeyboardAccess.h"
#include "ui/Widgets.h"

namespace kestrix {
namespace {
// Control ids passed to the ui helpers; kIdPrefix becomes the field's object name through
// ui::IdName.
constexpr int kIdSeparateFiles = 1075;
constexpr int kIdOneSheet = 1076;
constexpr int kIdPrefix = 1079;
}  // namespace

SaveAllDialog::SaveAllDialog(const QString& prefix, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("151"));
  setWindowTitle(tr("Save all bitmap as.."));

  separate_ =
      //: The line break and the space after it are part of the caption's look.
      ui::MakeChoice(this, kIdSeparateFiles, tr("Each bitmap in a different file,\n in directory:"));
  prefix_ = new QLineEdit(prefix, this);
  prefix_->setObjectName(ui::IdName(kIdPrefix));
  prefix_->setAccessibleName(tr("Folder and start of the file names"));
  // The field is wide enough for about 48 characters of the dialog's font, so a long folder prefix
  // stays visible.
  prefix_->setMinimumWidth(prefix_->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
  sheet_ = ui::MakeChoice(this, kIdOneSheet, tr("All bitmap in one file (for easier editing)"));
  // The box is checked before the connection below exists, so the handler does not run now and the
  // prefix starts editable.
  separate_->setChecked(true);
  // The prefix only names the separate files; with one sheet the file
  // dialog asks for the name.
  connect(separate_, &QRadioButton::toggled, this, [this](bool separate) { prefix_->setReadOnly(!separate); });

  QDialogButtonBox* buttons = ui::MakeOkCancel(this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(separate_);
  auto* indented = new QHBoxLayout;
  indented->addSpacing(20);
  indented->addWidget(prefix_);
  layout->addLayout(indented);
  layout->addSpacing(6);
  layout->addWidget(sheet_);
  layout->addSpacing(6);
  layout->addWidget(buttons);
  // The dialog takes the layout's preferred size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  ui::AddKeyboardAccess(this);
}

// Only a checked sheet choice means one sheet; every other state reads as separate files.
SaveAllDialog::Mode SaveAllDialog::mode() const { return sheet_->isChecked() ? kOneSheet : kSeparateFiles; }

QString SaveAllDialog::prefix() const { return prefix_->text(); }

}  // namespace kestrix
