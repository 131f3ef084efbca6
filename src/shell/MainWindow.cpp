#include "shell/MainWindow.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/CheckValues.h"
#include "core/FlashFile.h"
#include "core/PpmSnapshot.h"
#include "core/WriteBack.h"
#include "shell/AboutBox.h"
#include "shell/Artwork.h"
#include "shell/ControlIds.h"
#include "ui/FileFilter.h"
#include "ui/ImageText.h"
#include "ui/KeyboardAccess.h"
#include "ui/Widgets.h"

namespace kestrix::shell {
namespace {

// Which FieldTexts member each field shows.
struct FieldBinding {
  int id;
  QString FieldTexts::*text;
};
constexpr int kFieldCount = 14;
const FieldBinding kFieldBindings[kFieldCount] = {
    {kIdFileName, &FieldTexts::fileName},
    {kIdMcuVersion, &FieldTexts::mcuVersion},
    {kIdMcuPhoneType, &FieldTexts::mcuPhoneType},
    {kIdMcuSwType, &FieldTexts::mcuSwType},
    {kIdMcuRelease, &FieldTexts::mcuRelease},
    {kIdMcuStart, &FieldTexts::mcuStart},
    {kIdMcuEnd, &FieldTexts::mcuEnd},
    {kIdPpmVersion, &FieldTexts::ppmVersion},
    {kIdPpmPhoneType, &FieldTexts::ppmPhoneType},
    {kIdPpmSwType, &FieldTexts::ppmSwType},
    {kIdPpmRelease, &FieldTexts::ppmRelease},
    {kIdPpmLanguage, &FieldTexts::ppmLanguage},
    {kIdPpmStart, &FieldTexts::ppmStart},
    {kIdPpmEnd, &FieldTexts::ppmEnd},
};

// The button grid is two rows high: the editor table's rows fill it down
// each column in table order, and About and Exit close it as the last column.
// Each caption's Alt key is its first letter, Exit's the x, as desktop
// programs have it (the editors' captions are in the editor table).
constexpr int kButtonGridRows = 2;

const QString kCaption = QStringLiteral("Kestrix 1.0a by Jat");

// kestrix-cli's warning, which stays English there, translated here.
constexpr const char* kCrcWarningText =
    QT_TRANSLATE_NOOP("kestrix::shell::MainWindow", "Kestrix can''t calculate PPM CRC! You have to correct it!");
static_assert(std::string_view(kCrcWarningText) == kCrcWarning);

// Core messages read as sentences here as in every dialog.
QString Sentence(const std::string& message) { return ui::MessageSentence(message); }

QLineEdit* MakeField(QWidget* parent, int id, const QString& accessibleName, int widthInCharacters = 0) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(IdName(id));
  field->setReadOnly(true);
  // Tab goes from button to button; a click still selects the text to copy.
  field->setFocusPolicy(Qt::ClickFocus);
  field->setAccessibleName(accessibleName);
  // Read-only fields look like the dialog behind them, as in a desktop
  // properties dialog, so nobody tries to type into them.
  QPalette palette = field->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  field->setPalette(palette);
  if (widthInCharacters > 0) {
    const int text = field->fontMetrics().horizontalAdvance(QString(widthInCharacters, QLatin1Char('0')));
    field->setFixedWidth(text + 16);
  }
  return field;
}

using ui::MakeLabel;

// The label texts carry no colon in accessible names: screen readers
// speak the name followed by the field's text.
QString Spoken(QString label) {
  if (label.endsWith(QLatin1Char(':'))) label.chop(1);
  return label;
}

}  // namespace

