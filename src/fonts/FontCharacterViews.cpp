/*
 * Shows and edits one font character. FontGridView paints the character's cells at the pitch its
 * zoom gives, and turns mouse presses and drags into lines that it hands to its drawer callback.
 * FontPreviewView paints single phone columns of the current character and its neighbours side by
 * side. The grid view only points at the character, so whoever changes that character must call
 * SetCharacter again or repaint. SetCharacter and every zoom step end in FollowCharacter, which
 * fixes the widget to the zoom's area. Press, move and release share dragFrom_, so consecutive
 * positions join into lines, and the first press and last release bracket a stroke with signals.
 */
#include "fonts/FontCharacterViews.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>

#include "fonts/FontEditorRules.h"

namespace kestrix::fonts {

namespace {

// A pixel is dark when bit `column` of its row word is set, with bit 0 as the leftmost column.
// Rows past the stored ones and columns outside 0..15 read as clear, so any cell can be asked
// about.
bool Dark(const FontChar& ch, int column, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= ch.rows.size() || column < 0 || column >= kFontMaxXSize) return false;
  return ((static_cast<unsigned>(ch.rows[static_cast<std::size_t>(row)]) >> column) & 1u) != 0;
}

// Never more rows than are stored: a Y size of 12 with 10 stored rows shows 10.
int ShownRows(const FontChar& ch) { return std::min<int>(ch.ySize, static_cast<int>(ch.rows.size())); }

}  // namespace

FontGridView::FontGridView(QSize view, QWidget* parent) : QWidget(parent), zoom_(view) {
  setAccessibleName(tr("Character's bitmap: left button sets a pixel, right button clears it"));
  setAccessibleDescription(tr("Ctrl+wheel or + and - zoom, 0 fits the character"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  FollowCharacter();
}

void FontGridView::SetCharacter(const FontChar* ch) {
  // The last drawn cell is forgotten only when a different character arrives, so a keyboard zoom
  // after reselecting the same one still centres on it. A drag in progress always ends.
  if (ch != ch_) lastCell_.reset();
  ch_ = ch;
  dragFrom_.reset();
  FollowCharacter();
}

// Without a character the zoom is asked for a 1x1 grid. Otherwise it gets the columns capped at 16
// and at least one row, so a Y size of 0 still yields a pitch.
int FontGridView::pitch() const {
  if (!ch_) return zoom_.Pitch(1, 1);
  return zoom_.Pitch(std::min<int>(ch_->xSize, kFontMaxXSize), std::max(1, ShownRows(*ch_)));
}

QPoint FontGridView::CellCorner(int column, int row) const { return {column * pitch(), row * pitch()}; }

void FontGridView::Zoom(ui::ZoomStep step) {
  ui::ZoomKeepingInView(this, CurrentPoint(), [this] { return pitch(); }, [this, step] { ApplyZoom(step); });
}

QPoint FontGridView::CurrentPoint() const {
  // Before any cell is drawn on, this is the centre of the visible part. Otherwise it is the
  // middle of the last cell: cell (3, 2) at pitch 10 gives (35, 25).
  if (!lastCell_) return visibleRegion().boundingRect().center();
  return CellCorner(lastCell_->column, lastCell_->row) + QPoint(pitch() / 2, pitch() / 2);
}

void FontGridView::ApplyZoom(ui::ZoomStep step) {
  // With no character there is nothing to fit, so the zoom state is left as it is.
  if (!ch_) return;
  zoom_.Apply(step, std::min<int>(ch_->xSize, kFontMaxXSize), std::max(1, ShownRows(*ch_)));
  FollowCharacter();
}

void FontGridView::FollowCharacter() {
  // The character's size may have changed (X Size, a load): the area follows.
  const QSize area =
      ch_ ? zoom_.AreaSize(std::min<int>(ch_->xSize, kFontMaxXSize), std::max(1, ShownRows(*ch_))) : zoom_.view();
  // The size is fixed again only when it differs; the repaint happens either way.
  if (size() != area) setFixedSize(area);
  update();
}

void FontGridView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), kViewGrey);
  if (!ch_) return;
  const int step = pitch();
  const int columns = std::min<int>(ch_->xSize, kFontMaxXSize);
  for (int r = 0; r < ShownRows(*ch_); ++r) {
    for (int c = 0; c < columns; ++c) {
      const QPoint corner(c * step, r * step);
      // Each cell is a black square one pixel larger than the pitch, and clear pixels get a white
      // inset of pitch - 1. Neighbours overlap on a shared one-pixel border and dark cells stay
      // solid: at pitch 8 the cell (1, 0) is black 9x9 at (8, 0), with white 7x7 at (9, 1).
      painter.fillRect(QRect(corner, QSize(step + 1, step + 1)), Qt::black);
      if (!Dark(*ch_, c, r)) painter.fillRect(QRect(corner + QPoint(1, 1), QSize(step - 1, step - 1)), Qt::white);
    }
  }
}

