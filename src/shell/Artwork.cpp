/*
 * Paints the program's artwork in code, so no image files are loaded. ProgramIconPixmap draws a
 * phone on a 64 by 64 grid scaled to the requested size, with a simplified look at small sizes,
 * and ProgramIcon bundles several sizes into one QIcon. FloppyPixmap paints a 16 by 16 picture
 * from a character map.
 */
#include "shell/Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kestrix::shell {
namespace {

// The letter on the display, 5 by 7 cells, as an LCD would show it.
constexpr const char* kLetterK[7] = {
    "X...X",
    "X..X.",
    "X.X..",
    "XX...",
    "X.X..",
    "X..X.",
    "X...X",
};

const QColor kBodyLight(0x4a, 0x5a, 0x70);
const QColor kBodyDark(0x24, 0x2e, 0x3c);
const QColor kOutline(0x16, 0x1c, 0x26);
const QColor kLcd(0xa8, 0xc6, 0x6c);
const QColor kLcdPixel(0x2f, 0x4a, 0x1e);
const QColor kKey(0xd5, 0xda, 0xe1);

void DrawLetter(QPainter& painter, const QRectF& screen, qreal cell) {
  // The origin centres the 5 by 7 grid: 2.5 cells left and 3.5 cells up. In the small screen,
  // centred at (32, 25) with cells of 4, it starts at (22, 11) and covers 20 by 28.
  const QPointF origin(screen.center().x() - 2.5 * cell, screen.center().y() - 3.5 * cell);
  for (int row = 0; row < 7; ++row) {
    for (int column = 0; column < 5; ++column) {
      if (kLetterK[row][column] != 'X') continue;
      painter.fillRect(QRectF(origin.x() + column * cell, origin.y() + row * cell, cell, cell), kLcdPixel);
    }
  }
}

}  // namespace

QPixmap ProgramIconPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // Everything is laid out on a 64 by 64 grid, as in kestrix.svg.
  painter.scale(size / 64.0, size / 64.0);

  // At 24 pixels or less, the keypad is dropped and the body, screen and outlines grow, so the
  // letter stays readable.
  const bool small = size <= 24;
  const QRectF body = small ? QRectF(12, 2, 40, 60) : QRectF(15, 2, 34, 60);
  QLinearGradient shade(body.topLeft(), body.topRight());
  shade.setColorAt(0, kBodyLight);
  shade.setColorAt(1, kBodyDark);
  QPainterPath outline;
  outline.addRoundedRect(body, 7, 7);
  painter.fillPath(outline, shade);
  painter.setPen(QPen(kOutline, small ? 3 : 1.5));
  painter.drawPath(outline);

  const QRectF screen = small ? QRectF(17, 8, 30, 34) : QRectF(19, 8, 26, 24);
  painter.setPen(QPen(kOutline, small ? 2 : 1));
  painter.setBrush(kLcd);
  painter.drawRect(screen);
  // Antialiasing is off for the letter so that its cells stay hard squares without blended seams.
  // It is turned back on for the keys.
  painter.setRenderHint(QPainter::Antialiasing, false);
  DrawLetter(painter, screen, small ? 4.0 : 2.6);
  painter.setRenderHint(QPainter::Antialiasing);

  if (!small) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kKey);
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 3; ++column) {
        // Three columns start at 20.5, 29 and 37.5, all inside the body's 15 to 49. The fourth row
        // ends at 58, above the body's bottom at 62.
        painter.drawRoundedRect(QRectF(20.5 + column * 8.5, 36 + row * 6, 6, 4), 1.5, 1.5);
      }
    }
  }
  return pixmap;
}

QIcon ProgramIcon() {
  QIcon icon;
  // With several sizes, the QIcon can choose the nearest pixmap instead of scaling one.
  for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(ProgramIconPixmap(size));
  return icon;
}

QPixmap FloppyPixmap() {
  // One character per pixel: o outline, b body, s shutter, h the shutter's
  // hole, l label, r the label's ruling.
  static constexpr const char* kRows[16] = {
      "................",
      ".ooooooooooooo..",
      ".obbssssshssbbo.",
      ".obbssssshssbbo.",
      ".obbssssshssbbo.",
      ".obbssssssssbbo.",
      ".obbbbbbbbbbbbo.",
      ".obbbbbbbbbbbbo.",
      ".obllllllllllbo.",
      ".oblrrrrrrrrlbo.",
      ".obllllllllllbo.",
      ".oblrrrrrrrrlbo.",
      ".obllllllllllbo.",
      ".obllllllllllbo.",
      ".oooooooooooooo.",
      "................",
  };
  // An alpha format is needed so that the unfilled '.' pixels stay transparent.
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      QColor colour;
      switch (kRows[y][x]) {
        case 'o': colour = QColor(0x14, 0x27, 0x4e); break;
        case 'b': colour = QColor(0x2d, 0x57, 0xa8); break;
        case 's': colour = QColor(0xc9, 0xcd, 0xd4); break;
        case 'h': colour = QColor(0x4b, 0x50, 0x58); break;
        case 'l': colour = QColor(0xf7, 0xf7, 0xf4); break;
        case 'r': colour = QColor(0x8f, 0xa6, 0xcf); break;
        // Any other character, here only '.', is left as filled.
        default: continue;
      }
      image.setPixelColor(x, y, colour);
    }
  }
  return QPixmap::fromImage(image);
}

}  // namespace kestrix::shell