MainWindow::MainWindow(const ui::Ui& ui, std::span<const EditorEntry> editors, QWidget* parent)
    : QDialog(parent), ui_(ui), editors_(editors.begin(), editors.end()) {
  setObjectName(QStringLiteral("102"));
  setWindowTitle(kCaption);
  // The big icon also stands for the window when it is minimized.
  setWindowIcon(ProgramIcon());
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  BuildControls();
  PushTexts();
  UpdateNotes();
  UpdateButtonTips();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildControls() {
  // Top row: the file name, Save and "...".
  auto* fileName = MakeField(this, kIdFileName, Spoken(tr("Flash file:")));
  fields_[kIdFileName] = fileName;
  saveButton_ = new QPushButton(this);
  saveButton_->setObjectName(IdName(kIdSave));
  saveButton_->setIcon(QIcon(FloppyPixmap()));
  saveButton_->setIconSize(QSize(16, 16));
  saveButton_->setAccessibleName(tr("Save"));
  saveButton_->setToolTip(tr("Save the edited image (Ctrl+S)"));
  saveButton_->setEnabled(false);
  connect(saveButton_, &QPushButton::clicked, this, &MainWindow::SaveFlashFile);
  auto* open = new QPushButton(QStringLiteral("..."), this);
  open->setObjectName(IdName(kIdOpen));
  open->setAccessibleName(tr("Open"));
  open->setToolTip(tr("Open a flash file (Ctrl+O)"));
  connect(open, &QPushButton::clicked, this, &MainWindow::OpenFlashFile);
  const int squareSide = open->sizeHint().height();
  saveButton_->setFixedSize(squareSide, squareSide);
  open->setFixedSize(squareSide + 8, squareSide);

  auto* top = new QHBoxLayout;
  top->addWidget(MakeLabel(this, tr("Flash file:"), fileName));
  top->addWidget(fileName, 1);
  top->addWidget(saveButton_);
  top->addWidget(open);

  // Both groups: Version and Phone type, SW-Type and Release, (Lang.), then
  // the address range.
  // spokenAs names a field for screen readers, the group's name and the
  // label in one sentence ("MCU %1" -> "MCU Version").
  auto makeGroup = [this](const QString& title, const QString& spokenAs, const int (&ids)[4], int languageId,
                          int startId, int endId, const QString& addressLabel) {
    auto* group = new QGroupBox(title, this);
    auto* grid = new QGridLayout(group);
    const QString labels[4] = {tr("Version:"), tr("Phone type:"), tr("SW-Type"), tr("Release:")};
    for (int i = 0; i < 4; ++i) {
      auto* field = MakeField(group, ids[i], spokenAs.arg(Spoken(labels[i])));
      fields_[ids[i]] = field;
      grid->addWidget(MakeLabel(group, labels[i], field), i / 2, (i % 2) * 2);
      grid->addWidget(field, i / 2, (i % 2) * 2 + 1);
    }
    int row = 2;
    if (languageId != 0) {
      auto* field = MakeField(group, languageId, spokenAs.arg(Spoken(tr("Lang.:"))));
      fields_[languageId] = field;
      grid->addWidget(MakeLabel(group, tr("Lang.:"), field), row, 0);
      grid->addWidget(field, row, 1);
      ++row;
    }
    //: A screen reader's name of the field holding the first address of an area; %1 is "MCU's address in the file"
    auto* start = MakeField(group, startId, tr("%1 (start)").arg(Spoken(addressLabel)), 6);
    //: A screen reader's name of the field holding the last address of an area
    auto* end = MakeField(group, endId, tr("%1 (end)").arg(Spoken(addressLabel)), 6);
    fields_[startId] = start;
    fields_[endId] = end;
    auto* address = new QHBoxLayout;
    address->addWidget(MakeLabel(group, addressLabel, start));
    address->addWidget(start);
    address->addWidget(new QLabel(QStringLiteral("-"), group));
    address->addWidget(end);
    address->addStretch();
    grid->addLayout(address, row, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return group;
  };
  const int mcuIds[4] = {kIdMcuVersion, kIdMcuPhoneType, kIdMcuSwType, kIdMcuRelease};
  const int ppmIds[4] = {kIdPpmVersion, kIdPpmPhoneType, kIdPpmSwType, kIdPpmRelease};
  //: A screen reader's name of a field of the MCU group; %1 is the field's label, as "Version"
  QGroupBox* mcu = makeGroup(tr("MCU info"), tr("MCU %1"), mcuIds, 0, kIdMcuStart, kIdMcuEnd,
                             tr("MCU's address in the file:"));
  //: A screen reader's name of a field of the PPM group; %1 is the field's label, as "Version"
  QGroupBox* ppm = makeGroup(tr("PPM info"), tr("PPM %1"), ppmIds, kIdPpmLanguage, kIdPpmStart, kIdPpmEnd,
                             tr("PPM's address in the file:"));
  // How far the PPM may grow: what every editor's growth is measured against.
  freeSpace_ = new QLabel(ppm);
  freeSpace_->setObjectName(QStringLiteral("freeSpace"));
  freeSpace_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  qobject_cast<QGridLayout*>(ppm->layout())->addWidget(freeSpace_, 4, 0, 1, 4);

  // What was found and what was not, in the window rather than in a box:
  // a file with one area is not an error.
  areaNote_ = new QLabel(this);
  areaNote_->setObjectName(QStringLiteral("areaNote"));
  areaNote_->setWordWrap(true);
  areaNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  areaNote_->setMinimumHeight(areaNote_->fontMetrics().lineSpacing() * 2);
  areaNote_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The status line: the last save.
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("status"));
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  status_->setMinimumHeight(status_->fontMetrics().lineSpacing());

  auto* buttons = new QGridLayout;
  int cell = 0;
  const auto addButton = [&](int id, const char* caption) {
    // The editors' captions are marked for translation in the editor table.
    auto* button = new QPushButton(tr(caption), this);
    button->setAccessibleName(ui::WithoutAltKey(button->text()));
    button->setObjectName(IdName(id));
    button->setAutoDefault(false);
    buttons->addWidget(button, cell % kButtonGridRows, cell / kButtonGridRows);
    ++cell;
    return button;
  };
  for (const EditorEntry& entry : editors_) {
    // Rows that share a button (none in the real table) share its first row's.
    if (editorButtons_.count(entry.buttonId) != 0) continue;
    QPushButton* button = addButton(entry.buttonId, entry.caption);
    button->setEnabled(false);
    editorButtons_[entry.buttonId] = button;
    connect(button, &QPushButton::clicked, this, [this, id = entry.buttonId] {
      for (const EditorEntry& row : editors_) {
        if (row.buttonId == id) return RunEditor(row);
      }
    });
  }
  cell = (cell + kButtonGridRows - 1) / kButtonGridRows * kButtonGridRows;
  connect(addButton(kIdAbout, QT_TR_NOOP("&About")), &QPushButton::clicked, this, &MainWindow::ShowAbout);
  connect(addButton(kIdExit, QT_TR_NOOP("E&xit")), &QPushButton::clicked, this, &QDialog::reject);
  // Tab goes along each row of buttons, then down, as it reads.
  std::vector<std::pair<std::pair<int, int>, QWidget*>> cells;
  for (int i = 0; i < buttons->count(); ++i) {
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    buttons->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
    cells.push_back({{row, column}, buttons->itemAt(i)->widget()});
  }
  std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < cells.size(); ++i) QWidget::setTabOrder(cells[i - 1].second, cells[i].second);
  for (QPushButton* button : {saveButton_, open}) button->setAutoDefault(false);
  // A new window's first job is choosing a file.
  open->setFocus();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(mcu);
  layout->addWidget(ppm);
  layout->addWidget(areaNote_);
  layout->addLayout(buttons);
  layout->addWidget(status_);

  // Esc closes the window as Exit does (QDialog's own reject); so does
  // Ctrl+Q, as in every desktop program. F1 is the help there is: About.
  connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this, &MainWindow::OpenFlashFile);
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this), &QShortcut::activated, this, &MainWindow::reject);
  connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, &MainWindow::ShowAbout);
  connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, [this] {
    if (saveButton_->isEnabled()) SaveFlashFile();
  });

  setMinimumWidth(440);
  FitHeight();
  ui::AddKeyboardAccess(this);
}

