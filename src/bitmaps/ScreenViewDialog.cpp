/*
 * Builds a ScreenView over the image's loose bitmaps and shows it on a copy of the phone picture
 * that it paints into directly. The combo box and the two spin boxes call the view's Select, SetX
 * and SetY, which change the placements at once; Repaint then copies the clean phone picture back
 * and redraws the display. The timer's Tick draws over the current surface without clearing it, so
 * the frames of successive steps pile up. PhoneScreen only draws surface_, which it holds by
 * reference, so every change to surface_ needs screen_->update() to show. ShowSelection writes the
 * view's state into the widgets with signals blocked, so it never loops back into the move slots.
 */
#include "bitmaps/ScreenViewDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bitmaps/BitmapArtwork.h"
#include "bitmaps/StepRangeSpinBox.h"
#include "core/HexText.h"
#include "ui/ControlIds.h"
#include "ui/EditGuard.h"
#include "ui/KeyboardAccess.h"
#include "ui/Widgets.h"

namespace kestrix {
namespace {

// Control IDs; each control gets ui::IdName of its ID as its object name.
constexpr int kIdIcon = 1137;
constexpr int kIdBitmapId = 1138;
constexpr int kIdX = 1139;
constexpr int kIdY = 1141;
constexpr int kIdAnimate = 1143;
constexpr int kIdNote = 1144;
// The interval at which the timer calls Tick, matching the view's 500 ms step.
constexpr int kAnimationPeriodMs = 500;

// The phone picture's corner on the original dialog surface; the display
// origins of the geometry table are given on that surface.
constexpr int kPhoneLeft = 134;
// displayOrigin subtracts these corners from the geometry's origin: the default geometry (162, 90)
// gives (28, 78) on the picture, the small phone's window.
constexpr int kPhoneTop = 12;

// Colours for ScreenShade::SelectedDark and SelectedLight; Dark is painted black and Light in the
// sampled background colour.
const QColor kSelectedDark(100, 0, 0);
const QColor kSelectedLight(255, 155, 155);

}  // namespace

// surface_ refers to the dialog's image, so the widget's fixed size is taken from it once; that
// image must keep its size and outlive the widget.
PhoneScreen::PhoneScreen(const QImage& surface, QWidget* parent) : QWidget(parent), surface_(surface) {
  setFixedSize(surface.size());
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName(ScreenViewDialog::tr("Phone's screen"));
}

// The whole surface covers every pixel, which is why WA_OpaquePaintEvent can skip erasing the
// background.
void PhoneScreen::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.drawImage(0, 0, surface_);
}

// Member order matters here: view_ is built first so its geometry picks the phone picture, and
// surface_ starts as a copy of phone_ before BuildControls hands it to PhoneScreen by reference.
ScreenViewDialog::ScreenViewDialog(FlashImage& image, MenuBitmapTable& bitmaps, const ui::Ui& ui, QWidget* parent)
    : QDialog(parent),
      view_(bitmaps.menuBitmaps, bitmaps.tableBitmapCount, image.Model()),
      phone_(PhonePicture(view_.geometry().largePhone)),
      surface_(phone_) {
  setObjectName(QStringLiteral("162"));
  setWindowTitle(tr("View phone's screen"));
  const QPoint origin = displayOrigin();
  // The pixel just above the display's top-left corner gives the background colour, used both to
  // clear the display and for Light pixels.
  background_ = phone_.pixelColor(origin.x(), origin.y() - 1);
  timer_.setInterval(kAnimationPeriodMs);
  connect(&timer_, &QTimer::timeout, this, &ScreenViewDialog::Tick);
  BuildControls(ui);

  // Filled before currentIndexChanged is connected, so adding the first item does not run
  // SelectIcon; the view has already selected fixed icon 0 if there is one.
  for (const std::string& name : view_.IconNames()) icons_->addItem(QString::fromStdString(name));
  // The model's note is English, for every user of the model; the dialog
  // shows the same sentence in the user's language.
  note_->setPlainText(view_.Note().empty() ? QString()
                                           : tr("Now there's no support for this mobile. If you move the icons there "
                                                "will be some scrambled pixel on the LCD!"));
  // With no animation frames the box stays disabled, so the timer is never started for that model.
  animate_->setEnabled(view_.CanAnimate());
  // Sets the step ranges and values while no move slot is connected yet.
  ShowSelection();
  connect(icons_, &QComboBox::currentIndexChanged, this, &ScreenViewDialog::SelectIcon);
  connect(x_, &QSpinBox::valueChanged, this, &ScreenViewDialog::MoveX);
  connect(y_, &QSpinBox::valueChanged, this, &ScreenViewDialog::MoveY);
  connect(animate_, &QCheckBox::toggled, this, &ScreenViewDialog::Animate);
  Repaint();
  ui::AddKeyboardAccess(this);
  ui::GuardEdits(this, ui, bitmaps);
}

