#include "shell/MainWindow.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/CheckValues.h"
#include "core/FlashFile.h"
#include "shell/AboutBox.h"
#include "shell/Artwork.h"
#include "shell/ControlIds.h"
#include "ui/FileFilter.h"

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

// The editor buttons in their two rows, with About and Exit at the ends.
struct ButtonSpec {
  int id;
  const char* caption;
};
const ButtonSpec kButtonRows[2][4] = {
    {{kIdFonts, "Fonts"}, {kIdLanguages, "Languages"}, {kIdBitmaps, "Bitmaps"}, {kIdAbout, "About"}},
    {{kIdRingtones, "Ringtones"}, {kIdOperators, "Operators"}, {kIdViewScreen, "View screen"}, {kIdExit, "Exit"}},
};

// The core's messages are written for the command line ("cannot open x:
// ..."); in a box they start a sentence.
QString Sentence(const std::string& message) {
  QString text = QString::fromStdString(message);
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
  return text;
}

QLineEdit* MakeField(QWidget* parent, int id, const QString& accessibleName, int widthInCharacters = 0) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(IdName(id));
  field->setReadOnly(true);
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

QLabel* MakeLabel(QWidget* parent, const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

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
  setWindowTitle(QStringLiteral("Kestrix 1.0a by Jat"));
  // The big icon also stands for the window when it is minimized.
  setWindowIcon(ProgramIcon());
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  BuildControls();
  PushTexts();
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
  auto makeGroup = [this](const QString& title, const QString& prefix, const int (&ids)[4], int languageId, int startId,
                          int endId, const QString& addressLabel) {
    auto* group = new QGroupBox(title, this);
    auto* grid = new QGridLayout(group);
    const QString labels[4] = {tr("Version:"), tr("Phone type:"), tr("SW-Type"), tr("Release:")};
    for (int i = 0; i < 4; ++i) {
      auto* field = MakeField(group, ids[i], prefix + Spoken(labels[i]));
      fields_[ids[i]] = field;
      grid->addWidget(MakeLabel(group, labels[i], field), i / 2, (i % 2) * 2);
      grid->addWidget(field, i / 2, (i % 2) * 2 + 1);
    }
    int row = 2;
    if (languageId != 0) {
      auto* field = MakeField(group, languageId, prefix + Spoken(tr("Lang.:")));
      fields_[languageId] = field;
      grid->addWidget(MakeLabel(group, tr("Lang.:"), field), row, 0);
      grid->addWidget(field, row, 1);
      ++row;
    }
    auto* start = MakeField(group, startId, Spoken(addressLabel) + tr(" (start)"), 6);
    auto* end = MakeField(group, endId, Spoken(addressLabel) + tr(" (end)"), 6);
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
  QGroupBox* mcu = makeGroup(tr("MCU info"), tr("MCU "), mcuIds, 0, kIdMcuStart, kIdMcuEnd,
                             tr("MCU's address in the file:"));
  QGroupBox* ppm = makeGroup(tr("PPM info"), tr("PPM "), ppmIds, kIdPpmLanguage, kIdPpmStart, kIdPpmEnd,
                             tr("PPM's address in the file:"));

  auto* buttons = new QGridLayout;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 4; ++column) {
      const ButtonSpec& spec = kButtonRows[row][column];
      auto* button = new QPushButton(tr(spec.caption), this);
      button->setObjectName(IdName(spec.id));
      button->setAutoDefault(false);
      buttons->addWidget(button, row, column);
      if (spec.id == kIdAbout) {
        connect(button, &QPushButton::clicked, this, &MainWindow::ShowAbout);
      } else if (spec.id == kIdExit) {
        connect(button, &QPushButton::clicked, this, &QDialog::reject);
      } else {
        button->setEnabled(false);
        editorButtons_[spec.id] = button;
        connect(button, &QPushButton::clicked, this, [this, id = spec.id] {
          for (const EditorEntry& entry : editors_) {
            if (entry.buttonId == id) return RunEditor(entry);
          }
        });
      }
    }
  }
  for (QPushButton* button : {saveButton_, open}) button->setAutoDefault(false);
  // A new window's first job is choosing a file.
  open->setFocus();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(mcu);
  layout->addWidget(ppm);
  layout->addSpacing(4);
  layout->addLayout(buttons);

  // Esc closes the window as Exit does (QDialog's own reject).
  connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this, &MainWindow::OpenFlashFile);
  connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, [this] {
    if (saveButton_->isEnabled()) SaveFlashFile();
  });

  setMinimumWidth(440);
  // Wider shows more of a long path; taller would only add empty space.
  setFixedHeight(sizeHint().height());
}

