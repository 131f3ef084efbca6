#include "fonts/FontsDialog.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QUndoStack>
#include <QToolButton>
#include <QVBoxLayout>

#include "bitmaps/Bmp1.h"
#include "core/HexText.h"
#include "fonts/FontCharacterViews.h"
#include "fonts/FontChoiceDialogs.h"
#include "fonts/FontEditorRules.h"
#include "fonts/FontFiles.h"
#include "fonts/FontImport.h"
#include "ui/ControlIds.h"
#include "ui/EditGuard.h"
#include "ui/FileFilter.h"
#include "ui/ImageText.h"
#include "ui/KeyboardAccess.h"
#include "ui/NumberField.h"
#include "ui/PathText.h"
#include "ui/SelectIdsDialog.h"
#include "ui/UndoSteps.h"
#include "ui/Widgets.h"

namespace kestrix::fonts {

namespace {

// "0041  A": the code, and the character it stands for when it has a
// visible form (a control code or a lone surrogate shows the code alone).
QString IdEntry(std::uint16_t id) {
  QString entry = QString::fromStdString(FormatHex(id, 4));
  const QChar character(static_cast<char16_t>(id));
  if (character.isPrint() && !character.isSurrogate() && !character.isSpace()) entry += QStringLiteral("  ") + character;
  return entry;
}

// The views need room for the tallest character of the whole section (the
// phone's 24 rows at least), so that switching sets never resizes them.
int ViewRows(const FontModel& fonts) {
  int rows = 24;
  for (const FontSet& set : fonts.sets) {
    for (const FontChar& ch : set.chars) rows = std::max<int>(rows, ch.ySize);
  }
  return rows;
}

}  // namespace

FontsDialog::FontsDialog(FlashImage& image, FontModel& fonts, const ui::Ui& ui, QWidget* parent)
    : QDialog(parent), state_(image, fonts), ui_(ui) {
  setObjectName(ui::IdName(kIdFontsDialog));
  setWindowTitle(tr("Fonts"));
  BuildControls();
  filling_ = true;
  for (const FontSet& set : state_.fonts().sets)
    sets_->addItem(ui::FromImageText(set.sizeName) + "/" + ui::FromImageText(set.weightName));
  if (sets_->count() > 0) sets_->setCurrentRow(0);
  filling_ = false;
  ui::AddKeyboardAccess(this);
  ui::GuardEdits(this, ui_, fonts);
  // Nothing is shown until the dialog is: the first show fills the fields.
}

void FontsDialog::BuildControls() {
  const int rows = ViewRows(state_.fonts());

  auto* typeBox = new QGroupBox(tr("Font type information"), this);
  sets_ = new QListWidget(typeBox);
  sets_->setObjectName(ui::IdName(kIdFontSets));
  sets_->setSelectionMode(QAbstractItemView::SingleSelection);
  sets_->setSortingEnabled(false);
  sets_->setMaximumHeight(110);
  sizeName_ = ui::MakeField(typeBox, kIdSizeName, true);
  weightName_ = ui::MakeField(typeBox, kIdWeightName, true);
  // Room for the longest names a record holds (11 and 6 bytes).
  sizeName_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMMM")) / 2 + 24);
  weightName_->setMinimumWidth(sizeName_->minimumWidth());
  auto* names = new QFormLayout;
  //: The font set's size name (as "Normal" or "Large"), not a size in pixels.
  names->addRow(ui::MakeLabel(typeBox, tr("Size:"), sizeName_), sizeName_);
  //: The font set's weight name (as "Bold"): how heavy its strokes are.
  names->addRow(ui::MakeLabel(typeBox, tr("Weight:"), weightName_), weightName_);
  auto* typeLayout = new QGridLayout(typeBox);
  typeLayout->addWidget(ui::MakeLabel(typeBox, tr("Font sets"), sets_), 0, 0);
  typeLayout->addWidget(sets_, 1, 0);
  typeLayout->addLayout(names, 1, 1, Qt::AlignTop);

  auto* charsBox = new QGroupBox(tr("Characters in font"), this);
  count_ = ui::MakeField(charsBox, kIdCharacterCount, true);
  ids_ = new QComboBox(charsBox);
  ids_->setObjectName(ui::IdName(kIdCharacterIds));
  ids_->setEditable(false);
  ids_->setMaxVisibleItems(20);
  // Some styles open the list as a menu as tall as the screen, whatever
  // the visible item count; a scrolling list of 20 rows keeps it usable.
  ids_->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  auto* charsLayout = new QFormLayout(charsBox);
  //: How many characters the font set holds.
  charsLayout->addRow(ui::MakeLabel(charsBox, tr("Characters:"), count_), count_);
  //: The character's code (hexadecimal, as 0041 for A).
  charsLayout->addRow(ui::MakeLabel(charsBox, tr("ID:"), ids_), ids_);

  auto* dataBox = new QGroupBox(tr("Character's data"), this);
  xSize_ = new QLineEdit(dataBox);
  xSize_->setObjectName(ui::IdName(kIdXSize));
  xSize_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), xSize_));
  xSize_->setFixedWidth(48);
  xSize_->installEventFilter(this);
  auto* spin = new QWidget(dataBox);
  spin->setObjectName(ui::IdName(kIdXSizeSpin));
  xUp_ = new QToolButton(spin);
  xUp_->setArrowType(Qt::UpArrow);
  xUp_->setAccessibleName(tr("Make the character wider"));
  xDown_ = new QToolButton(spin);
  xDown_->setArrowType(Qt::DownArrow);
  xDown_->setAccessibleName(tr("Make the character narrower"));
  for (QToolButton* arrow : {xUp_, xDown_}) {
    arrow->setAutoRepeat(true);
    arrow->setFixedSize(18, 11);
    arrow->setFocusPolicy(Qt::NoFocus);
  }
  auto* spinLayout = new QVBoxLayout(spin);
  spinLayout->setContentsMargins(0, 0, 0, 0);
  spinLayout->setSpacing(0);
  spinLayout->addWidget(xUp_);
  spinLayout->addWidget(xDown_);
  auto* xRow = new QHBoxLayout;
  xRow->setSpacing(1);
  xRow->addWidget(xSize_);
  xRow->addWidget(spin);
  xRow->addStretch();
  ySize_ = ui::MakeField(dataBox, kIdYSize, true);
  ySize_->setFixedWidth(48);
  auto* dataLayout = new QFormLayout(dataBox);
  //: The character's width in pixels.
  dataLayout->addRow(ui::MakeLabel(dataBox, tr("X Size:"), xSize_), xRow);
  //: The character's height in pixels.
  dataLayout->addRow(ui::MakeLabel(dataBox, tr("Y Size:"), ySize_), ySize_);

  preview_ = new FontPreviewView(rows, this);
  auto* bitmapBox = new QGroupBox(tr("Character's bitmap"), this);
  // Room for the widest character at twice the old cell size; the zoom
  // fits each character into it.
  const QSize view(kFontMaxXSize * kFontGridCell * 2 + 1, std::max(rows * 12, 24 * 12) + 1);
  auto* gridScroll = new QScrollArea(bitmapBox);
  gridScroll->setFrameShape(QFrame::NoFrame);
  gridScroll->setFixedSize(view);
  grid_ = new FontGridView(view, gridScroll);
  gridScroll->setWidget(grid_);
  auto* bitmapLayout = new QVBoxLayout(bitmapBox);
  bitmapLayout->addWidget(gridScroll);
  bitmapLayout->addStretch();

  undo_ = new QUndoStack(this);
  ui::AddUndoShortcuts(this, undo_);
  // Zoom keys work anywhere in the dialog with Ctrl, and on the grid alone.
  ui::AddZoomShortcuts(this, [this](ui::ZoomStep step) { grid_->Zoom(step); });

  QPushButton* save = ui::MakeButton(this, kIdSaveFonts, tr("Save Fonts"));
  QPushButton* load = ui::MakeButton(this, kIdLoadFonts, tr("Load Fonts"));
  QPushButton* import = ui::MakeButton(this, kIdImportFont, tr("Import Font"));
  QPushButton* ok = ui::MakeButton(this, ui::kIdOk, tr("OK"));
  ok->setDefault(true);
  QPushButton* cancel = ui::MakeButton(this, ui::kIdCancel, tr("Cancel"));
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {ok, cancel}) buttons->addWidget(button);
  buttons->addSpacing(16);
  for (QPushButton* button : {save, load, import}) buttons->addWidget(button);
  buttons->addStretch();

  auto* top = new QHBoxLayout;
  top->addWidget(typeBox, 3);
  top->addWidget(charsBox, 2);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(bitmapBox);
  auto* middle = new QVBoxLayout;
  middle->addWidget(dataBox);
  middle->addStretch();
  bottom->addLayout(middle, 1);
  bottom->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(preview_, 0, Qt::AlignHCenter);
  layout->addLayout(bottom);

  connect(sets_, &QListWidget::currentRowChanged, this, [this] {
    if (!filling_) SetRefresh();
  });
  connect(ids_, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) CharacterRefresh();
  });
  connect(xSize_, &QLineEdit::textChanged, this, [this] {
    if (!filling_) XSizeEdited();
  });
  // A size on the way to another ("1" of "12", "" after Backspace) is
  // marked, not announced: the refusal waits for the end of the entry.
  xSizeCheck_ = new ui::NumberFieldCheck(
      xSize_,
      [this](const QString& text) {
        if (!state_.Char()) return QString();
        const std::string message = ReadXSizeText(text.toStdString()).message;
        if (message.empty()) return QString();
        //: %1 is why the typed width was refused.
        return tr("X Size: %1").arg(QString::fromStdString(message));
      },
      [this](const QString& refusal) {
        ui_.messages.Show(this, ui::MessageKind::Warning, refusal);
        ShowKeptXSize();
      });
  connect(xUp_, &QToolButton::clicked, this, [this] { StepXSize(1); });
  connect(xDown_, &QToolButton::clicked, this, [this] { StepXSize(-1); });
  connect(grid_, &FontGridView::pixelChanged, this, [this] { preview_->update(); });
  grid_->SetDrawer([this](GridCell from, GridCell to, bool dark) { return state_.SetPixelLine(from, to, dark); });
  connect(grid_, &FontGridView::strokeStarted, this, [this] { strokeBefore_ = state_.fonts(); });
  connect(grid_, &FontGridView::strokeFinished, this, [this] { Record(tr("Drawing"), std::move(strokeBefore_)); });
  connect(save, &QPushButton::clicked, this, &FontsDialog::SaveFonts);
  connect(load, &QPushButton::clicked, this, &FontsDialog::LoadFonts);
  connect(import, &QPushButton::clicked, this, &FontsDialog::ImportFont);
  connect(ok, &QPushButton::clicked, this, &FontsDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &FontsDialog::reject);
}