void ScreenViewDialog::BuildControls(const ui::Ui& /*ui*/) {
  icons_ = new QComboBox(this);
  icons_->setObjectName(ui::IdName(kIdIcon));
  bitmapId_ = new QLineEdit(this);
  bitmapId_->setObjectName(ui::IdName(kIdBitmapId));
  bitmapId_->setReadOnly(true);
  bitmapId_->setFocusPolicy(Qt::NoFocus);
  QPalette palette = bitmapId_->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  bitmapId_->setPalette(palette);
  // The width of five zero digits plus 40 pixels, shared by the combo box, the ID field and both
  // spin boxes; the note is two of these plus 20.
  const int fieldWidth = bitmapId_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 40;
  icons_->setFixedWidth(fieldWidth);
  bitmapId_->setFixedWidth(fieldWidth);
  x_ = new StepRangeSpinBox(this);
  x_->setObjectName(ui::IdName(kIdX));
  x_->setFixedWidth(fieldWidth);
  y_ = new StepRangeSpinBox(this);
  y_->setObjectName(ui::IdName(kIdY));
  y_->setFixedWidth(fieldWidth);
  animate_ = new QCheckBox(this);
  animate_->setObjectName(ui::IdName(kIdAnimate));
  animate_->setAccessibleName(tr("Animate"));

  auto* fields = new QGridLayout;
  //: The icon's number in the list of icons shown on the screen.
  const QString iconLabel = tr("Icon no.:");
  //: The number of the bitmap the icon shows.
  const QString idLabel = tr("Icon's ID:");
  // Each label becomes its field's buddy, so the label's mnemonic moves focus to the field.
  const std::pair<QString, QWidget*> rows[] = {{iconLabel, icons_},
                                               {idLabel, bitmapId_},
                                               {tr("X position:"), x_},
                                               {tr("Y position:"), y_},
                                               {tr("Animate:"), animate_}};
  // 5 is the number of entries in rows.
  for (int i = 0; i < 5; ++i) {
    auto* label = new QLabel(rows[i].first, this);
    label->setBuddy(rows[i].second);
    fields->addWidget(label, i, 0);
    fields->addWidget(rows[i].second, i, 1);
  }

  note_ = new QPlainTextEdit(this);
  note_->setObjectName(ui::IdName(kIdNote));
  note_->setReadOnly(true);
  note_->setAccessibleName(tr("Note"));
  note_->setFocusPolicy(Qt::NoFocus);
  note_->setPalette(palette);
  // Seven lines of text plus 12 pixels for the frame.
  note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 7 + 12);

  QDialogButtonBox* buttons = ui::MakeOkCancel(this);
  // Plain captions, as on every other dialog of the editor.
  for (QAbstractButton* button : buttons->buttons()) button->setIcon(QIcon());

  auto* left = new QVBoxLayout;
  left->addLayout(fields);
  left->addWidget(note_);
  left->addStretch();
  left->addWidget(buttons);

  // The widget keeps a reference to surface_, so every later draw into that member is what it
  // shows.
  screen_ = new PhoneScreen(surface_, this);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addSpacing(12);
  layout->addWidget(screen_, 0, Qt::AlignTop);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  note_->setFixedWidth(fieldWidth * 2 + 20);
}

