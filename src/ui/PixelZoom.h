#pragma once

// Zoom for the enlarged pixel grids of the Fonts and Bitmaps editors. A
// grid draws cell (x, y) as a square of pitch + 1 pixels at (pitch·x,
// pitch·y), neighbours sharing their border line; the mouse point (px, py)
// lies in cell (px div pitch, py div pitch). "Fit", the default, takes the
// largest integer pitch at which the whole picture fits the view.

#include <functional>

#include <QPoint>
#include <QSize>

class QKeyEvent;
class QWheelEvent;
class QWidget;

namespace kestrix::ui {

enum class ZoomStep { None, In, Out, Fit };

constexpr int kMinPitch = 3;
constexpr int kMaxPitch = 48;

// The largest pitch (kMinPitch to kMaxPitch) at which columns × rows cells
// fit into view.
int FitPitch(int columns, int rows, QSize view);
// The next pitch up or down the zoom levels, within kMinPitch to kMaxPitch.
int SteppedPitch(int pitch, ZoomStep step);

// "+" (or "="), "-" and "0" (fit), with or without Ctrl; None for other keys.
ZoomStep ZoomKey(const QKeyEvent& event);
// The wheel turned with Ctrl held: In away from the user, Out toward.
ZoomStep ZoomWheel(const QWheelEvent& event);

// Ctrl++ (or Ctrl+=), Ctrl+- and Ctrl+0 (fit) anywhere in the dialog, so
// the zoom keys work without the grid having the focus.
void AddZoomShortcuts(QWidget* dialog, std::function<void(ZoomStep)> zoom);

// Zooms a grid shown in a scroll area so that the grid point anchor (in the
// grid's pixels before the zoom) stays where it was in the view: the cell
// under the mouse stays under it. zoom does the step and gives the grid its
// new size; pitch tells the grid's pitch. Without a scroll area around the
// grid only the step is done.
void ZoomAround(QWidget* grid, QPoint anchor, const std::function<int()>& pitch, const std::function<void()>& zoom);
// Zooms from the keyboard: the grid point anchor (the cell last worked on)
// stays where it was and in any case ends in view.
void ZoomKeepingInView(QWidget* grid, QPoint anchor, const std::function<int()>& pitch,
                       const std::function<void()>& zoom);

// The pitch a grid uses, following the zoom steps and, while on fit, the
// picture's size.
class GridZoom {
 public:
  explicit GridZoom(QSize view) : view_(view) {}
  // A step; Fit returns to following the picture.
  void Apply(ZoomStep step, int columns, int rows);
  int Pitch(int columns, int rows) const { return fit_ ? FitPitch(columns, rows, view_) : pitch_; }
  bool fit() const { return fit_; }
  QSize view() const { return view_; }
  // The widget size for a picture: the view, or more when zoomed past it.
  QSize AreaSize(int columns, int rows) const;

 private:
  QSize view_;
  bool fit_ = true;
  int pitch_ = kMinPitch;
};

}  // namespace kestrix::ui
