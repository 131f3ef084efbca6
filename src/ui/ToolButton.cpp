/*
 * A checkable push button whose frame shows the checked state and whose picture is painted by hand
 * at a fixed inset. nextCheckState does nothing, so a click cannot flip the state; only SetPushed
 * changes it, through setChecked. paintEvent reads that state to choose a sunken or a raised
 * bevel.
 */
#include "ui/ToolButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace kestrix::ui {

namespace {
// The inset applies on each side: sizeHint adds 2*3+1 = 7, so a 16x16 picture gives a 23x23
// button.
constexpr int kPictureInset = 3;
}

ToolButton::ToolButton(QWidget* parent) : QPushButton(parent) {
  setCheckable(true);
  // The button never becomes default when it takes focus, so Enter does not press a tool.
  setAutoDefault(false);
}

ToolButton::ToolButton(const QPixmap& picture, const QString& accessibleName, QWidget* parent) : ToolButton(parent) {
  SetPicture(picture);
  setAccessibleName(accessibleName);
  setToolTip(accessibleName);
}

void ToolButton::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  // sizeHint depends on the picture's size, so the layout has to ask for it again.
  updateGeometry();
  update();
}

void ToolButton::SetPushed(bool pushed) { setChecked(pushed); }

QSize ToolButton::sizeHint() const {
  // With no picture the button is sized for 16x16. The device-independent size keeps a high-DPI
  // pixmap at its logical size.
  const QSize picture = picture_.isNull() ? QSize(16, 16) : picture_.deviceIndependentSize().toSize();
  return picture + QSize(2 * kPictureInset + 1, 2 * kPictureInset + 1);
}

void ToolButton::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // The bevel is drawn bare; the picture is painted separately below at the inset.
  option.text.clear();
  option.icon = QIcon();
  // The frame shows the owner's flag; a mouse press still sinks it for the
  // moment the button is held, as any push button does.
  if (isChecked() || isDown()) {
    option.state |= QStyle::State_Sunken;
    option.state &= ~QStyle::State_Raised;
  } else {
    option.state |= QStyle::State_Raised;
    option.state &= ~QStyle::State_Sunken;
  }
  painter.drawControl(QStyle::CE_PushButtonBevel, option);
  painter.setClipRect(rect());
  if (!picture_.isNull()) {
    // QIcon's Disabled mode greys the picture at the same logical size.
    if (!isEnabled()) {
      painter.drawPixmap(kPictureInset, kPictureInset,
                         QIcon(picture_).pixmap(picture_.deviceIndependentSize().toSize(), QIcon::Disabled));
    } else {
      painter.drawPixmap(kPictureInset, kPictureInset, picture_);
    }
  }
}

}  // namespace kestrix::ui
