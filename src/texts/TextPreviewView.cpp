/*
 * Qt widget that paints a TextPreview enlarged by an integer scale; its fixed size policy makes
 * its size follow the preview. SetPreview and SetScale both call updateGeometry before update, so
 * layouts pick up the new sizeHint before the repaint.
 */
#include "texts/TextPreviewView.h"

#include <algorithm>

#include <QPainter>

namespace kestrix {
namespace {

const QColor kDisplay(0xB8, 0xC8, 0x9C);     // the phone's LCD
const QColor kPastDisplay(0xF0, 0xC0, 0xC0);  // rows the phone cannot show
const QColor kInk(0x18, 0x20, 0x18);
const QColor kMarker(0xC0, 0x10, 0x10);

}  // namespace

TextPreviewView::TextPreviewView(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TextPreviewView::SetPreview(std::optional<TextPreview> preview) {
  preview_ = std::move(preview);
  updateGeometry();
  update();
}

void TextPreviewView::SetScale(int scale) {
  // Scales below 1 are raised to 1, so each phone pixel covers at least one screen pixel.
  scale_ = std::max(1, scale);
  updateGeometry();
  update();
}

QSize TextPreviewView::sizeHint() const {
  // Without a preview the widget still reserves 84 by 48 phone pixels at the current scale.
  if (!preview_) return {84 * scale_, 48 * scale_};
  return {preview_->width * scale_, preview_->height * scale_};
}

void TextPreviewView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  if (!preview_) return;
  const TextPreview& p = *preview_;
  const int s = scale_;
  // Backgrounds are painted first, then the dark pixels over them; dark pixels in the margin
  // columns form the past-display bar and take the marker colour.
  painter.fillRect(0, 0, p.display.width * s, p.display.height * s, kDisplay);
  if (p.height > p.display.height) {
    painter.fillRect(0, p.display.height * s, p.display.width * s, (p.height - p.display.height) * s, kPastDisplay);
  }
  for (std::int32_t y = 0; y < p.height; ++y) {
    for (std::int32_t x = 0; x < p.width; ++x) {
      if (p.Dark(x, y)) painter.fillRect(x * s, y * s, s, s, x >= p.display.width ? kMarker : kInk);
    }
  }
}

}  // namespace kestrix
