/*
 * Draws the bitmap editor's artwork with QPainter: tool pictures, two outlined cursors and two
 * phone bodies. Tool pictures and cursor shapes start on a transparent 32 x 32 pixmap. The cursor
 * shapes are drawn in black, then OutlinedCursor adds a one-pixel white rim and builds the QCursor
 * with the hot spot. PhonePicture lays the glass around the point that PhoneDisplayWindow returns,
 * so a caller can paint the display there. It then places the keys below the frame it derives from
 * that window.
 */
#include "bitmaps/BitmapArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRadialGradient>

namespace kestrix {
namespace {

// One palette for the whole file: kInk for tool drawings and outlines, kBezel for frames, slots
// and key edges, and the rest for gradients.
const QColor kInk(0x10, 0x10, 0x10);
const QColor kLcdGlass(0xb4, 0xc8, 0x8c);
const QColor kBodyLight(0x5a, 0x6a, 0x82);
const QColor kBodyDark(0x2a, 0x33, 0x42);
const QColor kFace(0x3a, 0x45, 0x58);
const QColor kBezel(0x1c, 0x22, 0x2c);
const QColor kKeyLight(0xe2, 0xe6, 0xec);
const QColor kKeyDark(0xa8, 0xb0, 0xbc);

// Every tool picture and cursor shape starts here. The fill is needed because a new QPixmap's
// contents are undefined.
QPixmap Transparent32() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

void DrawPencil(QPainter& painter) {
  // Tip at the lower left, as a hand holds it.
  painter.setRenderHint(QPainter::Antialiasing);
  const QPolygonF wood{QPointF(4, 28), QPointF(7, 20), QPointF(12, 25)};
  const QPolygonF shaft{QPointF(7, 20), QPointF(22, 5), QPointF(27, 10), QPointF(12, 25)};
  const QPolygonF rubber{QPointF(22, 5), QPointF(25, 2), QPointF(30, 7), QPointF(27, 10)};
  painter.setPen(QPen(kInk, 1));
  painter.setBrush(QColor(0xf0, 0xc0, 0x40));
  // The shaft goes first, and the wood and rubber over it, so the edges they share take the later
  // polygon's outline.
  painter.drawPolygon(shaft);
  painter.setBrush(QColor(0xf2, 0xdc, 0xb0));
  painter.drawPolygon(wood);
  painter.setBrush(QColor(0xe0, 0x70, 0x80));
  painter.drawPolygon(rubber);
  painter.setBrush(kInk);
  // The graphite point, drawn last over the tip of the wood triangle.
  painter.drawPolygon(QPolygonF{QPointF(4, 28), QPointF(5, 25), QPointF(7, 27)});
}

void DrawToolShape(QPainter& painter, EditorTool tool) {
  // DrawPencil sets its own pen and brush after this; the other shapes only use fillRect.
  painter.setPen(Qt::NoPen);
  switch (tool) {
    case EditorTool::Pencil:
      DrawPencil(painter);
      break;
    case EditorTool::Line:
      // A line of square pixels, as the tool sets them.
      for (int i = 0; i <= 11; ++i) painter.fillRect(4 + 2 * i, 24 - (i * 16) / 11, 3, 3, kInk);
      break;
    case EditorTool::Rectangle:
      // Four 3-pixel bars framing x 4..27 and y 7..24.
      painter.fillRect(4, 7, 24, 3, kInk);
      painter.fillRect(4, 22, 24, 3, kInk);
      painter.fillRect(4, 7, 3, 18, kInk);
      painter.fillRect(25, 7, 3, 18, kInk);
      break;
    case EditorTool::DottedRectangle:
      // x takes 4, 9, 14, 19 and 24: five dots along the top and five along the bottom.
      for (int x = 4; x < 28; x += 5) {
        painter.fillRect(x, 7, 3, 3, kInk);
        painter.fillRect(x, 22, 3, 3, kInk);
      }
      // y takes 12 and 17: two dots on each side between the top and bottom rows.
      for (int y = 12; y < 22; y += 5) {
        painter.fillRect(4, y, 3, 3, kInk);
        painter.fillRect(25, y, 3, 3, kInk);
      }
      break;
  }
}

// A white outline behind a black drawing, so the cursor shows on the black
// and on the white cells of the grid alike.
QCursor OutlinedCursor(const QPixmap& shape, int hotX, int hotY) {
  // Converted so that qAlpha reads a real alpha channel, whatever format the pixmap had.
  QImage black = shape.toImage().convertToFormat(QImage::Format_ARGB32);
  QImage result(black.size(), QImage::Format_ARGB32);
  result.fill(Qt::transparent);
  for (int y = 0; y < black.height(); ++y) {
    for (int x = 0; x < black.width(); ++x) {
      // Pixels under half opacity count as empty, so a faint antialiased fringe gets no rim.
      if (qAlpha(black.pixel(x, y)) < 128) continue;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          // Each drawn pixel whitens its 3 x 3 neighbourhood. valid() stops the rim at the image
          // edge, so a drawing on row or column 0 has no rim beyond it.
          if (result.valid(x + dx, y + dy)) result.setPixel(x + dx, y + dy, qRgba(255, 255, 255, 255));
        }
      }
    }
  }
  // The black goes over the white afterwards, so only the one-pixel ring outside the drawing stays
  // white; in the other order the white would cover the drawing.
  QPainter painter(&result);
  painter.drawImage(0, 0, black);
  painter.end();
  return QCursor(QPixmap::fromImage(result), hotX, hotY);
}

