/*
 * A Qt dialog that shows a LanguageEditorState and forwards the user's events to it. Each control
 * is named by its ID from LanguagesControlIds.h. After any change, one refresh chain redraws the
 * dialog: FillLanguageList refills the language list, then ShowLanguage refills the text list,
 * then ShowText fills the field, and ShowText finally calls UpdateEnabling, UpdatePreview and
 * UpdateRoom. While a list is being refilled, `filling_` is set, so the row-change signals from
 * clear, addItem and setCurrentRow do not reach the state. The field holds the state's Unicode
 * form with LF line breaks, while the state keeps CR LF. After each successful save or load,
 * guard_ is rebased. OK is refused while the room line reports that the texts do not fit.
 */
#include "texts/LanguagesDialog.h"

#include <algorithm>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "texts/LanguageFiles.h"
#include "texts/LanguagesControlIds.h"
#include "texts/PhoneCharacters.h"
#include "texts/PoFile.h"
#include "texts/TextPreviewView.h"
#include "ui/ControlIds.h"
#include "ui/EditGuard.h"
#include "ui/FileFilter.h"
#include "ui/ImageText.h"
#include "ui/KeyboardAccess.h"
#include "ui/PathText.h"
#include "ui/TypedText.h"
#include "ui/Widgets.h"

