/*
 * Builds the two choice dialogs of the Fonts editor. Each is a column of radio buttons beside a
 * vertical OK/Cancel box, named by control ids, and keyboard access is added once every control
 * and the buttons exist. A caller runs the dialog and reads choice(), which gives 0 when the first
 * button is checked and 1 otherwise.
 */
#include "fonts/FontChoiceDialogs.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/ControlIds.h"
#include "ui/KeyboardAccess.h"
#include "ui/Widgets.h"

namespace kestrix::fonts {

ChangeXSizeDialog::ChangeXSizeDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(ui::IdName(kIdChangeXSizeDialog));
  //: Asked when a computer's font is imported: whether the characters take its widths.
  setWindowTitle(tr("Change X size?"));
  change_ = ui::MakeChoice(this, kIdFirstChoice, tr("Change chars' X size"));
  QRadioButton* keep = ui::MakeChoice(this, kIdSecondChoice, tr("Don't change chars' X size"));
  // The first choice starts checked, so choice() gives 0 unless the user picks the other one.
  change_->setChecked(true);

  auto* layout = new QHBoxLayout(this);
  auto* choices = new QVBoxLayout;
  choices->addWidget(change_);
  choices->addWidget(keep);
  layout->addLayout(choices);
  QDialogButtonBox* buttons = ui::MakeOkCancel(this);
  buttons->setOrientation(Qt::Vertical);
  layout->addWidget(buttons);
  ui::AddKeyboardAccess(this);
}

// Any state but the first button checked reads as 1.
int ChangeXSizeDialog::choice() const { return change_->isChecked() ? 0 : 1; }

LoadFontBmpDialog::LoadFontBmpDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(ui::IdName(kIdLoadFontBmpDialog));
  setWindowTitle(tr("Load Font from BMP as..."));
  original_ = ui::MakeChoice(this, kIdFirstChoice, tr("X Size is original"));
  changed_ = ui::MakeChoice(this, kIdSecondChoice, tr("X Size changed."));
  original_->setChecked(true);
  // changed_ is disabled here and nothing in this file enables it, so with original_ checked from
  // the start the dialog can only answer 0.
  changed_->setEnabled(false);

  space_ = new QLineEdit(QStringLiteral("0"), this);
  space_->setObjectName(ui::IdName(kIdSpaceBetweenChars));
  // The validator allows 0 to 4 and the length allows one digit. The field is disabled, so its
  // text stays "0".
  space_->setValidator(new QIntValidator(0, 4, space_));
  space_->setMaxLength(1);
  space_->setEnabled(false);
  space_->setReadOnly(true);
  space_->setFixedWidth(40);
  // The spacing only means something for the second choice.
  connect(original_, &QRadioButton::toggled, space_, [this](bool on) { space_->setReadOnly(on); });
  //: Pixels left empty between the characters of the picture.
  auto* spaceLabel = new QLabel(tr("Space between chars:"), this);
  spaceLabel->setBuddy(space_);

  auto* layout = new QHBoxLayout(this);
  auto* choices = new QVBoxLayout;
  choices->addWidget(original_);
  choices->addWidget(changed_);
  auto* spaceRow = new QHBoxLayout;
  // The 20-pixel indent places the spacing row under the second choice.
  spaceRow->addSpacing(20);
  spaceRow->addWidget(spaceLabel);
  spaceRow->addWidget(space_);
  spaceRow->addStretch();
  choices->addLayout(spaceRow);
  layout->addLayout(choices);
  QDialogButtonBox* buttons = ui::MakeOkCancel(this);
  buttons->setOrientation(Qt::Vertical);
  layout->addWidget(buttons);
  ui::AddKeyboardAccess(this);
}

int LoadFontBmpDialog::choice() const { return original_->isChecked() ? 0 : 1; }

}  // namespace kestrix::fonts
