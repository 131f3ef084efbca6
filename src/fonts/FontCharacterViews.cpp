#include "fonts/FontCharacterViews.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "fonts/FontEditorRules.h"

namespace kestrix::fonts {

namespace {

bool Dark(const FontChar& ch, int column, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= ch.rows.size() || column < 0 || column >= kFontMaxXSize) return false;
  return ((static_cast<unsigned>(ch.rows[static_cast<std::size_t>(row)]) >> column) & 1u) != 0;
}

int ShownRows(const FontChar& ch) { return std::min<int>(ch.ySize, static_cast<int>(ch.rows.size())); }

}  // namespace

FontGridView::FontGridView(int rows, QWidget* parent) : QWidget(parent) {
  setFixedSize(kFontMaxXSize * kFontGridCell + 1, rows * kFontGridCell + 1);
  setAccessibleName(QStringLiteral("Character's bitmap: left button sets a pixel, right button clears it"));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FontGridView::SetCharacter(FontChar* ch) {
  ch_ = ch;
  update();
}

QPoint FontGridView::CellCorner(int column, int row) { return {column * kFontGridCell, row * kFontGridCell}; }

void FontGridView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), kViewGrey);
  if (!ch_) return;
  const int columns = std::min<int>(ch_->xSize, kFontMaxXSize);
  for (int r = 0; r < ShownRows(*ch_); ++r) {
    for (int c = 0; c < columns; ++c) {
      const QPoint corner = CellCorner(c, r);
      painter.fillRect(QRect(corner, QSize(kFontGridCell + 1, kFontGridCell + 1)), Qt::black);
      if (!Dark(*ch_, c, r)) {
        painter.fillRect(QRect(corner + QPoint(1, 1), QSize(kFontGridCell - 1, kFontGridCell - 1)), Qt::white);
      }
    }
  }
}

void FontGridView::mousePressEvent(QMouseEvent* event) { Edit(event->position().toPoint(), event->buttons()); }

void FontGridView::mouseMoveEvent(QMouseEvent* event) { Edit(event->position().toPoint(), event->buttons()); }

void FontGridView::Edit(QPoint pos, Qt::MouseButtons buttons) {
  if (!ch_) return;
  const auto cell = CellAt(*ch_, pos.x() + kFontGridLeft, pos.y() + kFontGridTop);
  if (!cell) return;
  bool changed = false;
  // Both buttons held: set first, then clear, as the two presses would.
  if (buttons.testFlag(Qt::LeftButton)) changed = SetPixel(*ch_, *cell, true) || changed;
  if (buttons.testFlag(Qt::RightButton)) changed = SetPixel(*ch_, *cell, false) || changed;
  if (changed) {
    update();
    Q_EMIT pixelChanged();
  }
}

FontPreviewView::FontPreviewView(int rows, QWidget* parent) : QWidget(parent) {
  setFixedSize(2 * kColumnsPerSide * kScale, rows * kScale);
  setAccessibleName(QStringLiteral("Preview of the character among its neighbours"));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FontPreviewView::SetCharacter(const FontSet* set, std::size_t current) {
  set_ = set;
  current_ = current;
  update();
}

void FontPreviewView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), kViewGrey);
  if (!set_ || current_ >= set_->chars.size()) return;
  const auto drawColumn = [&](int x, const FontChar& ch, int column, const QColor& clear) {
    for (int r = 0; r < ShownRows(ch); ++r) {
      painter.fillRect(x, r * kScale, kScale, kScale, Dark(ch, column, r) ? QColor(Qt::black) : clear);
    }
  };

  // Leftwards: column 0 of the current character, then the characters
  // before it from their last column to their first.
  std::ptrdiff_t k = static_cast<std::ptrdiff_t>(current_);
  int column = 0;
  for (int i = 0; i < kColumnsPerSide && k >= 0; ++i) {
    const FontChar& ch = set_->chars[static_cast<std::size_t>(k)];
    drawColumn(kCentre - kScale * i, ch, column, kViewGrey);
    if (--column < 0 && --k >= 0) column = set_->chars[static_cast<std::size_t>(k)].xSize - 1;
  }

  // Rightwards: the current character from column 0, then the following
  // characters without spacing.
  std::size_t next = current_;
  column = 0;
  for (int i = 0; i < kColumnsPerSide && next < set_->chars.size(); ++i) {
    const FontChar& ch = set_->chars[next];
    drawColumn(kCentre + kScale * i, ch, column, next == current_ ? kCurrentClear : kViewGrey);
    if (++column >= ch.xSize) {
      ++next;
      column = 0;
    }
  }
}

}  // namespace kestrix::fonts