void DrawKey(QPainter& painter, const QRectF& key) {
  QLinearGradient shade(key.topLeft(), key.bottomLeft());
  shade.setColorAt(0, kKeyLight);
  shade.setColorAt(1, kKeyDark);
  painter.setPen(QPen(kBezel, 1));
  painter.setBrush(shade);
  // The radius is height / 2.2, so a 12-pixel key gets about 5.5 and ends almost round.
  painter.drawRoundedRect(key, key.height() / 2.2, key.height() / 2.2);
}

}  // namespace

QPixmap ToolPicture(EditorTool tool) {
  QPixmap pixmap = Transparent32();
  QPainter painter(&pixmap);
  // A tool value the switch does not name draws nothing, and the picture stays fully transparent.
  DrawToolShape(painter, tool);
  return pixmap;
}

QCursor PencilCursor() {
  QPixmap shape = Transparent32();
  QPainter painter(&shape);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::black);
  // The tip touches pixel (1, 1) so the outline keeps the hot spot visible.
  painter.drawPolygon(QPolygonF{QPointF(1, 1), QPointF(7, 3), QPointF(3, 7)});
  painter.setBrush(Qt::NoBrush);
  // The shaft is only outlined, so its inside stays transparent and just its edges gain the white
  // rim.
  painter.drawPolygon(QPolygonF{QPointF(7, 3), QPointF(18, 14), QPointF(14, 18), QPointF(3, 7)});
  painter.drawLine(QPointF(5, 5), QPointF(16, 16));
  painter.end();
  // The hot spot is the first vertex of the filled tip.
  return OutlinedCursor(shape, 1, 1);
}

QCursor CrossCursor() {
  QPixmap shape = Transparent32();
  QPainter painter(&shape);
  // The arms cover 4..13 and 18..27 on each axis, leaving 14..17 open except the single centre
  // pixel at (15, 15), which is the hot spot.
  painter.fillRect(15, 4, 1, 10, Qt::black);
  painter.fillRect(15, 18, 1, 10, Qt::black);
  painter.fillRect(4, 15, 10, 1, Qt::black);
  painter.fillRect(18, 15, 10, 1, Qt::black);
  painter.fillRect(15, 15, 1, 1, Qt::black);
  painter.end();
  return OutlinedCursor(shape, 15, 15);
}

QSize PhonePictureSize(bool large) { return large ? QSize(152, 350) : QSize(140, 305); }

QPoint PhoneDisplayWindow(bool large) { return large ? QPoint(28, 98) : QPoint(28, 78); }

