#pragma once

// The pictures of the bitmap editor and the screen view, drawn in code: the
// four 32 x 32 tool pictures, the pencil and cross cursors over the grid,
// and the two phones whose display the screen view fills.

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QSize>

#include "bitmaps/BitmapEditor.h"

namespace kestrix {

// 32 x 32, transparent around the drawing.
QPixmap ToolPicture(EditorTool tool);

// The pencil's tip is its top-left pixel, the hot spot.
QCursor PencilCursor();
// A thin cross with its hot spot in the centre.
QCursor CrossCursor();

// A phone without maker's marks: the large one 152 x 350 with its display
// window at (28, 98), the small one 140 x 305 with its window at (28, 78).
// The glass reaches a few pixels beyond the window on every side, so the
// pixel just above the window's corner has the display's colour.
QImage PhonePicture(bool large);
QSize PhonePictureSize(bool large);
QPoint PhoneDisplayWindow(bool large);

}  // namespace kestrix