void MainWindow::FitHeight() {
  // Wider shows more of a long path; taller would only add empty space.
  // The height follows what the window holds at its width: a note that
  // wraps onto a third line makes the window taller, not the fields lower.
  QLayout* content = layout();
  if (!content) return;
  content->activate();
  const int height = content->hasHeightForWidth() ? content->totalHeightForWidth(width())
                                                  : content->totalSizeHint().height();
  const int needed = std::max(height, content->totalMinimumSize().height());
  if (needed != minimumHeight() || needed != maximumHeight()) setFixedHeight(needed);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (event->oldSize().width() != event->size().width()) FitHeight();
}

QString MainWindow::OpenFolder() const {
  // The folder of the loaded file (or the current one) with the dialog on
  // its flash file filter stands in for the initial name "c:\*.fls".
  if (!image_.fileName.empty()) return QFileInfo(PathText(image_.fileName)).absolutePath();
  return QDir::currentPath();
}

void MainWindow::OpenFlashFile() {
  if (!MayDropChanges()) return;
  const ui::FileDialogRequest request{{}, QStringLiteral("fls"), OpenFolder(), ui::FlashFileFilters()};
  const std::optional<QString> path = ui_.files.GetOpenFileName(this, request);
  if (!path) return;
  OpenFile(*path);
}