void FontGridView::mousePressEvent(QMouseEvent* event) {
  // At a press, buttons() already holds the pressed button. Removing it leaves only the others, so
  // only the first button of a stroke resets the drag start and signals strokeStarted. A second
  // button joins the running stroke from the last cell.
  if ((event->buttons() & ~event->button()) == Qt::NoButton) {
    dragFrom_.reset();
    Q_EMIT strokeStarted();
  }
  Edit(event->position().toPoint(), event->buttons());
}

void FontGridView::mouseMoveEvent(QMouseEvent* event) {
  // A move with no button held only ends the current line, so the next press starts afresh.
  if (event->buttons() == Qt::NoButton) {
    dragFrom_.reset();
    return;
  }
  Edit(event->position().toPoint(), event->buttons());
}

void FontGridView::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing one of two held buttons keeps the stroke going; only the last release finishes it.
  if (event->buttons() == Qt::NoButton) {
    dragFrom_.reset();
    Q_EMIT strokeFinished();
  }
}

void FontGridView::wheelEvent(QWheelEvent* event) {
  const ui::ZoomStep step = ui::ZoomWheel(*event);
  if (step == ui::ZoomStep::None) {
    // Wheel turns that are no zoom are ignored, so they pass on to the parent widget.
    event->ignore();
    return;
  }
  // The cell under the mouse stays under it.
  ui::ZoomAround(this, event->position().toPoint(), [this] { return pitch(); }, [this, step] { ApplyZoom(step); });
  event->accept();
}

void FontGridView::keyPressEvent(QKeyEvent* event) {
  const ui::ZoomStep step = ui::ZoomKey(*event);
  if (step == ui::ZoomStep::None) {
    // Other keys go to the base handler, so normal key handling still applies.
    QWidget::keyPressEvent(event);
    return;
  }
  Zoom(step);
}

void FontGridView::Edit(QPoint pos, Qt::MouseButtons buttons) {
  if (!ch_ || !drawer_) return;
  const auto cell = CellAtPitch(*ch_, pos.x(), pos.y(), pitch());
  if (!cell) {
    // Leaving the character ends the line: coming back in starts afresh.
    dragFrom_.reset();
    return;
  }
  // The first position of a stroke joins the cell to itself and draws one pixel. Later positions
  // draw from the previous cell.
  const GridCell from = dragFrom_.value_or(*cell);
  dragFrom_ = cell;
  lastCell_ = cell;
  bool changed = false;
  // Both buttons held: set first, then clear, as the two presses would.
  if (buttons.testFlag(Qt::LeftButton)) changed = drawer_(from, *cell, true) || changed;
  if (buttons.testFlag(Qt::RightButton)) changed = drawer_(from, *cell, false) || changed;
  if (changed) {
    update();
    Q_EMIT pixelChanged();
  }
}

FontPreviewView::FontPreviewView(int rows, QWidget* parent) : QWidget(parent) {
  // 96 columns each side at 2 screen pixels give 384 pixels across; the height is rows × 2.
  setFixedSize(2 * kColumnsPerSide * kScale, rows * kScale);
  setAccessibleName(tr("Preview of the character among its neighbours"));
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
  // An empty set, or an index past its end, paints only the grey.
  if (!set_ || current_ >= set_->chars.size()) return;
  // One phone column is kScale wide, with one kScale square per shown row: black when dark,
  // otherwise the given colour.
  const auto drawColumn = [&](int x, const FontChar& ch, int column, const QColor& clear) {
    for (int r = 0; r < ShownRows(ch); ++r) {
      painter.fillRect(x, r * kScale, kScale, kScale, Dark(ch, column, r) ? QColor(Qt::black) : clear);
    }
  };

  // Leftwards: column 0 of the current character, then the characters
  // before it from their last column to their first.
  std::ptrdiff_t k = static_cast<std::ptrdiff_t>(current_);
  int column = 0;
  // The current character's column 0 is drawn here at kCentre and then again by the rightward loop
  // at the same x, in green. After it come the earlier columns: a previous character of X size 5
  // fills kCentre - 2 to kCentre - 10 with its columns 4 down to 0.
  for (int i = 0; i < kColumnsPerSide && k >= 0; ++i) {
    const FontChar& ch = set_->chars[static_cast<std::size_t>(k)];
    drawColumn(kCentre - kScale * i, ch, column, kViewGrey);
    if (--column < 0 && --k >= 0) column = set_->chars[static_cast<std::size_t>(k)].xSize - 1;
  }

  // Rightwards: the current character from column 0, then the following
  // characters without spacing.
  std::size_t next = current_;
  column = 0;
  // A current character of X size 3 fills kCentre, +2 and +4, and the next character starts at +6.
  // Only the current character's clear pixels use kCurrentClear.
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
