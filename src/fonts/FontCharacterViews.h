#pragma once

// The two self-painting views of the Fonts dialog: the enlarged grid of the
// current character, on which the mouse draws, and the preview strip that
// shows the character among its neighbours as the phone lays them out.

#include <cstddef>

#include <QColor>
#include <QWidget>

#include "fonts/FontModel.h"

namespace kestrix::fonts {

// Light grey behind everything that is not a pixel; green marks the clear
// pixels of the current character in the preview.
inline const QColor kViewGrey{192, 192, 192};
inline const QColor kCurrentClear{16, 164, 0};

// The current character, 9×9 squares on a pitch of 8 so that neighbours
// share their border line. Left button sets, right button clears, dragging
// draws; cells outside the character (or on the closing border line) are
// ignored.
class FontGridView : public QWidget {
  Q_OBJECT

 public:
  // rows: how many character rows the view has room for.
  explicit FontGridView(int rows, QWidget* parent = nullptr);

  // The character edited in place; nullptr shows nothing.
  void SetCharacter(FontChar* ch);
  // The top-left corner of the cell in view pixels.
  static QPoint CellCorner(int column, int row);

 Q_SIGNALS:
  void pixelChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Edit(QPoint pos, Qt::MouseButtons buttons);

  FontChar* ch_ = nullptr;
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