QPoint ScreenViewDialog::displayOrigin() const {
  const DisplayGeometry& geometry = view_.geometry();
  // For example, originX 162 and originY 90 give (28, 78) on the surface.
  return {geometry.originX - kPhoneLeft, geometry.originY - kPhoneTop};
}

void ScreenViewDialog::ShowSelection() {
  // With no fixed icons only the ID field is emptied; the spin boxes keep their values.
  if (view_.selected() < 0) {
    bitmapId_->clear();
    return;
  }
  // Set with signals blocked and only when it differs, so SelectIcon does not run a second time.
  if (icons_->currentIndex() != view_.selected()) {
    const QSignalBlocker blocker(icons_);
    icons_->setCurrentIndex(view_.selected());
  }
  bitmapId_->setText(QString::fromStdString(FormatHex(static_cast<std::uint32_t>(view_.SelectedBitmapId()), 3)));
  // Blocking both boxes keeps setValue from reaching MoveX and MoveY, which would write the values
  // back into the placement.
  const QSignalBlocker blockX(x_);
  const QSignalBlocker blockY(y_);
  // The arrows step inside 0 .. MaxX while any number can still be typed.
  x_->SetStepRange(0, view_.MaxX());
  y_->SetStepRange(0, view_.MaxY());
  x_->setValue(view_.X());
  y_->setValue(view_.Y());
}

void ScreenViewDialog::SelectIcon(int index) {
  // The combo box reports -1 when it has no current item; nothing is selected then.
  if (index < 0) return;
  // Select also applies the icon's x and y, moving its paired frame onto it, so the full Repaint
  // follows.
  view_.Select(index);
  ShowSelection();
  Repaint();
}

void ScreenViewDialog::MoveX(int value) {
  if (view_.selected() < 0) return;
  // A typed 300 is passed on as it is; the view keeps only its low 8 bits, 44.
  view_.SetX(value);
  Repaint();
}

void ScreenViewDialog::MoveY(int value) {
  if (view_.selected() < 0) return;
  view_.SetY(value);
  Repaint();
}

// Turning on only starts the timer, so the first step is drawn one period later; turning off
// resets the step to 0 and redraws the fixed icons alone.
void ScreenViewDialog::Animate(bool on) {
  if (on) {
    timer_.start();
    return;
  }
  timer_.stop();
  view_.StopAnimation();
  // Clears only the display rectangle, not the whole phone picture as Repaint does.
  DrawDisplay(true);
}

// No clearing: the step from view_.Tick decides how many frames Draw paints, over what the
// previous step left.
void ScreenViewDialog::Tick() {
  view_.Tick();
  DrawDisplay(false);
}

void ScreenViewDialog::Repaint() {
  // Copying phone_ back removes whatever was drawn outside the display rectangle, such as rows of
  // an icon moved below it.
  surface_ = phone_;
  DrawDisplay(true);
}

void ScreenViewDialog::DrawDisplay(bool clear) {
  const QPoint origin = displayOrigin();
  const DisplayGeometry& geometry = view_.geometry();
  if (clear) {
    QPainter painter(&surface_);
    painter.fillRect(origin.x(), origin.y(), geometry.width, geometry.height, background_);
  }
  // Indexed by the ScreenShade value, so the order must match the enum: Dark, Light, SelectedDark,
  // SelectedLight.
  const QRgb colours[] = {qRgb(0, 0, 0), background_.rgb(), kSelectedDark.rgb(), kSelectedLight.rgb()};
  // Rows are not cut at the display's bottom: an icon moved too low shows
  // over the phone's frame, but never outside the picture.
  view_.Draw([&](std::int32_t x, std::int32_t y, ScreenShade shade) {
    const int px = origin.x() + x;
    const int py = origin.y() + y;
    // QImage::valid drops any pixel that lies outside the picture.
    if (surface_.valid(px, py)) surface_.setPixel(px, py, colours[static_cast<int>(shade)]);
  });
  // Schedules a repaint of the widget, which then draws the whole surface.
  screen_->update();
}

void ScreenViewDialog::done(int result) {
  // Stopping the timer here means no tick draws after OK or Cancel has closed the dialog.
  timer_.stop();
  QDialog::done(result);
}

}  // namespace kestrix