namespace kestrix {
namespace {

using namespace language_ids;

// The field and the list show the texts' Unicode form (a wide-text language
// as characters). Its line breaks are CR LF; the text field's are LF.
QString ForField(const std::string& unicodeText) {
  // "A\r\nB" becomes "A\nB", as a QPlainTextEdit holds it.
  return QString::fromStdString(unicodeText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The Unicode form of a field's text, with the display text's line breaks.
std::string FromField(QString text) {
  // Existing CR LF pairs are collapsed first, so a pasted CR LF does not turn into CR CR LF. Then
  // every LF becomes CR LF: "A\r\nB\nC" gives "A\r\nB\r\nC".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text.toStdString();
}

// What of a field's text the language cannot hold: every character of a
// wide-text language has a form; an 8-bit language keeps only what has a
// Windows-1250 form and a place in its character table.
QString LeftOutOf(QString text, const LanguageBlock* language) {
  // An empty string hides the note: there is nothing to check without a language, and a wide-text
  // language can hold every character.
  if (language == nullptr || language->IsWide()) return {};
  // The same line-break conversion as FromField is applied, so the characters checked here are
  // those that StoreEditedText hands to the state.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  const auto id = static_cast<std::int32_t>(language->languageId);
  // The language's ID goes to DroppedDisplayBytes for the check. The lambda captures it by value,
  // and leftOut names what would be dropped.
  return ui::ConvertTypedText(text, [id](std::string_view bytes) { return DroppedDisplayBytes(bytes, id); }).leftOut;
}

// One row of the text list: line breaks would make rows of different
// heights, so there they show as spaces.
QString ForList(const std::string& unicodeText) {
  // Each CR LF becomes one space, so "A\r\nB" shows as "A B". This keeps rows the same height,
  // which setUniformItemSizes on the list relies on.
  return QString::fromStdString(unicodeText).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

// A file dialog for one format; Save All proposes a base name, without a suffix.
ui::FileDialogRequest Request(const FileFormat& format, const std::string& proposed, bool withSuffix = true) {
  // Save All passes an empty suffix, so the dialog does not append ".kxl" to the proposed stem.
  return {{}, withSuffix ? ui::DefaultSuffix(format) : QString(), ui::PathText(proposed), ui::FormatFilters({&format})};
}

}  // namespace

LanguagesDialog::LanguagesDialog(FlashImage& image, LanguageTable& languages, const FontModel& fonts,
                                 const ui::Ui& ui, QWidget* parent)
    : QDialog(parent), ui_(ui), state_(image, languages, fonts) {
  setObjectName(ui::IdName(kIdLanguagesDialog));
  setWindowTitle(tr("Languages"));
  BuildControls();
  FillLanguageList();
  ui::AddKeyboardAccess(this);
  // The guard is set up last, over the language table, once the controls have been built and
  // filled.
  guard_ = ui::GuardEdits(this, ui_, languages);
}

void LanguagesDialog::BuildControls() {
  auto* languageGroup = new QGroupBox(tr("Languages"), this);
  languages_ = new QListWidget(languageGroup);
  languages_->setObjectName(ui::IdName(kIdLanguageList));
  languages_->setAccessibleName(tr("Languages"));
  duplicate_ = ui::MakeButton(languageGroup, kIdDuplicate, tr("Duplicate"));
  duplicate_->setAccessibleName(tr("Duplicate the language"));
  //: Short for "Delete": removes the selected language.
  delete_ = ui::MakeButton(languageGroup, kIdDelete, tr("Del"));
  delete_->setAccessibleName(tr("Delete the language"));
  languageId_ = new QLineEdit(languageGroup);
  languageId_->setObjectName(ui::IdName(kIdLanguageId));
  languageId_->setReadOnly(true);
  auto* idLabel = new QLabel(tr("Language's ID:"), languageGroup);
  idLabel->setBuddy(languageId_);

  auto* languageLayout = new QGridLayout(languageGroup);
  // The language list spans both columns, with Duplicate and Del side by side under it.
  languageLayout->addWidget(languages_, 0, 0, 1, 2);
  languageLayout->addWidget(duplicate_, 1, 0);
  languageLayout->addWidget(delete_, 1, 1);
  languageLayout->addWidget(idLabel, 2, 0, 1, 2);
  languageLayout->addWidget(languageId_, 3, 0, 1, 2);

  auto* textGroup = new QGroupBox(tr("Texts"), this);
  texts_ = new QListWidget(textGroup);
  texts_->setObjectName(ui::IdName(kIdTextList));
  texts_->setAccessibleName(tr("Texts"));
  // Uniform row heights hold because ForList flattens line breaks.
  texts_->setUniformItemSizes(true);
  text_ = new QPlainTextEdit(textGroup);
  text_->setObjectName(ui::IdName(kIdText));
  //: The field that edits the selected text of the language.
  text_->setAccessibleName(tr("Text"));
  text_->setTabChangesFocus(true);
  // The field is at most four text lines high plus 12 pixels of frame, leaving room for the list
  // and the preview.
  text_->setMaximumHeight(fontMetrics().lineSpacing() * 4 + 12);
  //: %1 lists the typed characters the language has no form for.
  leftOut_ = new ui::LeftOutNote(text_, tr("%1 cannot be stored for this language and will be left out."), textGroup);
  leftOut_->setObjectName(QStringLiteral("leftOutNote"));
  auto* textLayout = new QVBoxLayout(textGroup);
  textLayout->addWidget(texts_, 1);
  textLayout->addWidget(text_);
  textLayout->addWidget(leftOut_);
  BuildPreview(textGroup, textLayout);

  // NEWLANGUAGEACTION: the new button, calling the state's action.
  auto* fileColumn = new QVBoxLayout;
  saveLanguage_ = ui::MakeButton(this, kIdSaveLanguage, tr("Save language"));
  loadLanguage_ = ui::MakeButton(this, kIdLoadLanguage, tr("Load language"));
  //: Saves the whole language pack (every language) to a file.
  auto* savePack = ui::MakeButton(this, kIdSavePack, tr("Save langpack"));
  auto* loadPack = ui::MakeButton(this, kIdLoadPack, tr("Load langpack"));
  auto* saveAll = ui::MakeButton(this, kIdSaveAll, tr("Save All"));
  exportTranslation_ = ui::MakeButton(this, kIdExportTranslation, tr("Export for translation..."));
  importTranslation_ = ui::MakeButton(this, kIdImportTranslation, tr("Import translation..."));
  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(ui::IdName(ui::kIdOk));
  ok->setDefault(true);
  auto* cancel = ui::MakeButton(this, ui::kIdCancel, tr("Cancel"));
  fileColumn->addWidget(ok);
  fileColumn->addWidget(cancel);
  fileColumn->addSpacing(12);
  // The file buttons are set below OK and Cancel, after a 12-pixel gap, with the translation
  // buttons after another gap.
  for (QPushButton* button : {saveLanguage_, loadLanguage_, savePack, loadPack, saveAll}) fileColumn->addWidget(button);
  fileColumn->addSpacing(12);
  fileColumn->addWidget(exportTranslation_);
  fileColumn->addWidget(importTranslation_);
  fileColumn->addStretch(1);

  auto* layout = new QHBoxLayout(this);
  // The text group gets five parts of the extra width for every two parts the language group gets.
  layout->addWidget(languageGroup, 2);
  layout->addWidget(textGroup, 5);
  layout->addLayout(fileColumn);
  resize(820, 680);

  connect(languages_, &QListWidget::currentRowChanged, this, &LanguagesDialog::LanguageSelected);
  connect(texts_, &QListWidget::currentRowChanged, this, &LanguagesDialog::TextSelected);
  // textChanged fires on every keystroke, so each edit is stored at once. ShowText blocks this
  // signal while it fills the field itself.
  connect(text_, &QPlainTextEdit::textChanged, this, &LanguagesDialog::StoreEditedText);
  connect(duplicate_, &QPushButton::clicked, this, &LanguagesDialog::Duplicate);
  connect(delete_, &QPushButton::clicked, this, &LanguagesDialog::Delete);
  connect(saveLanguage_, &QPushButton::clicked, this, &LanguagesDialog::SaveLanguage);
  connect(loadLanguage_, &QPushButton::clicked, this, &LanguagesDialog::LoadLanguage);
  connect(savePack, &QPushButton::clicked, this, &LanguagesDialog::SavePack);
  connect(loadPack, &QPushButton::clicked, this, &LanguagesDialog::LoadPack);
  connect(saveAll, &QPushButton::clicked, this, &LanguagesDialog::SaveAll);
  connect(exportTranslation_, &QPushButton::clicked, this, &LanguagesDialog::ExportTranslation);
  connect(importTranslation_, &QPushButton::clicked, this, &LanguagesDialog::ImportTranslation);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void LanguagesDialog::BuildPreview(QWidget* group, QVBoxLayout* layout) {
  previewSet_ = new QComboBox(group);
  previewSet_->setObjectName(ui::IdName(kIdPreviewSet));
  for (const std::string& title : state_.PreviewSetTitles()) previewSet_->addItem(ui::FromImageText(title));
  // Without a default set, the combo stays on its first entry, or on none when it is empty.
  if (const auto set = state_.DefaultPreviewSetIndex()) previewSet_->setCurrentIndex(static_cast<int>(*set));
  auto* setLabel = new QLabel(tr("Preview in the font set:"), group);
  setLabel->setBuddy(previewSet_);
  previewScale_ = new QSpinBox(group);
  previewScale_->setObjectName(ui::IdName(kIdPreviewScale));
  // The zoom ranges from 1 to 6 and starts at 2.
  previewScale_->setRange(1, 6);
  previewScale_->setValue(2);
  previewScale_->setSuffix(QStringLiteral(" \u00D7"));
  //: The preview's magnification.
  auto* scaleLabel = new QLabel(tr("Zoom:"), group);
  scaleLabel->setBuddy(previewScale_);
  auto* controls = new QHBoxLayout;
  controls->addWidget(setLabel);
  controls->addWidget(previewSet_, 1);
  controls->addWidget(scaleLabel);
  controls->addWidget(previewScale_);

  preview_ = new TextPreviewView(group);
  preview_->setObjectName(ui::IdName(kIdPreview));
  preview_->setAccessibleName(tr("The text as the phone draws it"));
  previewNote_ = new QLabel(group);
  previewNote_->setObjectName(ui::IdName(kIdPreviewNote));
  previewNote_->setWordWrap(true);
  room_ = new QLabel(group);
  room_->setObjectName(ui::IdName(kIdRoom));
  room_->setWordWrap(true);

  // Lines beyond the display scroll, so a long text does not squeeze the lists.
  previewArea_ = new QScrollArea(group);
  previewArea_->setWidget(preview_);
  previewArea_->setFrameShape(QFrame::NoFrame);
  previewArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addLayout(controls);
  layout->addWidget(previewArea_, 0, Qt::AlignLeft);
  layout->addWidget(previewNote_);
  layout->addWidget(room_);
  // Without font sets, both preview controls are disabled, and UpdatePreview writes a note saying
  // so.
  const bool fonts = previewSet_->count() > 0;
  previewSet_->setEnabled(fonts);
  previewScale_->setEnabled(fonts);
  // A new set redraws the preview. A new zoom only rescales it and refits the scroll area.
  connect(previewSet_, &QComboBox::currentIndexChanged, this, &LanguagesDialog::UpdatePreview);
  connect(previewScale_, &QSpinBox::valueChanged, this, [this](int scale) {
    preview_->SetScale(scale);
    FitPreviewArea();
  });
  // The initial zoom is set before any preview exists, so the first SetPreview draws at that
  // scale.
  preview_->SetScale(previewScale_->value());
}

void LanguagesDialog::UpdatePreview() {
  const int set = previewSet_->currentIndex();
  // An empty combo gives -1, and then the state is not asked for a preview.
  auto drawn = set >= 0 ? state_.CurrentPreview(static_cast<std::size_t>(set)) : std::nullopt;
  QStringList notes;
  if (previewSet_->count() == 0) notes << tr("The image has no fonts to preview the text with.");
  if (drawn) {
    if (!drawn->missing.empty()) {
      // A long list would push the lists away; the first ones tell enough.
      constexpr std::size_t kListed = 8;
      // At most the first kListed characters are named. With 11 missing, 8 are listed and "and 3
      // more" follows.
      const std::vector<char32_t> first(drawn->missing.begin(),
                                        drawn->missing.begin() + static_cast<std::ptrdiff_t>(std::min(kListed, drawn->missing.size())));
      const QString list = QString::fromStdString(MissingCharacterList(first));
      if (drawn->missing.size() > kListed) {
        //: %1 lists characters; %n counts the ones not listed.
        notes << tr("Not in this font (drawn as boxes): %1 and %n more", nullptr,
                    static_cast<int>(drawn->missing.size() - kListed))
                     .arg(list);
      } else {
        notes << tr("Not in this font (drawn as boxes): %1").arg(list);
      }
    }
    // Exactly one line gets its own sentence. More lines use the %n plural form.
    if (const int past = drawn->LinesPastDisplay(); past > 0) {
      const int w = drawn->display.width;
      const int h = drawn->display.height;
      //: %1 x %2: the display's width and height in pixels.
      notes << (past == 1 ? tr("1 line runs past the %1 \u00D7 %2 display.").arg(w).arg(h)
                          : tr("%n lines run past the %1 \u00D7 %2 display.", nullptr, past).arg(w).arg(h));
    }
  }
  previewNote_->setText(notes.join(QLatin1Char('\n')));
  // The note is hidden when there is nothing to say, so it takes no space.
  previewNote_->setVisible(!notes.isEmpty());
  // `drawn` is moved into the view and is not read after this line.
  preview_->SetPreview(std::move(drawn));
  FitPreviewArea();
}

void LanguagesDialog::FitPreviewArea() {
  // The view is resized to its full size, and the scroll area shows only part of it.
  const QSize shown = preview_->sizeHint();
  preview_->resize(shown);
  // The display and a little of what runs past it; the rest scrolls.
  const int displayRows = preview_->preview() ? preview_->preview()->display.height + 16 : 64;
  const int height = std::min(shown.height(), displayRows * preview_->scale());
  const bool scrolls = height < shown.height();
  const int bar = scrolls ? previewArea_->verticalScrollBar()->sizeHint().width() : 0;
  previewArea_->setFixedSize(shown.width() + bar, height);
}

void LanguagesDialog::UpdateRoom() {
  // Without a current language, the room line is empty.
  if (state_.currentLanguage() < 0) {
    room_->clear();
    return;
  }
  const TextRoom room = state_.Room();
  QString line;
  // A problem found by the state comes first. Otherwise a negative freeBytes means an overflow:
  // -120 reads "120 bytes more than the image has free".
  if (!room.problem.empty()) {
    line = RoomProblem(room);
  } else if (room.freeBytes < 0) {
    line = tr("This language's block takes %1 bytes; the texts do not fit: %2 bytes more than the image has free.")
               .arg(room.blockBytes)
               .arg(-room.freeBytes);
  } else {
    //: PPM: the area of the flash image that holds the language data.
    line = tr("This language's block takes %1 bytes; %2 bytes are free behind the PPM.")
               .arg(room.blockBytes)
               .arg(room.freeBytes);
  }
  room_->setText(line);
  // The line turns red whenever Room reports that the texts do not fit, and is reset to the
  // default style otherwise.
  const bool bad = !room.Fits();
  room_->setStyleSheet(bad ? QStringLiteral("color: #b00000;") : QString());
}

void LanguagesDialog::FillLanguageList() {
  // Clearing the list, adding items and setting the row can each emit currentRowChanged; with
  // `filling_` set, LanguageSelected ignores them. A current language of -1 leaves no row
  // selected.
  filling_ = true;
  languages_->clear();
  for (const std::string& name : state_.LanguageNames()) languages_->addItem(ui::FromImageText(name));
  languages_->setCurrentRow(state_.currentLanguage());
  filling_ = false;
  // The texts are shown explicitly once the flag is cleared, because the selection signals were
  // ignored.
  ShowLanguage();
}

void LanguagesDialog::ShowLanguage() {
  // The same guard applies while the text list is refilled, so TextSelected does not move the
  // state's text.
  filling_ = true;
  texts_->clear();
  for (const std::string& text : state_.CurrentTextsUnicode()) texts_->addItem(ForList(text));
  texts_->setCurrentRow(state_.currentText());
  const std::optional<std::uint32_t> id = state_.CurrentLanguageId();
  languageId_->setText(id ? QString::number(*id) : QString());
  filling_ = false;
  ShowText();
}

void LanguagesDialog::ShowText() {
  {
    // The blocker keeps setPlainText from calling StoreEditedText, which would store the text just
    // shown back into the state. Its scope ends before the note is computed.
    const QSignalBlocker blocker(text_);
    text_->setPlainText(ForField(state_.CurrentTextUnicode()));
  }
  leftOut_->ShowLeftOut(LeftOutOf(text_->toPlainText(), state_.Current()));
  UpdateEnabling();
  UpdatePreview();
  UpdateRoom();
}

void LanguagesDialog::UpdateEnabling() {
  const bool language = state_.currentLanguage() >= 0;
  // Only the commands that need a current language are switched. The pack buttons and Save All
  // stay enabled.
  for (QPushButton* button : {duplicate_, delete_, saveLanguage_, loadLanguage_, exportTranslation_, importTranslation_}) {
    button->setEnabled(language);
  }
  text_->setEnabled(language && state_.currentText() >= 0);
}

void LanguagesDialog::LanguageSelected(int row) {
  // Row -1 comes from a cleared list and is ignored, as are rows raised while a list is being
  // refilled.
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
  // Without a language or a text, the field is disabled. An edit signal arriving then stores
  // nothing.
  if (state_.currentLanguage() < 0 || row < 0) return;
  const QString typed = text_->toPlainText();
  // The note is computed from the field's text as typed, before it is converted for the state.
  leftOut_->ShowLeftOut(LeftOutOf(typed, state_.Current()));
  // What cannot be stored is named by the note under the field.
  (void)state_.StoreEditedUnicode(FromField(typed));
  // Only the edited row is redrawn, showing the text the state now holds, in list form.
  if (QListWidgetItem* item = texts_->item(row)) item->setText(ForList(state_.CurrentTextUnicode()));
  UpdatePreview();
  UpdateRoom();
}

void LanguagesDialog::Duplicate() {
  // Duplicate and Delete change the number of languages and the current one, so the whole list is
  // refilled.
  state_.Duplicate();
  FillLanguageList();
}

void LanguagesDialog::Delete() {
  state_.Delete();
  FillLanguageList();
}

void LanguagesDialog::ReportFailure(const QString& what, const std::string& message) {
  // The state's message is first turned into a sentence for the box.
  ReportFailure(what, ui::MessageSentence(message));
}

void LanguagesDialog::ReportFailure(const QString& what, const QString& why) {
  // The message shows what failed, then a blank line, then why.
  ui_.messages.Show(this, ui::MessageKind::Warning, QStringLiteral("%1\n\n%2").arg(what, why));
}

QString LanguagesDialog::RoomProblem(const TextRoom& room) const {
  // Without a too-long text, the state's problem is shown as a sentence.
  if (!room.longText) return ui::MessageSentence(room.problem);
  const std::vector<std::string> names = state_.LanguageNames();
  const LongText& text = *room.longText;
  // A language index outside the list leaves the name empty rather than reading past the list.
  const QString language = text.language < names.size() ? ui::FromImageText(names[text.language]) : QString();
  return tr("Text %1 in the list of the language \"%2\" is %3 characters long in the phone's form; "
            "a text holds at most 255.")
      .arg(text.text + 1)
      .arg(language)
      .arg(text.units);
}

void LanguagesDialog::SaveLanguage() {
  // The button is disabled without a language; the check also covers a call made some other way.
  if (state_.currentLanguage() < 0) return;
  const auto path = ui_.files.GetSaveFileName(this, Request(kLanguageFileFormat, state_.DefaultLanguageFileName()));
  if (!path) return;
  const Status saved = state_.SaveLanguage(ui::PathBytes(*path));
  // A failed save leaves the image as it was, so the guard is rebased only on success.
  if (saved) guard_->Rebase();  // the table went into the image first
  if (!saved) {
    ReportFailure(tr("The language was not saved."), saved.message());
  }
}

void LanguagesDialog::LoadLanguage() {
  if (state_.currentLanguage() < 0) return;
  const auto path = ui_.files.GetOpenFileName(this, Request(kLanguageFileFormat, state_.DefaultLanguageFileName()));
  if (!path) return;
  // The lists are refilled and the guard rebased even after a failed load. On failure the state
  // changed nothing, so the refill shows the same table.
  const Status loaded = state_.LoadLanguage(ui::PathBytes(*path));
  FillLanguageList();
  guard_->Rebase();  // a load goes into the image at once
  if (!loaded) ReportFailure(tr("The language was not loaded; the texts stay as they were."), loaded.message());
}

void LanguagesDialog::SavePack() {
  const auto path = ui_.files.GetSaveFileName(this, Request(kLanguageFileFormat, state_.DefaultPackFileName()));
  if (!path) return;
  const Status saved = state_.SavePack(ui::PathBytes(*path));
  if (saved) guard_->Rebase();
  if (!saved) {
    ReportFailure(tr("The language pack was not saved."), saved.message());
  }
}

void LanguagesDialog::LoadPack() {
  const auto path = ui_.files.GetOpenFileName(this, Request(kLanguageFileFormat, state_.DefaultLanguageFileName()));
  if (!path) return;
  const Status loaded = state_.LoadPack(ui::PathBytes(*path));
  FillLanguageList();
  guard_->Rebase();
  if (!loaded) ReportFailure(tr("The language pack was not loaded; the texts stay as they were."), loaded.message());
}

void LanguagesDialog::SaveAll() {
  // No suffix is added: SaveAll derives each language's file name from the chosen path.
  const auto path = ui_.files.GetSaveFileName(this, Request(kLanguageFileFormat, state_.DefaultSaveAllName(), false));
  if (!path) return;
  const auto saved = state_.SaveAll(ui::PathBytes(*path));
  if (saved) guard_->Rebase();
  // Files written before a failure remain on disk; the box reports only the error.
  if (!saved) {
    ReportFailure(tr("The languages were not all saved."), saved.message());
  }
}

void LanguagesDialog::ExportTranslation() {
  if (state_.currentLanguage() < 0) return;
  const auto path = ui_.files.GetSaveFileName(this, Request(kPoFileFormat, state_.DefaultTranslationFileName()));
  if (!path) return;
  if (const Status saved = state_.ExportTranslation(ui::PathBytes(*path)); !saved) {
    ReportFailure(tr("The texts were not exported."), saved.message());
  }
}

void LanguagesDialog::ImportTranslation() {
  if (state_.currentLanguage() < 0) return;
  const auto path = ui_.files.GetOpenFileName(this, Request(kPoFileFormat, state_.DefaultTranslationFileName()));
  if (!path) return;
  // A failed import leaves the table as it was, so only the message is shown, and the texts are
  // not redrawn.
  const auto imported = state_.ImportTranslation(ui::PathBytes(*path));
  if (!imported) {
    ReportFailure(tr("The translation was not imported; the texts stay as they were."), imported.message());
    return;
  }
  // The current language's texts and the field are redrawn from the imported table before the
  // counts are reported.
  ShowLanguage();
  ui_.messages.Show(this, ui::MessageKind::Information,
                    tr("Translation imported: %1.").arg(QString::fromStdString(DescribeCounts(imported.value()))));
}

void LanguagesDialog::accept() {
  const TextRoom room = state_.Room();
  // The check applies only with a current language. Returning without QDialog::accept keeps the
  // dialog open, and -40 free bytes reads "40 bytes more".
  if (state_.currentLanguage() >= 0 && !room.Fits()) {
    const QString why = !room.problem.empty()
                            ? RoomProblem(room)
                            : tr("The texts need %1 bytes more than the image has free behind the PPM.").arg(-room.freeBytes);
    ReportFailure(tr("The texts do not fit into the image; shorten them before OK."), why);
    return;
  }
  QDialog::accept();
}

}  // namespace kestrix