bool FontsDialog::Live() const { return isVisible() && !isMinimized(); }

void FontsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Showing (or restoring) the dialog starts again at the set's first
  // character.
  SetRefresh();
}

void FontsDialog::SetRefresh() {
  if (!Live() || sets_->currentRow() < 0) return;
  if (!state_.SelectSet(static_cast<std::size_t>(sets_->currentRow()))) return;
  const FontSet* set = state_.Set();
  filling_ = true;
  count_->setText(QString::number(set->chars.size()));
  sizeName_->setText(ui::FromImageText(set->sizeName));
  weightName_->setText(ui::FromImageText(set->weightName));
  ids_->clear();
  for (const FontChar& ch : set->chars) ids_->addItem(IdEntry(ch.id));
  ids_->setCurrentIndex(0);
  filling_ = false;
  CharacterRefresh();
}

void FontsDialog::CharacterRefresh() {
  if (!Live() || ids_->currentIndex() < 0) return;
  state_.SelectCharacter(static_cast<std::size_t>(ids_->currentIndex()));
  if (const FontChar* ch = state_.Char()) {
    filling_ = true;
    xSize_->setText(QString::number(ch->xSize));
    ySize_->setText(QString::number(ch->ySize));
    filling_ = false;
  }
  DrawCharacterView();
}