bool MainWindow::OpenFile(const QString& path) {
  Result<FlashImage> read = ReadFlashFile(PathBytes(path));
  if (!read) {
    ui_.messages.Show(this, ui::MessageKind::Error,
                      tr("The flash file could not be opened.\n\n%1").arg(Sentence(read.message())));
    return false;
  }
  FlashImage opened = std::move(read.value());
  const FlashImage::AreaStatus found = opened.LocateAreas();
  const bool ppmFound = found.ppm.ok();
  const bool mcuFound = found.mcu.ok();
  if (!ppmFound && !mcuFound) {
    // Nothing to edit or save: the image in the window is worth more than
    // a blank window.
    QString text = tr("%1 does not look like a flash image of a supported phone: "
                      "no MCU version text and no PPM area were found.")
                       .arg(QDir::toNativeSeparators(path));
    if (opened.ppmRejection) text = tr("%1\n\n%2").arg(text, Sentence(opened.ppmRejection->message));
    ui_.messages.Show(this, ui::MessageKind::Error, text);
    return false;
  }
  document_ = Document(std::move(opened));
  savedPath_.clear();
  savedNote_.clear();
  unavailable_.clear();
  for (auto& [id, button] : editorButtons_) {
    button->setEnabled(false);
    unavailable_[id] = tr("No editor of this kind is built into this program.");
  }
  const QString noPpm = !image_.ppmRejection ? tr("No PPM area was found in this file.")
                                             : Sentence(image_.ppmRejection->message);
  for (const EditorEntry& entry : editors_) {
    if (entry.area == EditorArea::Ppm && !ppmFound) unavailable_[entry.buttonId] = noPpm;
    if (entry.area == EditorArea::Mcu && !mcuFound) {
      unavailable_[entry.buttonId] = tr("No MCU version text was found in this file.");
    }
  }

  // Rows that share a parse function (the Bitmaps editor and the screen
  // view read one list) are parsed once.
  std::vector<Status (*)(Document&)> parsed;
  const auto parseArea = [&](EditorArea area) {
    for (const EditorEntry& entry : editors_) {
      if (entry.area != area || std::find(parsed.begin(), parsed.end(), entry.parse) != parsed.end()) continue;
      parsed.push_back(entry.parse);
      Parse(entry);
    }
  };
  if (ppmFound) parseArea(EditorArea::Ppm);
  if (mcuFound) parseArea(EditorArea::Mcu);
  saveButton_->setEnabled(true);
  texts_ = FieldTexts::ForImage(image_);
  PushTexts();
  SetModified(false);
  UpdateTitle();
  UpdateNotes();
  UpdateButtonTips();

  if (image_.ppmRejection) {
    ui_.messages.Show(this, ui::MessageKind::Warning,
                      tr("%1\n\nThe PPM fields stay empty and no PPM editor is offered for this file.")
                          .arg(Sentence(image_.ppmRejection->message)));
  }
  return true;
}

