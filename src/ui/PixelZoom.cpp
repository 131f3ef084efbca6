/*
 * Computes and steps the pitch of an enlarged pixel grid, and moves the enclosing scroll area so a
 * chosen point keeps its place while zooming. FitPitch and SteppedPitch produce pitches. ZoomKey,
 * ZoomWheel and the actions from AddZoomShortcuts turn input into a ZoomStep. GridZoom records
 * whether the grid follows the fitted pitch or keeps a stepped one. ZoomAround and
 * ZoomKeepingInView read the pitch before and after the caller's zoom callback and set the scroll
 * bars from the two values.
 */
#include "ui/PixelZoom.h"

#include <algorithm>
#include <array>

#include <QAction>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

namespace kestrix::ui {
namespace {

// The levels ascend from kMinPitch to kMaxPitch; the binary searches in SteppedPitch depend on
// that order.
constexpr std::array<int, 14> kLevels{3, 4, 5, 6, 8, 10, 12, 14, 16, 20, 24, 32, 40, 48};

}  // namespace

// For example, 8 columns, 16 rows and a 200×300 view give 199/8 = 24 across and 299/16 = 18 down,
// so the pitch is 18. Zero columns or rows count as one.
int FitPitch(int columns, int rows, QSize view) {
  // The closing border line takes one pixel more than the cells.
  const int across = (view.width() - 1) / std::max(1, columns);
  const int down = (view.height() - 1) / std::max(1, rows);
  // A tiny view still gets 3, so the grid overflows and scrolls; a huge view stops at 48.
  return std::clamp(std::min(across, down), kMinPitch, kMaxPitch);
}

// Pitches between levels move to the neighbouring level. From a fitted 18, In finds the first
// level above, 20, and Out finds the first level at or above, 20, then takes the one before it,
// 16. At 48 In stays at 48; at or below 3 Out gives 3.
int SteppedPitch(int pitch, ZoomStep step) {
  if (step == ZoomStep::In) {
    const auto next = std::upper_bound(kLevels.begin(), kLevels.end(), pitch);
    return next == kLevels.end() ? kLevels.back() : *next;
  }
  if (step == ZoomStep::Out) {
    const auto below = std::lower_bound(kLevels.begin(), kLevels.end(), pitch);
    return below == kLevels.begin() ? kLevels.front() : *(below - 1);
  }
  return pitch;
}

// Only the key is read, so modifiers make no difference. '=' and '_' sit on the same keys as '+'
// and '-' unshifted.
ZoomStep ZoomKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: return ZoomStep::In;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return ZoomStep::Out;
    case Qt::Key_0: return ZoomStep::Fit;
    default: return ZoomStep::None;
  }
}

// A purely horizontal turn has y = 0 and gives None.
ZoomStep ZoomWheel(const QWheelEvent& event) {
  if (!event.modifiers().testFlag(Qt::ControlModifier)) return ZoomStep::None;
  const int delta = event.angleDelta().y();
  if (delta > 0) return ZoomStep::In;
  if (delta < 0) return ZoomStep::Out;
  return ZoomStep::None;
}

namespace {

// Expects the grid to be the scroll area's widget, whose parent is the viewport. Any other
// placement gives null.
QScrollArea* ScrollAreaOf(QWidget* grid) {
  QWidget* viewport = grid->parentWidget();
  return viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
}

// The anchor's place after the zoom, in the grid's new pixels.
QPoint Scaled(QPoint anchor, int before, int after) {
  // Uses integer scaling: anchor (100, 40) going from pitch 10 to 20 becomes (200, 80). A before
  // of 0 counts as 1.
  return {anchor.x() * after / std::max(1, before), anchor.y() * after / std::max(1, before)};
}

}  // namespace

void ZoomAround(QWidget* grid, QPoint anchor, const std::function<int()>& pitch, const std::function<void()>& zoom) {
  QScrollArea* area = ScrollAreaOf(grid);
  const int before = pitch();
  // Where the anchor shows in the view: the grid sits at minus the scroll.
  const QPoint inView = anchor + grid->pos();
  // The zoom runs before the new position is computed, so pitch() already returns the new value.
  zoom();
  if (!area) return;
  const QPoint moved = Scaled(anchor, before, pitch());
  // The scroll is the anchor's new grid position minus its old place in the view. For example,
  // anchor 100 at scroll 40 shows at 60; after doubling it is at 200, and scroll 140 puts it back
  // at 60.
  area->horizontalScrollBar()->setValue(moved.x() - inView.x());
  area->verticalScrollBar()->setValue(moved.y() - inView.y());
}

void ZoomKeepingInView(QWidget* grid, QPoint anchor, const std::function<int()>& pitch,
                       const std::function<void()>& zoom) {
  // Read before ZoomAround runs the zoom, so the anchor is scaled exactly as ZoomAround scales it.
  const int before = pitch();
  ZoomAround(grid, anchor, pitch, zoom);
  QScrollArea* area = ScrollAreaOf(grid);
  if (!area) return;
  const int now = pitch();
  const QPoint moved = Scaled(anchor, before, now);
  // The margins of one pitch keep the anchored cell visible. The view scrolls only if ZoomAround's
  // scroll left the point outside them.
  area->ensureVisible(moved.x(), moved.y(), now, now);
}

// Stepping from fit starts at the fitted pitch (fit 18 and In gives 20) and leaves fit. Fit only
// sets the flag; pitch_ keeps its old value, unused until the next step.
void GridZoom::Apply(ZoomStep step, int columns, int rows) {
  if (step == ZoomStep::None) return;
  if (step == ZoomStep::Fit) {
    fit_ = true;
    return;
  }
  pitch_ = SteppedPitch(Pitch(columns, rows), step);
  fit_ = false;
}

QSize GridZoom::AreaSize(int columns, int rows) const {
  const int pitch = Pitch(columns, rows);
  // The result is at least the view, so a small picture fills it. The extra pixel is the closing
  // border line: 8 columns at pitch 20 need 161 pixels.
  return view_.expandedTo(QSize(pitch * columns + 1, pitch * rows + 1));
}

void AddZoomShortcuts(QWidget* dialog, std::function<void(ZoomStep)> zoom) {
  const std::pair<QKeySequence, ZoomStep> zooms[] = {{QKeySequence(Qt::CTRL | Qt::Key_Plus), ZoomStep::In},
                                                     {QKeySequence(Qt::CTRL | Qt::Key_Equal), ZoomStep::In},
                                                     {QKeySequence(Qt::CTRL | Qt::Key_Minus), ZoomStep::Out},
                                                     {QKeySequence(Qt::CTRL | Qt::Key_0), ZoomStep::Fit}};
  for (const auto& [keys, step] : zooms) {
    auto* action = new QAction(dialog);
    action->setShortcut(keys);
    // The keys fire while the focus is anywhere inside the dialog, but not from other windows.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The step is copied into the lambda, which outlives both the loop and the zooms array.
    QObject::connect(action, &QAction::triggered, dialog, [zoom, step = step] { zoom(step); });
    dialog->addAction(action);
  }
}

}  // namespace kestrix::ui
