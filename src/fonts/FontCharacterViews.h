#pragma once

// The two self-painting views of the Fonts dialog: the enlarged grid of the
// current character, on which the mouse draws, and the preview strip that
// shows the character among its neighbours as the phone lays them out.

#include <cstddef>

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

#include "fonts/FontEditorRules.h"
#include "fonts/FontModel.h"
#include "ui/PixelZoom.h"

namespace kestrix::fonts {

// Light grey behind everything that is not a pixel; green marks the clear
// pixels of the current character in the preview.
inline const QColor kViewGrey{192, 192, 192};
inline const QColor kCurrentClear{16, 164, 0};

// The current character, squares of pitch + 1 pixels on the pitch so that
// neighbours share their border line. Left button sets, right button
// clears, dragging draws (consecutive mouse positions joined by a line);
// cells outside the character (or on the closing border line) are ignored.
// The view changes no pixel itself: it hands each line to its drawer.
// The pitch follows the zoom: "fit" (the default) fills the view at an
// integer scale; Ctrl+wheel and the +, - and 0 keys change it.
class FontGridView : public QWidget {
  Q_OBJECT

 public:
  // view: the area the grid is shown in (fit fills it).
  explicit FontGridView(QSize view, QWidget* parent = nullptr);

  // Sets (dark) or clears the pixels of the line between two cells of the
  // character shown; true when a pixel changed.
  using LineDrawer = std::function<bool(GridCell from, GridCell to, bool dark)>;

  // The character shown, which the drawer edits; nullptr shows nothing.
  void SetCharacter(const FontChar* ch);
  void SetDrawer(LineDrawer drawer) { drawer_ = std::move(drawer); }
  // The top-left corner of the cell in view pixels at the current pitch.
  QPoint CellCorner(int column, int row) const;
  int pitch() const;
  bool fitting() const { return zoom_.fit(); }
  // A zoom from the keyboard: the cell last drawn on stays in view.
  void Zoom(ui::ZoomStep step);

 Q_SIGNALS:
  void pixelChanged();
  // A press of the first button and the release of the last: one stroke.
  void strokeStarted();
  void strokeFinished();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Edit(QPoint pos, Qt::MouseButtons buttons);
  void FollowCharacter();
  void ApplyZoom(ui::ZoomStep step);
  // The middle of the cell last drawn on, or of what the view shows.
  QPoint CurrentPoint() const;

  const FontChar* ch_ = nullptr;
  LineDrawer drawer_;
  ui::GridZoom zoom_;
  // The cell of the last press or drag position while a button is held.
  std::optional<GridCell> dragFrom_;
  std::optional<GridCell> lastCell_;
};

// 96 phone columns either side of the current character's first column,
// two screen pixels per phone pixel: to the left the characters before it,
// to the right the character itself and those after it.
class FontPreviewView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kColumnsPerSide = 96;
  static constexpr int kScale = 2;
  // The x of the current character's column 0.
  static constexpr int kCentre = kColumnsPerSide * kScale;

  explicit FontPreviewView(int rows, QWidget* parent = nullptr);
  void SetCharacter(const FontSet* set, std::size_t current);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const FontSet* set_ = nullptr;
  std::size_t current_ = 0;
};

}  // namespace kestrix::fonts