void FontsDialog::DrawCharacterView() {
  grid_->SetCharacter(state_.Char());
  preview_->SetCharacter(state_.Set(), state_.currentCharacter());
}

void FontsDialog::Record(const QString& what, FontModel before) {
  const std::size_t set = state_.currentSet();
  const std::size_t ch = state_.currentCharacter();
  ui::PushStep(*undo_, what, state_.fonts(), std::move(before), [this, set, ch] { ShowPlace(set, ch); });
}

void FontsDialog::ShowPlace(std::size_t set, std::size_t ch) {
  // The model may have been replaced as a whole: every view lets go first.
  grid_->SetCharacter(nullptr);
  preview_->SetCharacter(nullptr, 0);
  if (static_cast<int>(set) < sets_->count() && sets_->currentRow() != static_cast<int>(set)) {
    sets_->setCurrentRow(static_cast<int>(set));  // the set refresh shows its first character
  } else {
    SetRefresh();
  }
  if (static_cast<int>(ch) < ids_->count()) ids_->setCurrentIndex(static_cast<int>(ch));
  CharacterRefresh();
}

void FontsDialog::XSizeEdited() {
  if (!Live() || !state_.Char()) return;
  FontModel before = state_.fonts();
  // A refused size changes nothing; the field shows the mark.
  state_.ApplyXSizeText(xSize_->text().toStdString());
  Record(tr("X Size"), std::move(before));
  DrawCharacterView();
}

