#include "operators/OperatorsDialog.h"

#include <algorithm>

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "operators/Country.h"
#include "operators/OperatorFiles.h"
#include "operators/OperatorsControlIds.h"
#include "ui/ControlIds.h"
#include "ui/EditGuard.h"
#include "ui/FileFilter.h"
#include "ui/ImageText.h"
#include "ui/KeyboardAccess.h"
#include "ui/NumberField.h"
#include "ui/PathText.h"
#include "ui/TypedText.h"
#include "ui/Widgets.h"

namespace kestrix {
namespace {

using namespace operator_ids;

// The code fields take digits only, as the framework's number fields do;
// an empty field is still possible and is refused when read.
void DigitsOnly(QLineEdit* field) {
  field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
}

// Sets a field without moving the caret more than the new text requires.
void ShowBack(QLineEdit* field, const QString& text) {
  if (field->text() == text) return;
  const int caret = std::min(field->cursorPosition(), static_cast<int>(text.size()));
  field->setText(text);
  field->setCursorPosition(caret);
}

}  // namespace

OperatorsDialog::OperatorsDialog(FlashImage& image, OperatorTable& table, const ui::Ui& ui, QWidget* parent)
    : QDialog(parent), ui_(ui), state_(image, table) {
  setObjectName(ui::IdName(kIdOperatorsDialog));
  setWindowTitle(tr("Operators"));
  BuildControls();
  RefreshCountryList();
  ui::AddKeyboardAccess(this);
  guard_ = ui::GuardEdits(this, ui_, table);
}

void OperatorsDialog::BuildControls() {
  auto* countriesLabel = new QLabel(tr("Countries"), this);
  countries_ = new QListWidget(this);
  countries_->setObjectName(ui::IdName(kIdCountryList));
  countriesLabel->setBuddy(countries_);
  //: Adds a country (or, in the operators' group, an operator).
  addCountry_ = ui::MakeButton(this, kIdAddCountry, tr("Add"), tr("Add a country"));
  //: Short for "Delete": removes the selected country or operator.
  deleteCountry_ = ui::MakeButton(this, kIdDeleteCountry, tr("Del"), tr("Delete the country"));

  auto* operatorGroup = new QGroupBox(tr("Operators in the country:"), this);
  operators_ = new QListWidget(operatorGroup);
  operators_->setObjectName(ui::IdName(kIdOperatorList));
  operators_->setAccessibleName(tr("Operators in the country"));
  addOperator_ = ui::MakeButton(operatorGroup, kIdAddOperator, tr("Add"), tr("Add an operator"));
  deleteOperator_ = ui::MakeButton(operatorGroup, kIdDeleteOperator, tr("Del"), tr("Delete the operator"));
  operatorName_ = ui::MakeField(operatorGroup, kIdOperatorName);
  operatorName_->setMaxLength(static_cast<int>(kMaxOperatorNameLength));
  // Room for a usual name however long the captions beside it grow (a
  // longer language, a larger font): the dialog widens instead.
  operatorName_->setMinimumWidth(operatorName_->fontMetrics().averageCharWidth() * 16);
  operatorCode_ = ui::MakeField(operatorGroup, kIdOperatorCode);
  DigitsOnly(operatorCode_);
  //: Labels the field with the network operator's name.
  auto* operatorNameLabel = new QLabel(tr("Operator:"), operatorGroup);
  operatorNameLabel->setBuddy(operatorName_);
  //: The network code (MNC) of the operator.
  auto* operatorCodeLabel = new QLabel(tr("Operator's code:"), operatorGroup);
  operatorCodeLabel->setBuddy(operatorCode_);

  auto* operatorLayout = new QGridLayout(operatorGroup);
  operatorLayout->addWidget(operators_, 0, 0, 1, 2);
  operatorLayout->addWidget(addOperator_, 1, 0);
  operatorLayout->addWidget(deleteOperator_, 1, 1);
  operatorLayout->addWidget(operatorNameLabel, 2, 0);
  operatorLayout->addWidget(operatorName_, 2, 1);
  operatorLayout->addWidget(operatorCodeLabel, 3, 0);
  operatorLayout->addWidget(operatorCode_, 3, 1);

  //: %1 lists the typed characters a name in the phone cannot hold.
  operatorNameNote_ = new ui::LeftOutNote(
      operatorName_, tr("%1 cannot be stored in an operator's name and will be left out."), operatorGroup);
  operatorNameNote_->setObjectName(QStringLiteral("operatorNameNote"));
  operatorLayout->addWidget(operatorNameNote_, 4, 0, 1, 2);

  auto* countryGroup = new QGroupBox(tr("Country's data:"), this);
  countryName_ = ui::MakeField(countryGroup, kIdCountryName);
  countryCode_ = ui::MakeField(countryGroup, kIdCountryCode);
  DigitsOnly(countryCode_);
  auto* countryNameLabel = new QLabel(tr("Country:"), countryGroup);
  countryNameLabel->setBuddy(countryName_);
  //: The mobile country code (MCC).
  auto* countryCodeLabel = new QLabel(tr("Country's code:"), countryGroup);
  countryCodeLabel->setBuddy(countryCode_);
  auto* countryLayout = new QGridLayout(countryGroup);
  countryLayout->addWidget(countryNameLabel, 0, 0);
  countryLayout->addWidget(countryName_, 0, 1);
  countryLayout->addWidget(countryCodeLabel, 1, 0);
  countryLayout->addWidget(countryCode_, 1, 1);
  //: %1 lists the typed characters a name in the phone cannot hold.
  countryNameNote_ = new ui::LeftOutNote(
      countryName_, tr("%1 cannot be stored in a country's name and will be left out."), countryGroup);
  countryNameNote_->setObjectName(QStringLiteral("countryNameNote"));
  countryLayout->addWidget(countryNameNote_, 2, 0, 1, 2);

  //: Saves every country and operator to one file.
  auto* saveAll = ui::MakeButton(this, kIdSaveAll, tr("Save all"));
  //: Loads every country and operator from one file.
  auto* loadAll = ui::MakeButton(this, kIdLoadAll, tr("Load all"));
  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(ui::IdName(ui::kIdOk));
  ok->setDefault(true);
  auto* cancel = ui::MakeButton(this, ui::kIdCancel, tr("Cancel"));

  auto* left = new QGridLayout;
  left->addWidget(countriesLabel, 0, 0, 1, 2);
  left->addWidget(countries_, 1, 0, 1, 2);
  left->addWidget(addCountry_, 2, 0);
  left->addWidget(deleteCountry_, 2, 1);
  left->setRowStretch(1, 1);

  auto* top = new QHBoxLayout;
  top->addLayout(left, 2);
  top->addWidget(operatorGroup, 3);

  auto* buttons = new QGridLayout;
  buttons->setRowStretch(0, 1);
  buttons->addWidget(saveAll, 1, 0);
  buttons->addWidget(loadAll, 2, 0);
  buttons->addWidget(ok, 1, 1);
  buttons->addWidget(cancel, 2, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(countryGroup, 1);
  bottom->addLayout(buttons);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(bottom);
  resize(440, 440);

  connect(countries_, &QListWidget::currentRowChanged, this, &OperatorsDialog::CountrySelected);
  connect(operators_, &QListWidget::currentRowChanged, this, &OperatorsDialog::OperatorSelected);
  // Only what the user types is stored: the dialog's own updates of the
  // fields must not be read back as edits.
  connect(countryName_, &QLineEdit::textEdited, this, &OperatorsDialog::CountryNameEdited);
  connect(countryCode_, &QLineEdit::textEdited, this, &OperatorsDialog::CountryCodeEdited);
  connect(operatorName_, &QLineEdit::textEdited, this, &OperatorsDialog::OperatorNameEdited);
  connect(operatorCode_, &QLineEdit::textEdited, this, &OperatorsDialog::OperatorCodeEdited);
  // A code is checked as it is typed, but only marked while it would be
  // refused: the refusal is shown when the entry ends, and the field shows
  // the kept code again.
  for (QLineEdit* code : {countryCode_, operatorCode_}) {
    new ui::NumberFieldCheck(
        code, [this, code](const QString&) { return CodeRefusal(code); },
        [this, code](const QString& refusal) {
          ui_.messages.Show(this, ui::MessageKind::Warning, refusal);
          ShowKeptCode(code);
        });
    // Leaving a code field that holds a valid number ends its entry.
    connect(code, &QLineEdit::editingFinished, this, [this, code] {
      if (CodeRefusal(code).isEmpty()) state_.FinishCodeEntries();
    });
  }
  connect(addCountry_, &QPushButton::clicked, this, &OperatorsDialog::AddCountry);
  connect(deleteCountry_, &QPushButton::clicked, this, &OperatorsDialog::DeleteCountry);
  connect(addOperator_, &QPushButton::clicked, this, &OperatorsDialog::AddOperator);
  connect(deleteOperator_, &QPushButton::clicked, this, &OperatorsDialog::DeleteOperator);
  connect(saveAll, &QPushButton::clicked, this, &OperatorsDialog::SaveAll);
  connect(loadAll, &QPushButton::clicked, this, &OperatorsDialog::LoadAll);
  connect(ok, &QPushButton::clicked, this, &OperatorsDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void OperatorsDialog::RefreshCountryList() {
  filling_ = true;
  countries_->clear();
  for (const std::string& name : state_.CountryNames()) countries_->addItem(ui::FromImageText(name));
  countries_->setCurrentRow(state_.currentCountry());
  filling_ = false;
  ShowCountry();
}

void OperatorsDialog::ShowCountry() {
  const bool country = state_.HasCountry();
  for (QWidget* widget : std::initializer_list<QWidget*>{deleteCountry_, countryName_, countryCode_, addOperator_}) {
    widget->setEnabled(country);
  }
  countryName_->setText(ui::FromImageText(state_.CountryName()));
  countryNameNote_->ShowLeftOut({});
  countryCode_->setText(country ? QString::number(state_.CountryCode()) : QString());
  RefreshOperatorList();
}

void OperatorsDialog::RefreshOperatorList() {
  filling_ = true;
  operators_->clear();
  for (const std::string& name : state_.OperatorNames()) operators_->addItem(ui::FromImageText(name));
  operators_->setCurrentRow(state_.currentOperator());
  filling_ = false;
  ShowOperator();
}

void OperatorsDialog::ShowOperator() {
  const bool selected = state_.HasOperator();
  for (QWidget* widget : std::initializer_list<QWidget*>{deleteOperator_, operatorName_, operatorCode_}) {
    widget->setEnabled(selected);
  }
  operatorName_->setText(ui::FromImageText(state_.OperatorName()));
  operatorNameNote_->ShowLeftOut({});
  operatorCode_->setText(QString::number(state_.OperatorCode()));
}

void OperatorsDialog::CountrySelected(int row) {
  if (filling_ || row < 0) return;
  state_.SelectCountry(row);
  ShowCountry();
}

void OperatorsDialog::OperatorSelected(int row) {
  if (filling_ || row < 0) return;
  state_.SelectOperator(row);
  ShowOperator();
}

void OperatorsDialog::Warn(const std::string& message) {
  if (!message.empty()) ui_.messages.Show(this, ui::MessageKind::Warning, QString::fromStdString(message));
}

// A refusal names its field and says which code is kept, since the field
// itself still shows the refused text.
QString OperatorsDialog::CodeRefusal(QLineEdit* field) const {
  const bool country = field == countryCode_;
  if (!field->isEnabled()) return {};
  const CodeEntry entry = ReadCodeField(field->text().toStdString(), 0, country ? kMaxCountryCode : kMaxOperatorCode);
  if (entry.value) return {};
  return CodeMessage(country, entry.message);
}

QString OperatorsDialog::CodeMessage(bool country, const std::string& message) const {
  //: %1 names the code field ("Country's code" or "Operator's code"), %2
  //: says why the typed code is refused, %3 is the code that is kept.
  return tr("%1: %2\n\nThe code stays %3.")
      .arg(country ? tr("Country's code") : tr("Operator's code"), QString::fromStdString(message))
      .arg(country ? state_.CountryCode() : state_.OperatorCode());
}

void OperatorsDialog::CountryNameEdited(const QString& text) {
  const ui::TypedText typed = ui::ConvertTypedText(text);
  countryNameNote_->ShowLeftOut(typed.leftOut);
  const std::string stored = state_.StoreCountryName(typed.bytes);
  // The field keeps a character that will be left out, so the note under
  // it points at something the user can see; the cut to four characters
  // shows at once.
  if (typed.leftOut.isEmpty() || stored.size() < typed.bytes.size()) ShowBack(countryName_, ui::FromImageText(stored));
  if (QListWidgetItem* item = countries_->item(state_.currentCountry())) item->setText(ui::FromImageText(stored));
}

void OperatorsDialog::CountryCodeEdited(const QString& text) { state_.StoreCountryCode(text.toStdString()); }

void OperatorsDialog::OperatorNameEdited(const QString& text) {
  const ui::TypedText typed = ui::ConvertTypedText(text);
  operatorNameNote_->ShowLeftOut(typed.leftOut);
  Warn(state_.StoreOperatorName(typed.bytes));
  if (QListWidgetItem* item = operators_->item(state_.currentOperator())) {
    item->setText(ui::FromImageText(state_.OperatorName()));
  }
}

void OperatorsDialog::OperatorCodeEdited(const QString& text) { state_.StoreOperatorCode(text.toStdString()); }

void OperatorsDialog::ShowKeptCode(QLineEdit* field) {
  const bool country = field == countryCode_;
  ShowBack(field, QString::number(country ? state_.CountryCode() : state_.OperatorCode()));
  state_.FinishCodeEntries();
}

void OperatorsDialog::accept() {
  // A code field left with a refused number would close on a value the
  // user did not enter: the dialog stays, with the kept code in the field
  // to type over.
  for (QLineEdit* field : {countryCode_, operatorCode_}) {
    if (const QString refusal = CodeRefusal(field); !refusal.isEmpty()) {
      ui_.messages.Show(this, ui::MessageKind::Warning, refusal);
      ShowKeptCode(field);
      field->setFocus();
      field->selectAll();
      return;
    }
  }
  QDialog::accept();
}

void OperatorsDialog::AddCountry() {
  state_.AddCountry();
  RefreshCountryList();
}

void OperatorsDialog::DeleteCountry() {
  state_.DeleteCountry();
  RefreshCountryList();
}

void OperatorsDialog::AddOperator() {
  state_.AddOperator();
  RefreshOperatorList();
}

void OperatorsDialog::DeleteOperator() {
  state_.DeleteOperator();
  RefreshOperatorList();
}

void OperatorsDialog::SaveAll() {
  const ui::FileDialogRequest request{{},
                                      ui::DefaultSuffix(kOperatorFileFormat),
                                      ui::PathText(state_.DefaultFileName()),
                                      ui::FormatFilters({&kOperatorFileFormat})};
  const auto path = ui_.files.GetSaveFileName(this, request);
  if (!path) return;
  const Status saved = state_.SaveAll(ui::PathBytes(*path));
  // The table is in the image now: Cancel no longer drops it.
  if (saved) guard_->Rebase();
  if (!saved) {
    ui_.messages.Show(this, ui::MessageKind::Warning,
                      tr("The operators were not saved.\n\n%1").arg(ui::MessageSentence(saved.message())));
  }
}

void OperatorsDialog::LoadAll() {
  const ui::FileDialogRequest request{{},
                                      ui::DefaultSuffix(kOperatorFileFormat),
                                      ui::PathText(state_.DefaultFileName()),
                                      ui::FormatFilters({&kOperatorFileFormat})};
  const auto path = ui_.files.GetOpenFileName(this, request);
  if (!path) return;
  const Status loaded = state_.LoadAll(ui::PathBytes(*path));
  RefreshCountryList();
  guard_->Rebase();
  if (!loaded) {
    ui_.messages.Show(this, ui::MessageKind::Warning,
                      tr("The operators were not loaded; they stay as they were.\n\n%1")
                          .arg(ui::MessageSentence(loaded.message())));
  }
}

}  // namespace kestrix
