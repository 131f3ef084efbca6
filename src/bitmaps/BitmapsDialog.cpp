/*
 * Implements the Qt dialog of the menu bitmap editor on top of a BitmapEditor. BitmapGrid turns
 * mouse events into editor_.Press and Move calls and reports back through its callbacks.
 * BitmapPreview paints the current bitmap at twice its size and can try a typed size on a copy.
 * BitmapsDialog builds the controls and shows the current bitmap's ID, sizes and information line.
 * It also runs the BMP and sheet file actions. Each change copies bitmaps_.menuBitmaps beforehand
 * and passes that copy to Record, which pushes an undo step that reselects the bitmap.
 */
#include "bitmaps/BitmapsDialog.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QUndoStack>
#include <QVBoxLayout>

#include "bitmaps/BitmapArtwork.h"
#include "bitmaps/BitmapFiles.h"
#include "bitmaps/BitmapSheet.h"
#include "bitmaps/BitmapsControlIds.h"
#include "bitmaps/Bmp1.h"
#include "bitmaps/SaveAllDialog.h"
#include "bitmaps/StepRangeSpinBox.h"
#include "core/FlashFile.h"
#include "ui/ControlIds.h"
#include "ui/EditGuard.h"
#include "ui/FileFilter.h"
#include "ui/ImageText.h"
#include "ui/KeyboardAccess.h"
#include "ui/PathText.h"
#include "ui/ToolButton.h"
#include "ui/UndoSteps.h"
#include "ui/Widgets.h"

namespace kestrix {
namespace {

using namespace bitmap_ids;

const QColor kSilver(192, 192, 192);

// The editor's warning, translated here.
constexpr const char* kSharedDataWarningText =
    QT_TRANSLATE_NOOP("kestrix::BitmapsDialog", "WARNING!!! This bitmap has the same data with an other.");
// The compile fails if the text given to tr() drifts from kSharedDataWarning, which the editor's
// InfoText is compared against.
static_assert(std::string_view(kSharedDataWarningText) == kSharedDataWarning);

// One picture saved is a "Bitmap file"; every other list of BMP files
// says "BMP files" (kBmpFileFormat).
constexpr FileTypeEntry kOnePictureType{KESTRIX_TRANSLATABLE("kestrix::FileFormats", "Bitmap files"), "*.bmp", "*.bmp"};

// Uses the explicit length because a string_view need not end in a null character.
QString QtText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Takes no focus, and its base colour is set to the window colour, so the field reads as text
// rather than as input.
QLineEdit* ReadOnlyField(QWidget* parent, int id, const QString& accessibleName) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(ui::IdName(id));
  field->setReadOnly(true);
  field->setFocusPolicy(Qt::NoFocus);
  field->setAccessibleName(accessibleName);
  QPalette palette = field->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  field->setPalette(palette);
  return field;
}

// The spin box steps from 1 to the given maximum.
StepRangeSpinBox* SizeField(QWidget* parent, int id, int maximum, const QString& accessibleName) {
  auto* field = new StepRangeSpinBox(parent);
  field->setObjectName(ui::IdName(id));
  field->SetStepRange(1, maximum);
  field->setAccessibleName(accessibleName);
  // A size is applied when typing ends (Enter, Tab, an arrow), not at every
  // key: typing "12" would otherwise narrow the picture to 1 column first
  // and lose the pixels right of it.
  field->setKeyboardTracking(false);
  return field;
}

}  // namespace

// --- the grid ----------------------------------------------------------------

BitmapGrid::BitmapGrid(BitmapEditor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor), pencil_(PencilCursor()), cross_(CrossCursor()) {
  // Tracking is on so that moves without a button still update the hover cell and the cursor.
  setMouseTracking(true);
  // The widget is painted opaque because paintEvent fills the whole rectangle first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  // The grid and the preview are parts of the dialog and speak in its words.
  setAccessibleName(BitmapsDialog::tr("Bitmap's view"));
  setAccessibleDescription(BitmapsDialog::tr("Ctrl+wheel or + and - zoom, 0 fits the picture"));
  FollowPicture();
}