void FontsDialog::ShowKeptXSize() {
  const FontChar* ch = state_.Char();
  if (!ch) return;
  filling_ = true;
  xSize_->setText(QString::number(ch->xSize));
  filling_ = false;
}

void FontsDialog::StepXSize(int step) {
  if (const auto to = state_.SteppedXSize(xSize_->text().toStdString(), step)) xSize_->setText(QString::number(*to));
}

bool FontsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == xSize_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      StepXSize(key == Qt::Key_Up ? 1 : -1);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FontsDialog::accept() {
  // A refused size keeps the dialog open, with the character's size in the
  // field to type over.
  if (const QString refusal = xSizeCheck_->Refusal(); !refusal.isEmpty()) {
    ui_.messages.Show(this, ui::MessageKind::Warning, refusal);
    ShowKeptXSize();
    xSize_->setFocus();
    xSize_->selectAll();
    return;
  }
  state_.ApplyXSizeText(xSize_->text().toStdString());
  QDialog::accept();
}

void FontsDialog::ShowError(const std::string& message) {
  // A sentence; words users know by heart keep a line of their own, the
  // reason behind them goes below.
  const std::string_view fixed = kIdsFileMissing;
  if (message.starts_with(std::string(fixed) + ": ")) {
    ui_.messages.Show(this, ui::MessageKind::Error,
                      QString::fromUtf8(fixed.data(), static_cast<qsizetype>(fixed.size())) + QLatin1Char('\n') +
                          ui::MessageSentence(message.substr(fixed.size() + 2)));
    return;
  }
  ui_.messages.Show(this, ui::MessageKind::Error, ui::MessageSentence(message));
}

QString FontsDialog::InitialPath() const {
  // The stem of the loaded file; nothing when its name has no extension.
  const std::string name = state_.DefaultFileName();
  if (name.empty()) return {};
  return ui::PathText(name);
}

// NEWFONTFILEFORMAT: the new format's entry in the list, and its branch in SaveFonts and LoadFonts.
std::vector<ui::FileFilter> FontsDialog::Filters() const {
  return ui::FormatFilters({&kFontFileFormat, &kBmpFileFormat});
}

void FontsDialog::SaveFonts() {
  const auto path =
      ui_.files.GetSaveFileName(this, {QString(), ui::DefaultSuffix(kFontFileFormat), InitialPath(), Filters()});
  if (!path) return;
  const std::string chosen = ui::PathBytes(*path);
  if (IsCharacterPictureName(chosen)) {
    SavePicture(chosen);
    return;
  }
  if (Status saved = state_.SaveFontFile(chosen); !saved) ShowError(saved.message());
}