QImage PhonePicture(bool large) {
  const QSize size = PhonePictureSize(large);
  const QPoint window = PhoneDisplayWindow(large);
  const QSize display = large ? QSize(96, 65) : QSize(84, 48);
  // RGB32 has no alpha, so the corners outside the rounded body need the fill below.
  QImage picture(size, QImage::Format_RGB32);
  // The dialog's face colour around the rounded body.
  picture.fill(QColor(0xd4, 0xd0, 0xc8));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);

  const qreal w = size.width();
  const qreal h = size.height();
  QPainterPath body;
  // The 2.5 inset keeps the 2-pixel outline, centred on the path, inside the image.
  body.addRoundedRect(QRectF(2.5, 2.5, w - 5, h - 5), 30, 34);
  // Horizontal shading: light on the left, the face colour at 55 %, dark on the right.
  QLinearGradient shade(QPointF(0, 0), QPointF(w, 0));
  shade.setColorAt(0, kBodyLight);
  shade.setColorAt(0.55, kFace);
  shade.setColorAt(1, kBodyDark);
  painter.fillPath(body, shade);
  painter.setPen(QPen(kBezel, 2));
  painter.drawPath(body);

  // The earpiece slots.
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBezel);
  const qreal slotsTop = large ? 24 : 20;
  // Four 8-wide slots at a pitch of 12 starting at w/2 - 22. For w = 140 they start at 48, 60, 72
  // and 84, so the last ends at 92 = w/2 + 22 and the row is centred.
  for (int i = 0; i < 4; ++i) painter.drawRoundedRect(QRectF(w / 2 - 22 + i * 12, slotsTop, 8, 3), 1.5, 1.5);

  // The dark frame and the glass, a few pixels wider than the display.
  const QRectF frame(window.x() - 14, window.y() - 18, display.width() + 28, display.height() + 30);
  painter.setBrush(kBezel);
  painter.drawRoundedRect(frame, 10, 10);
  // Small phone: the glass is (23, 72) and 94 x 59, so it reaches 5 pixels past the window at the
  // sides and bottom and 6 above it.
  const QRect glass(window.x() - 5, window.y() - 6, display.width() + 10, display.height() + 11);
  // Without antialiasing the glass fills whole pixels in exactly kLcdGlass, so the pixel above the
  // window's corner really has that colour.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(glass, kLcdGlass);
  painter.setRenderHint(QPainter::Antialiasing);

  // The navigation key between two soft keys, then the keypad.
  const qreal keysTop = frame.bottom() + (large ? 16 : 12);
  const qreal keyHeight = large ? 13 : 12;
  const qreal pitch = large ? 28 : 27;
  DrawKey(painter, QRectF(w / 2 - 30, keysTop, 60, keyHeight + 6));
  DrawKey(painter, QRectF(14, keysTop + 3, 28, keyHeight));
  DrawKey(painter, QRectF(w - 42, keysTop + 3, 28, keyHeight));
  const qreal padTop = keysTop + keyHeight + (large ? 24 : 18);
  const qreal keyWidth = large ? 34 : 32;
  // The side gaps equal the gaps between columns: (140 - 96) / 4 = 11 for the small phone and (152
  // - 102) / 4 = 12.5 for the large.
  const qreal gap = (w - 3 * keyWidth) / 4;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) {
      const qreal x = gap + column * (keyWidth + gap);
      // The outer columns sit 3 pixels above the middle one. For the small phone the rows start at
      // 180, 207, 234 and 261, which leaves the last row clear of the microphone at h - 14 = 291.
      const qreal y = padTop + row * pitch - (column == 1 ? 0 : 3);
      DrawKey(painter, QRectF(x, y, keyWidth, keyHeight + 2));
    }
  }
  // The microphone hole.
  painter.setBrush(kBezel);
  painter.drawEllipse(QPointF(w / 2, h - 14), 2.5, 2.5);
  painter.end();
  return picture;
}

}  // namespace kestrix