int BitmapGrid::pitch() const {
  // With no bitmaps, the pitch is taken for a 1 x 1 picture.
  if (!editor_.HasBitmaps()) return zoom_.Pitch(1, 1);
  return zoom_.Pitch(editor_.current().width, editor_.current().height);
}

void BitmapGrid::Zoom(ui::ZoomStep step) {
  // The pitch is read before and after ApplyZoom so that CurrentPoint stays at the same place in
  // the scroll area.
  ui::ZoomKeepingInView(this, CurrentPoint(), [this] { return pitch(); }, [this, step] { ApplyZoom(step); });
}

QPoint BitmapGrid::CurrentPoint() const {
  // Until the mouse has touched a cell, the zoom is centred on the visible part of the grid.
  if (!lastCell_) return visibleRegion().boundingRect().center();
  // This is the centre of the last cell in widget pixels. Cell (3, 2) at pitch 8 gives (28, 20).
  return QPoint(lastCell_->x * pitch() + pitch() / 2, lastCell_->y * pitch() + pitch() / 2);
}

void BitmapGrid::ApplyZoom(ui::ZoomStep step) {
  if (!editor_.HasBitmaps()) return;
  zoom_.Apply(step, editor_.current().width, editor_.current().height);
  FollowPicture();
}

void BitmapGrid::FollowPicture() {
  // A bitmap without a picture gets the plain view area instead of a picture-sized one.
  const QSize area = editor_.HasBitmaps() && !editor_.current().noPicture ? zoom_.AreaSize(editor_.current().width, editor_.current().height)
                                          : zoom_.view();
  // The size is set only when it differs, which avoids a needless relayout of the scroll area.
  if (size() != area) setFixedSize(area);
  update();
}

void BitmapGrid::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), kSilver);
  // A bitmap without a picture shows as the empty area; the information
  // line says why.
  if (!editor_.HasBitmaps() || editor_.current().noPicture) return;
  const MenuBitmap& bitmap = editor_.current();
  const int step = pitch();
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      const int left = step * x;
      const int top = step * y;
      // Each cell is filled black one pixel larger and then filled white one pixel inset, so
      // neighbours share one-pixel black grid lines and set pixels stay black. At step 8, cell x =
      // 2 is black from 16 to 24 and white from 17 to 23.
      painter.fillRect(left, top, step + 1, step + 1, Qt::black);
      if (!GetPixel(bitmap, Cell{x, y})) painter.fillRect(left + 1, top + 1, step - 1, step - 1, Qt::white);
    }
  }
}

std::optional<Cell> BitmapGrid::CellUnder(const QPoint& position) const {
  if (!editor_.HasBitmaps()) return std::nullopt;
  // The editor maps widget pixels to a cell at the current pitch and returns nothing outside the
  // picture.
  return editor_.CellAtPitch(position.x(), position.y(), pitch());
}

void BitmapGrid::mousePressEvent(QMouseEvent* event) {
  const auto cell = CellUnder(event->position().toPoint());
  if (!cell) return;
  lastCell_ = cell;
  MouseButton button;
  if (event->button() == Qt::LeftButton) {
    button = MouseButton::Left;
  } else if (event->button() == Qt::RightButton) {
    button = MouseButton::Right;
  } else {
    return;
  }
  // The first button down starts the step; a second one joins it.
  if ((event->buttons() & ~event->button()) == Qt::NoButton && strokeStarted) strokeStarted();
  // A redraw is requested only when the editor reports that the picture changed.
  if (editor_.Press(*cell, button) && pictureChanged) pictureChanged();
}

void BitmapGrid::mouseMoveEvent(QMouseEvent* event) {
  const auto cell = CellUnder(event->position().toPoint());
  if (!cell) {
    // Leaving the picture goes to the editor and restores the arrow cursor. It returns before
    // hoverChanged, so the column and row fields keep the last cell.
    editor_.LeaveGrid();
    setCursor(Qt::ArrowCursor);
    return;
  }
  lastCell_ = cell;
  setCursor(editor_.tool() == EditorTool::Pencil ? pencil_ : cross_);
  const bool changed =
      editor_.Move(*cell, (event->buttons() & Qt::LeftButton) != 0, (event->buttons() & Qt::RightButton) != 0);
  if (hoverChanged) hoverChanged();
  if (changed && pictureChanged) pictureChanged();
}