void FontsDialog::SavePicture(const std::string& path) {
  if (!state_.Set()) return;
  QStringList entries;
  for (const std::string& code : state_.CharacterCodes()) entries << QString::fromStdString(code);
  ui::SelectIdsDialog select(entries, this);
  if (select.exec() != QDialog::Accepted) return;
  std::vector<std::size_t> chosen;
  for (std::size_t k = 0; k < select.selected().size(); ++k) {
    if (select.selected()[k]) chosen.push_back(k);
  }
  if (Status saved = state_.SaveCharacterPicture(chosen, path); !saved) ShowError(saved.message());
}

void FontsDialog::LoadFonts() {
  const auto path =
      ui_.files.GetOpenFileName(this, {QString(), ui::DefaultSuffix(kFontFileFormat), InitialPath(), Filters()});
  if (!path) return;
  FontModel before = state_.fonts();
  const std::string chosen = ui::PathBytes(*path);
  if (IsCharacterPictureName(chosen)) {
    LoadPicture(chosen);
  } else {
    LoadFontFile(*path);
  }
  // A font file replaces the model's sets: the views must let go of the old ones.
  DrawCharacterView();
  CharacterRefresh();
  Record(tr("Load Fonts"), std::move(before));
}

void FontsDialog::LoadPicture(const std::string& path) {
  if (!state_.Set()) return;
  LoadFontBmpDialog how(this);
  if (how.exec() != QDialog::Accepted || how.choice() != 0) return;
  if (Status loaded = state_.LoadCharacterPicture(path); !loaded) ShowError(loaded.message());
}

void FontsDialog::LoadFontFile(const QString& path) {
  // The batch tool's reader: a pipe or a device chosen by mistake is
  // refused at once instead of hanging the editor, a huge file by its size.
  auto read = ReadFontFile(ui::PathBytes(path));
  if (!read) {
    ShowError(read.message());
    return;
  }
  const std::vector<std::uint8_t>& file = read.value();
  const std::string chosenFile = ui::PathBytes(path);
  auto blocks = state_.FontFileBlocks(file);
  if (!blocks) {
    ShowError(InFontFile(chosenFile, blocks.error()).message);
    return;
  }
  QStringList entries;
  for (const FontFileBlock& block : blocks.value()) entries << ui::FromImageText(block.text);
  ui::SelectIdsDialog select(entries, this,
                             {kIdSelectFontDialog, tr("Select font to load"), kIdFontBlocks});
  if (select.exec() != QDialog::Accepted) return;
  std::vector<FontFileBlock> chosen;
  for (std::size_t k = 0; k < select.selected().size(); ++k) {
    if (select.selected()[k]) chosen.push_back(blocks.value()[k]);
  }
  if (Status loaded = state_.LoadFontBlocks(file, chosen); !loaded) ShowError(InFontFile(chosenFile, loaded.error()).message);
}

void FontsDialog::ImportFont() {
  if (!state_.CanImport()) return;
  const auto chosen = ui_.fonts.ChooseFont(this, InitialImportFont(*state_.Set()));
  if (!chosen) return;
  ChangeXSizeDialog change(this);
  if (change.exec() != QDialog::Accepted) return;
  FontModel before = state_.fonts();
  // Rendering a computer's font needs Qt: the set is drawn over here.
  if (!ImportSystemFont(*state_.Set(), *chosen, change.choice() == 0)) {
    // Only a cell too tall for the set is refused; the user should know
    // why nothing changed.
    const int high = MetricsOf(RenderFont(*chosen)).cellHeight;
    const int most = 2 * state_.Set()->chars.front().ySize + 1;
    ui_.messages.Show(this, ui::MessageKind::Warning,
                      //: %n: the chosen font's character height; %1: the most that fit (pixels too).
                      tr("The chosen font is too tall for this font set: its characters are %n pixels high, "
                         "and at most %1 fit. Nothing was imported.",
                         nullptr, high)
                          .arg(most));
    return;
  }
  Record(tr("Import Font"), std::move(before));
  CharacterRefresh();
}

}  // namespace kestrix::fonts