void MainWindow::Parse(const EditorEntry& entry) {
  const Status status = entry.parse(document_);
  const bool parsed = status.ok();
  const QString why = status.message().empty() ? tr("Its table could not be read from this file.")
                                               : Sentence(status.message());
  // Every row with this parse shows the same table, so its button follows.
  for (const EditorEntry& row : editors_) {
    if (row.parse != entry.parse) continue;
    if (auto button = editorButtons_.find(row.buttonId); button != editorButtons_.end()) {
      button->second->setEnabled(parsed);
      if (parsed) {
        unavailable_.erase(row.buttonId);
      } else {
        unavailable_[row.buttonId] = why;
      }
    }
  }
}

void MainWindow::RunEditor(const EditorEntry& entry) {
  // Loads inside an editor write into the PPM at once (through
  // ReplaceRange), whatever ends it; a copy of the PPM, not of the whole
  // image, tells afterwards whether one did.
  const PpmSnapshot atOpen(image_);
  bool writtenChanged = false;
  // The write-back is tried on the image itself while the dialog is still
  // there, with copies of the tables: a refusal puts back the bytes kept
  // for it and brings the dialog back with every edit and the reason.
  std::optional<Document> written;
  {
    // Created for this run and gone when it ends: the editor keeps nothing.
    std::unique_ptr<QDialog> dialog = entry.makeDialog(document_, ui_, this);
    if (!dialog) return;
    while (dialog->exec() == QDialog::Accepted) {
      const QPoint where = dialog->pos();
      WriteBackOutcome outcome = WriteTablesBack(
          document_, entry.writeBack, entry.writeBackStaysInPpm ? RebuildReach::Ppm : RebuildReach::PpmAndMcu);
      const Status& status = outcome.status;
      if (status) {
        writtenChanged = outcome.changed;
        written = std::move(outcome.rebuilt);
        break;
      }
      // The dialog comes back where the user left it, not centred anew, and
      // modal as before: shown here for the message to sit on, exec() would
      // otherwise find it visible and leave the window behind it usable.
      dialog->move(where);
      dialog->setWindowModality(Qt::ApplicationModal);
      dialog->show();
      ui_.messages.Show(dialog.get(), ui::MessageKind::Error,
                        tr("The changes could not be written into the image.\n\n%1\n\n"
                           "Change them and press OK again, or press Cancel to drop them.")
                            .arg(Sentence(status.message())));
    }
  }
  // The dialog is gone: nothing refers to the tables it edited any more.
  if (written) {
    document_.TakeTablesOf(std::move(*written));
  } else {
    Parse(entry);
  }
  if (writtenChanged || !atOpen.Matches(image_)) SetModified(true);
  UpdateNotes();
  UpdateButtonTips();
}

bool MainWindow::SaveFlashFile() {
  // Once saved, Save means that file again; before, the name beside the
  // opened file, so the original stays as it was.
  const QString proposal = savedPath_.isEmpty() ? PathText(DefaultSaveName(image_.fileName)) : savedPath_;
  const ui::FileDialogRequest request{{}, QStringLiteral("fls"), proposal, ui::FlashFileFilters()};
  const std::optional<QString> path = ui_.files.GetSaveFileName(this, request);
  if (!path) return false;

  Result<CheckValueReport> report = SaveFlashImage(image_, PathBytes(*path));
  // Check values that would not verify are the user's call: a half-known
  // image may be worth saving all the same, but never without a word.
  if (!report && report.error().code == ErrorCode::Unverified) {
    const ui::Answer answer = ui_.messages.Ask(
        this, ui::MessageKind::Warning,
        tr("The saved file would not pass a check of its check values.\n\n%1\n\nSave it anyway?")
            .arg(Sentence(report.message())),
        ui::MessageButtons::YesNo);
    if (answer != ui::Answer::Yes) return false;
    report = SaveFlashImage(image_, PathBytes(*path), UnverifiedSave::WriteAnyway);
  }
  if (!report) {
    ui_.messages.Show(this, ui::MessageKind::Error,
                      tr("The flash file could not be saved.\n\n%1").arg(Sentence(report.message())));
    return false;
  }
  if (report.value().crcUnknown) {
    ui_.messages.Show(this, ui::MessageKind::Warning, tr(kCrcWarningText));
  }
  // From now on the window shows the file that holds the edits.
  image_.fileName = PathBytes(*path);
  savedPath_ = *path;
  savedNote_ = tr("Saved to %1").arg(QDir::toNativeSeparators(*path));
  texts_ = FieldTexts::ForImage(image_);
  PushTexts();
  SetModified(false);
  UpdateTitle();
  UpdateNotes();
  return true;
}