void BitmapGrid::mouseReleaseEvent(QMouseEvent* event) {
  // The stroke ends only when the last button is released, which pairs with the check in
  // mousePressEvent.
  if (event->buttons() == Qt::NoButton && strokeFinished) strokeFinished();
}

void BitmapGrid::wheelEvent(QWheelEvent* event) {
  const ui::ZoomStep step = ui::ZoomWheel(*event);
  if (step == ui::ZoomStep::None) {
    event->ignore();  // the scroll area scrolls
    return;
  }
  // The cell under the mouse stays under it.
  ui::ZoomAround(this, event->position().toPoint(), [this] { return pitch(); }, [this, step] { ApplyZoom(step); });
  event->accept();
}

void BitmapGrid::keyPressEvent(QKeyEvent* event) {
  const ui::ZoomStep step = ui::ZoomKey(*event);
  if (step == ui::ZoomStep::None) {
    // Keys other than zoom keys go to the default handler so that dialog keys keep working.
    QWidget::keyPressEvent(event);
    return;
  }
  Zoom(step);
}

// --- the preview -------------------------------------------------------------

BitmapPreview::BitmapPreview(const BitmapEditor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  setFixedSize(kAreaWidth, kAreaHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName(BitmapsDialog::tr("Preview"));
}

void BitmapPreview::ShowTypedSize(std::optional<int> width, std::optional<int> height) {
  typedWidth_ = width;
  typedHeight_ = height;
  update();
}

void BitmapPreview::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), kSilver);
  if (!editor_.HasBitmaps() || editor_.current().noPicture) return;
  // A typed size is tried on a copy by the same rules that will apply it.
  MenuBitmap typed;
  // The typed sizes are applied to a copy by the same ChangeWidth and ChangeHeight. A refused size
  // leaves the copy's dimension as it was, just as applying it would.
  if (typedWidth_ || typedHeight_) {
    typed = editor_.current();
    if (typedWidth_) kestrix::ChangeWidth(typed, *typedWidth_);
    if (typedHeight_) kestrix::ChangeHeight(typed, *typedHeight_);
  }
  const MenuBitmap& bitmap = typedWidth_ || typedHeight_ ? typed : editor_.current();
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      // Each pixel is drawn as a 2 x 2 block with no grid, so the picture must fit the fixed
      // preview area at that scale.
      if (GetPixel(bitmap, Cell{x, y})) painter.fillRect(2 * x, 2 * y, 2, 2, Qt::black);
    }
  }
}

// --- the dialog --------------------------------------------------------------

BitmapsDialog::BitmapsDialog(FlashImage& image, MenuBitmapTable& bitmaps, const ui::Ui& ui, QWidget* parent)
    : QDialog(parent), image_(image), bitmaps_(bitmaps), ui_(ui), editor_(image, bitmaps) {
  setObjectName(QStringLiteral("135"));
  setWindowTitle(tr("Menu bitmaps"));
  BuildControls();
  // The combo index is the bitmap ID.
  for (const std::string& name : editor_.IdNames()) ids_->addItem(QString::fromStdString(name));
  UseTool(EditorTool::Pencil);
  // The connection is made after the list is filled so that filling it does not select a bitmap
  // through the slot.
  connect(ids_, &QComboBox::currentIndexChanged, this, &BitmapsDialog::SelectBitmap);
  ShowBitmap();
  ui::AddKeyboardAccess(this);
  ui::GuardEdits(this, ui_, bitmaps);
}