QString MainWindow::OpenFolder() const {
  // The folder of the loaded file (or the current one) with the dialog on
  // its flash file filter stands in for the initial name "c:\*.fls".
  if (!image_.fileName.empty()) return QFileInfo(PathText(image_.fileName)).absolutePath();
  return QDir::currentPath();
}

void MainWindow::OpenFlashFile() {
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
  image_ = std::move(read.value());
  for (auto& [id, button] : editorButtons_) button->setEnabled(false);

  // LocateMcu needs the PPM's position, so the PPM comes first. Rows that
  // share a parse function (the Bitmaps editor and the screen view read one
  // list) are parsed once.
  std::vector<int (*)(FlashImage&)> parsed;
  const auto parseArea = [&](EditorArea area) {
    for (const EditorEntry& entry : editors_) {
      if (entry.area != area || std::find(parsed.begin(), parsed.end(), entry.parse) != parsed.end()) continue;
      parsed.push_back(entry.parse);
      Parse(entry);
    }
  };
  if (image_.LocatePpm() != -1) parseArea(EditorArea::Ppm);
  if (image_.LocateMcu() != -1) parseArea(EditorArea::Mcu);
  // Disabled again for a file with neither area: there is nothing to sign
  // or check, and a later save would only copy the file.
  saveButton_->setEnabled(image_.ppmOffset != -1 || image_.mcuTextOffset != -1);
  texts_ = FieldTexts::ForImage(image_);
  PushTexts();

  if (!image_.ppmProblem.empty()) {
    ui_.messages.Show(this, ui::MessageKind::Warning,
                      tr("%1\n\nThe PPM fields stay empty and no PPM editor is offered for this file.")
                          .arg(Sentence(image_.ppmProblem)));
  }
  return true;
}

void MainWindow::Parse(const EditorEntry& entry) {
  const bool parsed = entry.parse(image_) != -1;
  // Every row with this parse shows the same table, so its button follows.
  for (const EditorEntry& row : editors_) {
    if (row.parse != entry.parse) continue;
    if (auto button = editorButtons_.find(row.buttonId); button != editorButtons_.end()) {
      button->second->setEnabled(parsed);
    }
  }
}

void MainWindow::RunEditor(const EditorEntry& entry) {
  bool accepted = false;
  {
    // Created for this run and gone when it ends: the editor keeps nothing.
    std::unique_ptr<QDialog> dialog = entry.makeDialog(image_, ui_, this);
    if (!dialog) return;
    accepted = dialog->exec() == QDialog::Accepted;
  }
  if (!accepted) {
    Parse(entry);
    return;
  }
  // A write-back may change bytes (in place in the MCU, or through several
  // ReplaceRange calls) before it is refused; the copy undoes all of it.
  FlashImage before = image_;
  const Status written = entry.writeBack(image_);
  if (!written) {
    image_ = std::move(before);
    Parse(entry);
    ui_.messages.Show(this, ui::MessageKind::Error,
                      tr("The changes could not be written into the image, which stays as it was.\n\n%1")
                          .arg(Sentence(written.message())));
  }
}

void MainWindow::SaveFlashFile() {
  const ui::FileDialogRequest request{
      {}, QStringLiteral("fls"), PathText(DefaultSaveName(image_.fileName)), ui::FlashFileFilters()};
  const std::optional<QString> path = ui_.files.GetSaveFileName(this, request);
  if (!path) return;

  Result<CheckValueReport> report = SaveFlashImage(image_, PathBytes(*path));
  // Check values that would not verify are the user's call: a half-known
  // image may be worth saving all the same, but never without a word.
  if (!report && report.error().code == ErrorCode::Unverified) {
    const ui::Answer answer = ui_.messages.Ask(
        this, ui::MessageKind::Warning,
        tr("The saved file would not pass a check of its check values.\n\n%1\n\nSave it anyway?")
            .arg(Sentence(report.message())),
        ui::MessageButtons::YesNo);
    if (answer != ui::Answer::Yes) return;
    report = SaveFlashImage(image_, PathBytes(*path), UnverifiedSave::WriteAnyway);
  }
  if (!report) {
    ui_.messages.Show(this, ui::MessageKind::Error,
                      tr("The flash file could not be saved.\n\n%1").arg(Sentence(report.message())));
  } else if (report.value().crcUnknown) {
    ui_.messages.Show(this, ui::MessageKind::Warning, QString::fromUtf8(kCrcWarning.data(),
                                                                        static_cast<qsizetype>(kCrcWarning.size())));
  }
  texts_ = FieldTexts::ForImage(image_);
  PushTexts();
}

void MainWindow::ShowAbout() {
  AboutBox about(this);
  about.exec();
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