void MainWindow::ShowAbout() {
  AboutBox about(this);
  about.exec();
}

void MainWindow::reject() {
  if (MayDropChanges()) QDialog::reject();
}

bool MainWindow::MayDropChanges() {
  if (!modified()) return true;
  const QString name = QFileInfo(PathText(image_.fileName)).fileName();
  switch (ui_.messages.Ask(this, ui::MessageKind::Question,
                           tr("%1 has been changed.\n\nDo you want to save the changes?").arg(name),
                           ui::MessageButtons::SaveDiscardCancel)) {
    case ui::Answer::Save: return SaveFlashFile();
    case ui::Answer::Discard: return true;
    default: return false;
  }
}

void MainWindow::SetModified(bool modified) {
  // A change makes the last "Saved to" note stale.
  if (modified) savedNote_.clear();
  setWindowModified(modified);
  UpdateNotes();
}

void MainWindow::UpdateTitle() {
  if (image_.fileName.empty()) {
    setWindowTitle(kCaption);
    return;
  }
  // "[*]" is where Qt shows the modified mark; one in the name is doubled
  // to stay text.
  QString name = QFileInfo(PathText(image_.fileName)).fileName();
  name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  setWindowTitle(QStringLiteral("%1[*] - %2").arg(name, kCaption));
}

void MainWindow::UpdateNotes() {
  if (!areaNote_) return;
  const bool loaded = saveButton_->isEnabled();
  const bool ppm = image_.ppmOffset != -1;
  const bool mcu = image_.mcuTextOffset != -1;
  QString note;
  if (loaded && !ppm) {
    note = !image_.ppmRejection
               ? tr("Only the MCU area was found: this file has no PPM area, so Fonts, Languages, "
                    "Ringtones and Operators are not available.")
               : tr("The PPM area is damaged, so Fonts, Languages, Ringtones and Operators are not available.");
  } else if (loaded && !mcu) {
    note = tr("Only the PPM area was found: this file has no MCU version text, so Bitmaps and View screen "
              "are not available.");
  }
  const bool someDisabled = std::any_of(editorButtons_.begin(), editorButtons_.end(),
                                        [](const auto& button) { return !button.second->isEnabled(); });
  if (loaded && someDisabled) {
    if (!note.isEmpty()) note += QLatin1Char(' ');
    note += tr("A greyed button's tip tells why it is not available.");
  }
  areaNote_->setText(note);
  //: %n is a number of bytes (the English text keeps "bytes" for every number)
  freeSpace_->setText(ppm ? tr("Free space behind the PPM: %n bytes", nullptr, image_.PpmFreeSpace()) : QString());
  status_->setText(savedNote_);
  FitHeight();
}

void MainWindow::UpdateButtonTips() {
  for (auto& [id, button] : editorButtons_) {
    if (button->isEnabled()) {
      button->setToolTip(QString());
    } else if (image_.fileName.empty() || !saveButton_->isEnabled()) {
      button->setToolTip(tr("Open a flash file first."));
    } else if (auto why = unavailable_.find(id); why != unavailable_.end()) {
      button->setToolTip(tr("Not available. %1").arg(why->second));
    }
  }
}

void MainWindow::PushTexts() {
  for (const FieldBinding& binding : kFieldBindings) {
    QLineEdit* field = fields_.at(binding.id);
    field->setText(texts_.*binding.text);
    // A long path shows its end: the file's own name tells most.
    field->setCursorPosition(binding.id == kIdFileName ? static_cast<int>(field->text().size()) : 0);
  }
}

}  // namespace kestrix::shell