void BitmapsDialog::BuildControls() {
  // The bitmap's ID and size.
  auto* datas = new QGroupBox(tr("Bitmap's datas"), this);
  ids_ = new QComboBox(datas);
  ids_->setObjectName(ui::IdName(kIdBitmapId));
  //: The bitmap's width in pixels.
  width_ = SizeField(datas, kIdWidth, 87, tr("X Size"));
  //: The bitmap's height in pixels.
  height_ = SizeField(datas, kIdHeight, 50, tr("Y Size"));
  auto* datasLayout = new QGridLayout(datas);
  //: The bitmap's number in the image's table.
  const QString idLabel = tr("ID:");
  //: The bitmap's width in pixels.
  const QString widthLabel = tr("X Size:");
  //: The bitmap's height in pixels.
  const QString heightLabel = tr("Y Size:");
  const std::pair<QString, QWidget*> rows[] = {{idLabel, ids_}, {widthLabel, width_}, {heightLabel, height_}};
  // Each label is the buddy of its control, so the label's mnemonic focuses that control.
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(rows[i].first, datas);
    label->setBuddy(rows[i].second);
    datasLayout->addWidget(label, i, 0);
    datasLayout->addWidget(rows[i].second, i, 1);
  }
  datasLayout->setRowStretch(3, 1);
  // Because keyboard tracking is off, valueChanged arrives only when typing ends, and each change
  // becomes one undo step.
  connect(width_, &QSpinBox::valueChanged, this, &BitmapsDialog::ChangeWidth);
  connect(height_, &QSpinBox::valueChanged, this, &BitmapsDialog::ChangeHeight);
  // The sizes are taken when typing ends; the preview shows them at once.
  connect(width_->field(), &QLineEdit::textEdited, this, &BitmapsDialog::ShowTypedSize);
  connect(height_->field(), &QLineEdit::textEdited, this, &BitmapsDialog::ShowTypedSize);

  auto* previewBox = new QGroupBox(tr("Preview"), this);
  preview_ = new BitmapPreview(editor_, previewBox);
  auto* previewLayout = new QVBoxLayout(previewBox);
  previewLayout->addWidget(preview_);

  // The tools and the cell under the mouse.
  //: The drawing tools' tooltips.
  const std::pair<EditorTool, QString> tools[] = {{EditorTool::Pencil, tr("Pencil: set pixels, right button clears")},
                                                  {EditorTool::Line, tr("Line")},
                                                  {EditorTool::Rectangle, tr("Rectangle")},
                                                  {EditorTool::DottedRectangle, tr("Dotted rectangle")}};
  auto* toolGrid = new QGridLayout;
  toolGrid->setSpacing(4);
  for (int i = 0; i < 4; ++i) {
    auto* button = new ui::ToolButton(ToolPicture(tools[i].first), tools[i].second, this);
    // The buttons take consecutive IDs from kIdPencil. UseTool matches button i to the tool whose
    // value is i + 1, so this array must follow EditorTool's order starting from 1.
    button->setObjectName(ui::IdName(kIdPencil + i));
    tools_[i] = button;
    const EditorTool tool = tools[i].first;
    connect(button, &QPushButton::clicked, this, [this, tool] { UseTool(tool); });
    toolGrid->addWidget(button, i / 2, i % 2);
  }
  column_ = ReadOnlyField(this, kIdColumn, tr("Column under the mouse"));
  row_ = ReadOnlyField(this, kIdRow, tr("Row under the mouse"));
  // The fields are wide enough for three digits plus a margin.
  const int digits = column_->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12;
  column_->setFixedWidth(digits);
  row_->setFixedWidth(digits);
  auto* where = new QHBoxLayout;
  where->addWidget(column_);
  where->addWidget(new QLabel(QStringLiteral(","), this));
  where->addWidget(row_);
  where->addStretch();
  auto* toolColumn = new QVBoxLayout;
  toolColumn->addLayout(toolGrid);
  toolColumn->addLayout(where);
  toolColumn->addStretch();

  auto* viewBox = new QGroupBox(tr("Bitmap's view"), this);
  gridScroll_ = new QScrollArea(viewBox);
  gridScroll_->setFrameShape(QFrame::NoFrame);
  gridScroll_->setFixedSize(BitmapGrid::kAreaWidth, BitmapGrid::kAreaHeight);
  gridScroll_->setBackgroundRole(QPalette::Window);
  grid_ = new BitmapGrid(editor_, gridScroll_);
  gridScroll_->setWidget(grid_);
  auto* viewLayout = new QVBoxLayout(viewBox);
  viewLayout->addWidget(gridScroll_);
  grid_->pictureChanged = [this] { Redraw(); };
  grid_->hoverChanged = [this] { ShowHover(); };
  // The snapshot taken at the first button down becomes the undo step's earlier state when the
  // last button is released.
  grid_->strokeStarted = [this] { strokeBefore_ = bitmaps_.menuBitmaps; };
  grid_->strokeFinished = [this] { Record(tr("Drawing"), std::move(strokeBefore_)); };

  undo_ = new QUndoStack(this);
  ui::AddUndoShortcuts(this, undo_);
  // Zoom keys work anywhere in the dialog with Ctrl, and on the grid alone.
  ui::AddZoomShortcuts(this, [this](ui::ZoomStep step) { grid_->Zoom(step); });

  // The files, then the dialog's ending.
  auto* saveToBmp = ui::MakeButton(this, kIdSaveToBmp, tr("Save to BMP"));
  auto* loadFromBmp = ui::MakeButton(this, kIdLoadFromBmp, tr("Load from BMP"));
  auto* saveAll = ui::MakeButton(this, kIdSaveAll, tr("Save all"));
  auto* loadAll = ui::MakeButton(this, kIdLoadAll, tr("Load all"));
  saveToBmp_ = saveToBmp;
  loadFromBmp_ = loadFromBmp;
  connect(saveToBmp, &QPushButton::clicked, this, &BitmapsDialog::SaveToBmp);
  connect(loadFromBmp, &QPushButton::clicked, this, &BitmapsDialog::LoadFromBmp);
  connect(saveAll, &QPushButton::clicked, this, &BitmapsDialog::SaveAll);
  connect(loadAll, &QPushButton::clicked, this, &BitmapsDialog::LoadAll);
  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(ui::IdName(ui::kIdOk));
  // Enter presses OK, and accept() first commits any size still being typed.
  ok->setDefault(true);
  auto* cancel = ui::MakeButton(this, ui::kIdCancel, tr("Cancel"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttonColumn = new QVBoxLayout;
  for (QPushButton* button : {saveToBmp, loadFromBmp, saveAll, loadAll}) buttonColumn->addWidget(button);
  buttonColumn->addStretch();
  buttonColumn->addWidget(ok);
  buttonColumn->addWidget(cancel);

  info_ = ReadOnlyField(this, kIdInfo, tr("Information"));
  info_->setAlignment(Qt::AlignCenter);

  auto* layout = new QGridLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(datas);
  top->addWidget(previewBox);
  top->addLayout(toolColumn);
  top->addStretch();
  layout->addLayout(top, 0, 0);
  layout->addWidget(viewBox, 1, 0);
  layout->addLayout(buttonColumn, 0, 1, 2, 1);
  layout->addWidget(info_, 2, 0, 1, 2);
  // The dialog takes the size its layout asks for and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void BitmapsDialog::UseTool(EditorTool tool) {
  editor_.SetTool(tool);
  // Only the chosen tool's button shows as pushed.
  for (int i = 0; i < 4; ++i) tools_[i]->SetPushed(i + 1 == static_cast<int>(tool));
}

void BitmapsDialog::SelectBitmap(int id) {
  // The combo reports -1 when it has no current item.
  if (id < 0) return;
  editor_.Select(id);
  ShowBitmap();
}

void BitmapsDialog::ShowBitmap() {
  if (!editor_.HasBitmaps()) return;
  if (ids_->currentIndex() != editor_.currentId()) {
    // Signals are blocked so that syncing the combo to the editor does not call SelectBitmap
    // again.
    const QSignalBlocker blocker(ids_);
    ids_->setCurrentIndex(editor_.currentId());
  }
  {
    // Showing the sizes must not call ChangeWidth or ChangeHeight, which would record undo steps.
    const QSignalBlocker blockWidth(width_);
    const QSignalBlocker blockHeight(height_);
    width_->setValue(editor_.current().width);
    height_->setValue(editor_.current().height);
  }
  // Nothing of a bitmap without a picture can change or leave as a file.
  const bool picture = !editor_.current().noPicture;
  // These controls are disabled for a bitmap without a picture, which matches the early returns in
  // SaveToBmp and LoadFromBmp.
  for (QWidget* control : std::initializer_list<QWidget*>{width_, height_, saveToBmp_, loadFromBmp_}) control->setEnabled(picture);
  ShowInfo();
  ShowHover();
  Redraw();
}

void BitmapsDialog::ShowInfo() {
  // The editor's own words for the line (BitmapEditor::SizeText, InfoText),
  // in the user's language: the same sentences, with their figures.
  const MenuBitmap& bitmap = editor_.current();
  QString size;
  if (bitmap.noPicture) {
    size = tr("No picture to draw: its table entry's picture address is 0");
  } else if (bitmap.room > 0) {
    //: Width × height in pixels, the picture's bytes, and the bytes the image has for it.
    size = tr("%1 × %2 pixels, %3 bytes of %4 bytes of room")
               .arg(bitmap.width)
               .arg(bitmap.height)
               .arg(PictureSize(bitmap))
               .arg(bitmap.room);
  } else {
    // A table bitmap (room 0) may take any size.
    //: Width × height in pixels, and the picture's bytes.
    size = tr("%1 × %2 pixels, %3 bytes").arg(bitmap.width).arg(bitmap.height).arg(PictureSize(bitmap));
  }
  // The shared-data warning matters more; the size and room follow it.
  if (editor_.InfoText().empty()) {
    info_->setText(size);
  } else {
    info_->setText(tr(kSharedDataWarningText) + QStringLiteral("   (") + size + ')');
  }
}

void BitmapsDialog::Record(const QString& what, std::vector<MenuBitmap> before) {
  const std::int32_t id = editor_.currentId();
  // Undo and redo restore bitmaps_.menuBitmaps and then reselect the bitmap that was current when
  // the step was recorded, so the view shows what changed.
  ui::PushStep(*undo_, what, bitmaps_.menuBitmaps, std::move(before), [this, id] {
    editor_.Select(id);
    ShowBitmap();
  });
}

void BitmapsDialog::ShowHover() {
  column_->setText(QString::number(editor_.hover().x));
  row_->setText(QString::number(editor_.hover().y));
}

void BitmapsDialog::Redraw() {
  grid_->FollowPicture();
  // A redraw drops any typed size from the preview, because the sizes shown now are the applied
  // ones.
  preview_->ShowTypedSize(std::nullopt, std::nullopt);
}

void BitmapsDialog::ShowTypedSize() {
  if (!editor_.HasBitmaps()) return;
  // A typed value counts only when it parses as a number and differs from the current size. Typing
  // "12" on a 12-wide bitmap yields nothing.
  const auto typed = [](const StepRangeSpinBox* field, int now) -> std::optional<int> {
    bool number = false;
    const int value = field->field()->text().trimmed().toInt(&number);
    if (!number || value == now) return std::nullopt;
    return value;
  };
  preview_->ShowTypedSize(typed(width_, editor_.current().width), typed(height_, editor_.current().height));
}

void BitmapsDialog::ChangeWidth() {
  if (!editor_.HasBitmaps()) return;
  // The copy is taken before SetWidth for the undo step.
  std::vector<MenuBitmap> before = bitmaps_.menuBitmaps;
  editor_.SetWidth(width_->value());
  // A refused width shows the old one again; a typed one shows what its low
  // 8 bits made of it.
  {
    const QSignalBlocker blocker(width_);
    // The field shows the width that resulted: a typed 300 is shown as 44.
    width_->setValue(editor_.current().width);
  }
  Record(tr("Width"), std::move(before));
  ShowInfo();
  Redraw();
}

void BitmapsDialog::ChangeHeight() {
  if (!editor_.HasBitmaps()) return;
  std::vector<MenuBitmap> before = bitmaps_.menuBitmaps;
  editor_.SetHeight(height_->value());
  {
    const QSignalBlocker blocker(height_);
    height_->setValue(editor_.current().height);
  }
  Record(tr("Height"), std::move(before));
  ShowInfo();
  Redraw();
}

ui::FileDialogRequest BitmapsDialog::BmpRequest(const QString& initialPath, BmpFilter filter) const {
  // Saving one picture lists the single-picture type and all files; loading lists the BMP format.
  const std::vector<ui::FileFilter> filters = filter == BmpFilter::kSave
                                                  ? ui::TypeFilters({&kOnePictureType, &kAllFilesEntry})
                                                  : ui::FormatFilters({&kBmpFileFormat});
  return ui::FileDialogRequest{{}, ui::DefaultSuffix(kBmpFileFormat), initialPath, filters};
}

void BitmapsDialog::SaveToBmp() {
  if (!editor_.HasBitmaps() || editor_.current().noPicture) return;
  const QString proposal = ui::PathText(DefaultBitmapFileName(image_.fileName, editor_.currentId()));
  const auto name = ui_.files.GetSaveFileName(this, BmpRequest(proposal, BmpFilter::kSave));
  if (!name) return;
  if (Status saved = SaveBitmapToBmp(editor_.current(), ui::PathBytes(*name)); !saved) {
    ui_.messages.Show(this, ui::MessageKind::Error,
                      tr("The bitmap was not saved.\n\n%1").arg(ui::MessageSentence(saved.message())));
  }
}

void BitmapsDialog::LoadFromBmp() {
  if (!editor_.HasBitmaps() || editor_.current().noPicture) return;
  const QString proposal = ui::PathText(DefaultBitmapFileName(image_.fileName, editor_.currentId()));
  const auto name = ui_.files.GetOpenFileName(this, BmpRequest(proposal, BmpFilter::kLoad));
  if (!name) return;
  const auto picture = ReadBmp1(ui::PathBytes(*name));
  // If the read fails, this returns without recording a step, so the snapshot is simply dropped.
  std::vector<MenuBitmap> before = bitmaps_.menuBitmaps;
  if (!picture) {
    ShowInvalid(kBmpInvalidMessage, picture.message());
    return;
  }
  // If the picture is refused, nothing is recorded and the message is shown as a sentence.
  if (Status taken = TakeBmpPicture(editor_.current(), picture.value()); !taken) {
    ui_.messages.Show(this, ui::MessageKind::Error, ui::MessageSentence(taken.message()));
    return;
  }
  Record(tr("Load from BMP"), std::move(before));
  ShowBitmap();
}

void BitmapsDialog::SaveAll() {
  if (!editor_.HasBitmaps()) return;
  SaveAllDialog ask(ui::PathText(FileStem(image_.fileName)), this);
  if (ask.exec() != QDialog::Accepted) return;
  if (ask.mode() == SaveAllDialog::kSeparateFiles) {
    // Every file that can be written is; the ones that could not be are named.
    const SaveAllReport report = SaveAllBitmaps(bitmaps_.menuBitmaps, ui::PathBytes(ask.prefix()));
    // The report is false when any file failed; the error line gives the failed count out of all
    // bitmaps.
    if (!report) {
      QStringList lines;
      for (const std::string& failure : report.failures) lines << ui::MessageSentence(failure);
      ui_.messages.Show(this, ui::MessageKind::Error,
                        //: %1 of %n: how many of all the bitmaps failed; %2 lists why.
                        tr("%1 of %n bitmaps could not be saved:\n\n%2", nullptr,
                           static_cast<int>(bitmaps_.menuBitmaps.size()))
                            .arg(report.failures.size())
                            .arg(lines.join(QLatin1Char('\n'))));
    }
    ShowLeftOut(report.skipped);
    return;
  }
  const QString proposal = ui::PathText(DefaultSheetFileName(image_.fileName));
  // Saving the sheet offers the BMP format filter (BmpFilter::kLoad) rather than the
  // single-picture type.
  const auto name = ui_.files.GetSaveFileName(this, BmpRequest(proposal, BmpFilter::kLoad));
  if (!name) return;
  const Status written = WriteBitmapSheet(bitmaps_, ui::PathBytes(*name));
  if (!written) {
    ui_.messages.Show(this, ui::MessageKind::Error,
                      tr("The bitmaps were not saved.\n\n%1").arg(ui::MessageSentence(written.message())));
    return;
  }
  // Bitmaps without a picture have no cell on the sheet, so their IDs are listed for the user
  // afterwards.
  std::vector<std::int32_t> leftOut;
  for (std::size_t id = 0; id < bitmaps_.menuBitmaps.size(); ++id) {
    if (bitmaps_.menuBitmaps[id].noPicture) leftOut.push_back(static_cast<std::int32_t>(id));
  }
  ShowLeftOut(leftOut);
}

void BitmapsDialog::ShowLeftOut(const std::vector<std::int32_t>& ids) {
  if (ids.empty()) return;
  QStringList lines;
  for (const std::int32_t id : ids) lines << ui::MessageSentence(NoPictureNote(id));
  ui_.messages.Show(this, ui::MessageKind::Information, lines.join(QLatin1Char('\n')));
}

void BitmapsDialog::LoadAll() {
  if (!editor_.HasBitmaps()) return;
  SaveAllDialog ask(ui::PathText(FileStem(image_.fileName)), this);
  if (ask.exec() != QDialog::Accepted) return;
  // The copy covers both modes. A cancelled file dialog returns before Record, but a sheet that
  // does not fit still records a step, because the bitmaps before it have changed.
  std::vector<MenuBitmap> before = bitmaps_.menuBitmaps;
  if (ask.mode() == SaveAllDialog::kSeparateFiles) {
    const LoadAllReport report = LoadAllBitmaps(bitmaps_.menuBitmaps, ui::PathBytes(ask.prefix()));
    ReportLoadAll(report, ask.prefix());
  } else {
    const QString proposal = ui::PathText(DefaultSheetFileName(image_.fileName));
    const auto name = ui_.files.GetOpenFileName(this, BmpRequest(proposal, BmpFilter::kLoad));
    if (!name) return;
    const SheetReading reading = ReadBitmapSheet(bitmaps_, ui::PathBytes(*name));
    if (reading.outcome == SheetReading::Outcome::DoesNotFit) {
      ui_.messages.Show(this, ui::MessageKind::Error, QtText(kSheetInvalidMessage));
    } else if (reading.outcome == SheetReading::Outcome::NotABmp) {
      ShowInvalid(kSheetInvalidMessage, reading.message);
    }
  }
  Record(tr("Load all"), std::move(before));
  ShowBitmap();
}

void BitmapsDialog::ShowInvalid(std::string_view invalid, const std::string& reason) {
  // The fixed words first, as users know them; then why.
  ui_.messages.Show(this, ui::MessageKind::Error,
                    QtText(invalid) + QLatin1Char('\n') + ui::MessageSentence(reason));
}

void BitmapsDialog::ReportLoadAll(const LoadAllReport& report, const QString& prefix) {
  // Missing files are how a user leaves bitmaps out; but when none was
  // there at all, or a file was there and could not be taken, say so.
  QStringList lines;
  // A missing file is not reported on its own. Only when nothing was loaded, refused or unreadable
  // is the expected file name and folder shown.
  if (report.loaded.empty() && report.refusals.empty() && report.unreadable.empty()) {
    const QFileInfo where(prefix);
    lines << tr("No file named %1_bitmapNNN.bmp was found in %2; nothing was loaded.")
                 .arg(where.fileName(), QDir::toNativeSeparators(where.absolutePath()));
  }
  if (!report.unreadable.empty()) {
    // English says "1 file" in words of its own; the other counts take the
    // plural forms of the language.
    lines << (report.unreadable.size() == 1
                  ? tr("1 file could not be read and was skipped:")
                  : tr("%n files could not be read and were skipped:", nullptr, static_cast<int>(report.unreadable.size())));
    for (const std::string& unreadable : report.unreadable) lines << ui::MessageSentence(unreadable);
  }
  for (const std::string& refusal : report.refusals) lines << ui::MessageSentence(refusal);
  if (!lines.isEmpty()) ui_.messages.Show(this, ui::MessageKind::Error, lines.join(QLatin1Char('\n')));
}

void BitmapsDialog::accept() {
  // A size typed but not yet confirmed counts, as the OK of any form does.
  width_->interpretText();
  height_->interpretText();
  QDialog::accept();
}

}  // namespace kestrix
