#include "fonts/FontChoiceDialogs.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/ControlIds.h"

namespace kestrix::fonts {

namespace {

QRadioButton* Choice(int id, const QString& text, QWidget* parent) {
  auto* button = new QRadioButton(text, parent);
  button->setObjectName(shell::IdName(id));
  return button;
}

QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setObjectName(shell::IdName(shell::kIdOk));
  ok->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(shell::IdName(shell::kIdCancel));
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace

ChangeXSizeDialog::ChangeXSizeDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Change X size?"));
  change_ = Choice(kIdFirstChoice, QStringLiteral("Change chars' X size"), this);
  QRadioButton* keep = Choice(kIdSecondChoice, QStringLiteral("Don't change chars' X size"), this);
  change_->setChecked(true);

  auto* layout = new QHBoxLayout(this);
  auto* choices = new QVBoxLayout;
  choices->addWidget(change_);
  choices->addWidget(keep);
  layout->addLayout(choices);
  QDialogButtonBox* buttons = OkCancel(this);
  buttons->setOrientation(Qt::Vertical);
  layout->addWidget(buttons);
}

int ChangeXSizeDialog::choice() const { return change_->isChecked() ? 0 : 1; }

LoadFontBmpDialog::LoadFontBmpDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Load Font from BMP as..."));
  original_ = Choice(kIdFirstChoice, QStringLiteral("X Size is original"), this);
  changed_ = Choice(kIdSecondChoice, QStringLiteral("X Size changed."), this);
  original_->setChecked(true);
  changed_->setEnabled(false);

  space_ = new QLineEdit(QStringLiteral("0"), this);
  space_->setObjectName(shell::IdName(kIdSpaceBetweenChars));
  space_->setValidator(new QIntValidator(0, 4, space_));
  space_->setMaxLength(1);
  space_->setEnabled(false);
  space_->setReadOnly(true);
  space_->setFixedWidth(40);
  // The spacing only means something for the second choice.
  connect(original_, &QRadioButton::toggled, space_, [this](bool on) { space_->setReadOnly(on); });
  auto* spaceLabel = new QLabel(QStringLiteral("Space between chars:"), this);
  spaceLabel->setBuddy(space_);

  auto* layout = new QHBoxLayout(this);
  auto* choices = new QVBoxLayout;
  choices->addWidget(original_);
  choices->addWidget(changed_);
  auto* spaceRow = new QHBoxLayout;
  spaceRow->addSpacing(20);
  spaceRow->addWidget(spaceLabel);
  spaceRow->addWidget(space_);
  spaceRow->addStretch();
  choices->addLayout(spaceRow);
  layout->addLayout(choices);
  QDialogButtonBox* buttons = OkCancel(this);
  buttons->setOrientation(Qt::Vertical);
  layout->addWidget(buttons);
}

int LoadFontBmpDialog::choice() const { return original_->isChecked() ? 0 : 1; }

int LoadFontBmpDialog::spaceBetweenChars() const { return spaceValue_; }

void LoadFontBmpDialog::accept() {
  bool ok = false;
  const int value = space_->text().toInt(&ok);
  spaceValue_ = ok ? std::clamp(value, 0, 4) : 0;
  QDialog::accept();
}

}  // namespace kestrix::fonts
