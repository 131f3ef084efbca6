#include "texts/LanguagesDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "shell/ControlIds.h"
#include "shell/FieldTexts.h"
#include "texts/PhoneCharacters.h"
#include "ui/FileFilter.h"
#include "ui/ImageText.h"
#include "ui/TypedText.h"

namespace kestrix {
namespace {

constexpr int kIdLanguageList = 1014;
constexpr int kIdDuplicate = 1122;
constexpr int kIdDelete = 1123;
constexpr int kIdLanguageId = 1125;
constexpr int kIdTextList = 1115;
constexpr int kIdText = 1124;
constexpr int kIdSaveLanguage = 1126;
constexpr int kIdLoadLanguage = 1127;
constexpr int kIdSavePack = 1128;
constexpr int kIdLoadPack = 1129;
constexpr int kIdSaveAll = 1130;

const QString kLanguageFilters = QStringLiteral("Language files (*.kxl)|*.kxl|All files (*.*)|*.*||");

// Display texts break lines with CR LF; the text field breaks them with LF.
QString ForField(const std::string& displayText) {
  return ui::FromImageText(displayText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The display text of a field's text, and what of it the language's
// character table cannot hold (it is dropped when the section is rebuilt).
ui::TypedText FromField(QString text, std::optional<std::uint32_t> languageId) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  if (!languageId) return ui::ConvertTypedText(text);
  const auto id = static_cast<std::int32_t>(*languageId);
  return ui::ConvertTypedText(text, [id](std::string_view bytes) { return DroppedDisplayBytes(bytes, id); });
}

// One row of the text list: line breaks would make rows of different
// heights, so there they show as spaces.
QString ForList(const std::string& displayText) {
  return ui::FromImageText(displayText).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

QPushButton* MakeButton(QWidget* parent, int id, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(shell::IdName(id));
  button->setAutoDefault(false);
  return button;
}

ui::FileDialogRequest Request(const QString& suffix, const std::string& proposed) {
  return {{}, suffix, shell::PathText(proposed), ui::ParseWindowsFilterList(kLanguageFilters)};
}

}  // namespace

LanguagesDialog::LanguagesDialog(FlashImage& image, const ui::Ui& ui, QWidget* parent)
    : QDialog(parent), ui_(ui), state_(image) {
  setWindowTitle(tr("Languages"));
  BuildControls();
  FillLanguageList();
}

void LanguagesDialog::BuildControls() {
  auto* languageGroup = new QGroupBox(tr("Languages"), this);
  languages_ = new QListWidget(languageGroup);
  languages_->setObjectName(shell::IdName(kIdLanguageList));
  languages_->setAccessibleName(tr("Languages"));
  duplicate_ = MakeButton(languageGroup, kIdDuplicate, tr("Duplicate"));
  duplicate_->setAccessibleName(tr("Duplicate the language"));
  delete_ = MakeButton(languageGroup, kIdDelete, tr("Del"));
  delete_->setAccessibleName(tr("Delete the language"));
  languageId_ = new QLineEdit(languageGroup);
  languageId_->setObjectName(shell::IdName(kIdLanguageId));
  languageId_->setReadOnly(true);
  auto* idLabel = new QLabel(tr("Language's ID:"), languageGroup);
  idLabel->setBuddy(languageId_);

  auto* languageLayout = new QGridLayout(languageGroup);
  languageLayout->addWidget(languages_, 0, 0, 1, 2);
  languageLayout->addWidget(duplicate_, 1, 0);
  languageLayout->addWidget(delete_, 1, 1);
  languageLayout->addWidget(idLabel, 2, 0, 1, 2);
  languageLayout->addWidget(languageId_, 3, 0, 1, 2);

  auto* textGroup = new QGroupBox(tr("Texts"), this);
  texts_ = new QListWidget(textGroup);
  texts_->setObjectName(shell::IdName(kIdTextList));
  texts_->setAccessibleName(tr("Texts"));
  texts_->setUniformItemSizes(true);
  text_ = new QPlainTextEdit(textGroup);
  text_->setObjectName(shell::IdName(kIdText));
  text_->setAccessibleName(tr("Text"));
  text_->setTabChangesFocus(true);
  text_->setMaximumHeight(fontMetrics().lineSpacing() * 4 + 12);
  leftOut_ = new ui::LeftOutNote(text_, tr("for this language"), textGroup);
  leftOut_->setObjectName(QStringLiteral("leftOutNote"));
  auto* textLayout = new QVBoxLayout(textGroup);
  textLayout->addWidget(texts_, 1);
  textLayout->addWidget(text_);
  textLayout->addWidget(leftOut_);

  auto* fileColumn = new QVBoxLayout;
  saveLanguage_ = MakeButton(this, kIdSaveLanguage, tr("Save language"));
  loadLanguage_ = MakeButton(this, kIdLoadLanguage, tr("Load language"));
  auto* savePack = MakeButton(this, kIdSavePack, tr("Save langpack"));
  auto* loadPack = MakeButton(this, kIdLoadPack, tr("Load langpack"));
  auto* saveAll = MakeButton(this, kIdSaveAll, tr("Save All"));
  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(shell::IdName(shell::kIdOk));
  ok->setDefault(true);
  auto* cancel = MakeButton(this, shell::kIdCancel, tr("Cancel"));
  fileColumn->addWidget(ok);
  fileColumn->addWidget(cancel);
  fileColumn->addSpacing(12);
  for (QPushButton* button : {saveLanguage_, loadLanguage_, savePack, loadPack, saveAll}) fileColumn->addWidget(button);
  fileColumn->addStretch(1);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(languageGroup, 2);
  layout->addWidget(textGroup, 5);
  layout->addLayout(fileColumn);
  resize(760, 420);

  connect(languages_, &QListWidget::currentRowChanged, this, &LanguagesDialog::LanguageSelected);
  connect(texts_, &QListWidget::currentRowChanged, this, &LanguagesDialog::TextSelected);
  connect(text_, &QPlainTextEdit::textChanged, this, &LanguagesDialog::StoreEditedText);
  connect(duplicate_, &QPushButton::clicked, this, &LanguagesDialog::Duplicate);
  connect(delete_, &QPushButton::clicked, this, &LanguagesDialog::Delete);
  connect(saveLanguage_, &QPushButton::clicked, this, &LanguagesDialog::SaveLanguage);
  connect(loadLanguage_, &QPushButton::clicked, this, &LanguagesDialog::LoadLanguage);
  connect(savePack, &QPushButton::clicked, this, &LanguagesDialog::SavePack);
  connect(loadPack, &QPushButton::clicked, this, &LanguagesDialog::LoadPack);
  connect(saveAll, &QPushButton::clicked, this, &LanguagesDialog::SaveAll);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void LanguagesDialog::FillLanguageList() {
  filling_ = true;
  languages_->clear();
  for (const std::string& name : state_.LanguageNames()) languages_->addItem(ui::FromImageText(name));
  languages_->setCurrentRow(state_.currentLanguage());
  filling_ = false;
  ShowLanguage();
}

void LanguagesDialog::ShowLanguage() {
  filling_ = true;
  texts_->clear();
  for (const std::string& text : state_.CurrentTexts()) texts_->addItem(ForList(text));
  texts_->setCurrentRow(state_.currentText());
  const std::optional<std::uint32_t> id = state_.CurrentLanguageId();
  languageId_->setText(id ? QString::number(*id) : QString());
  filling_ = false;
  ShowText();
}

void LanguagesDialog::ShowText() {
  {
    const QSignalBlocker blocker(text_);
    text_->setPlainText(ForField(state_.CurrentTextValue()));
  }
  leftOut_->ShowLeftOut(FromField(text_->toPlainText(), state_.CurrentLanguageId()).leftOut);
  UpdateEnabling();
}

void LanguagesDialog::UpdateEnabling() {
  const bool language = state_.currentLanguage() >= 0;
  for (QPushButton* button : {duplicate_, delete_, saveLanguage_, loadLanguage_}) button->setEnabled(language);
  text_->setEnabled(language && state_.currentText() >= 0);
}

void LanguagesDialog::LanguageSelected(int row) {
  if (filling_ || row < 0) return;
  state_.SelectLanguage(row);
  ShowLanguage();
}

void LanguagesDialog::TextSelected(int row) {
  if (filling_ || row < 0) return;
  state_.SelectText(row);
  ShowText();
}

void LanguagesDialog::StoreEditedText() {
  const int row = state_.currentText();
  if (state_.currentLanguage() < 0 || row < 0) return;
  ui::TypedText typed = FromField(text_->toPlainText(), state_.CurrentLanguageId());
  leftOut_->ShowLeftOut(typed.leftOut);
  state_.StoreEditedText(std::move(typed.bytes));
  if (QListWidgetItem* item = texts_->item(row)) item->setText(ForList(state_.CurrentTextValue()));
}

void LanguagesDialog::Duplicate() {
  state_.Duplicate();
  FillLanguageList();
}

void LanguagesDialog::Delete() {
  state_.Delete();
  FillLanguageList();
}

void LanguagesDialog::ReportFailure(const QString& what, const std::string& message) {
  ui_.messages.Show(this, ui::MessageKind::Warning, tr("%1\n\n%2").arg(what, ui::MessageSentence(message)));
}

void LanguagesDialog::SaveLanguage() {
  if (state_.currentLanguage() < 0) return;
  const auto path = ui_.files.GetSaveFileName(this, Request(QStringLiteral("kxl"), state_.DefaultLanguageFileName()));
  if (!path) return;
  if (const Status saved = state_.SaveLanguage(shell::PathBytes(*path)); !saved) {
    ReportFailure(tr("The language was not saved."), saved.message());
  }
}

void LanguagesDialog::LoadLanguage() {
  if (state_.currentLanguage() < 0) return;
  const auto path = ui_.files.GetOpenFileName(this, Request(QStringLiteral("kxl"), state_.DefaultLanguageFileName()));
  if (!path) return;
  const Status loaded = state_.LoadLanguage(shell::PathBytes(*path));
  FillLanguageList();
  if (!loaded) ReportFailure(tr("The language was not loaded; the texts stay as they were."), loaded.message());
}

void LanguagesDialog::SavePack() {
  const auto path = ui_.files.GetSaveFileName(this, Request(QStringLiteral("kxl"), state_.DefaultPackFileName()));
  if (!path) return;
  if (const Status saved = state_.SavePack(shell::PathBytes(*path)); !saved) {
    ReportFailure(tr("The language pack was not saved."), saved.message());
  }
}

void LanguagesDialog::LoadPack() {
  const auto path = ui_.files.GetOpenFileName(this, Request(QStringLiteral("kxl"), state_.DefaultLanguageFileName()));
  if (!path) return;
  const Status loaded = state_.LoadPack(shell::PathBytes(*path));
  FillLanguageList();
  if (!loaded) ReportFailure(tr("The language pack was not loaded; the texts stay as they were."), loaded.message());
}

void LanguagesDialog::SaveAll() {
  const auto path = ui_.files.GetSaveFileName(this, Request(QString(), state_.DefaultSaveAllName()));
  if (!path) return;
  if (const auto saved = state_.SaveAll(shell::PathBytes(*path)); !saved) {
    ReportFailure(tr("The languages were not all saved."), saved.message());
  }
}

}  // namespace kestrix
