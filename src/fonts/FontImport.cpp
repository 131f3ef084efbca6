/*
 * Re-draws a font set from a font of the computer. RenderFont fixes the chosen font in pixels and
 * turns off antialiasing, and MetricsOf takes the cell height and the leading above the characters
 * from it. ImportSystemFont then renders each character in the import range with RenderCharacter
 * and hands ImportRenderedCharacter a test that is true only for pure black pixels below the
 * leading.
 */
#include "fonts/FontImport.h"

#include <algorithm>

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include "fonts/FontEditorRules.h"

namespace kestrix::fonts {

QFont RenderFont(const QFont& chosen) {
  QFont font = chosen;
  // A font sized in points has no pixel size here, so QFontInfo's resolved pixel size is used
  // instead, never less than 1.
  if (font.pixelSize() <= 0) font.setPixelSize(std::max(1, QFontInfo(chosen).pixelSize()));
  // A grey edge pixel would be neither dark nor clear; only pure black counts.
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

CellMetrics MetricsOf(const QFont& renderFont) {
  const QFontMetrics metrics(renderFont);
  CellMetrics cell;
  cell.cellHeight = metrics.ascent() + metrics.descent();
  // The cell above the em square is where accents go.
  cell.internalLeading = std::max(0, cell.cellHeight - renderFont.pixelSize());
  return cell;
}

QImage RenderCharacter(const QFont& renderFont, char16_t code, int minWidth) {
  const QFontMetrics metrics(renderFont);
  const QString text(QChar{code});
  // With minWidth at kFontMaxXSize, as the import passes it, every column a character may have
  // lies inside the image even when the advance is narrower.
  const int width = std::max({1, minWidth, metrics.horizontalAdvance(text)});
  QImage canvas(width, std::max(1, metrics.ascent() + metrics.descent()), QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setFont(renderFont);
  painter.setPen(Qt::black);
  // The baseline sits at the ascent, so the top of the cell is row 0.
  painter.drawText(0, metrics.ascent(), text);
  painter.end();
  return canvas;
}

QFont InitialImportFont(const FontSet& set) {
  QFont font;
  // An empty set keeps the default font size.
  if (!set.chars.empty()) font.setPixelSize(std::max(1, static_cast<int>(set.chars.front().ySize)));
  return font;
}

bool ImportSystemFont(FontSet& set, const QFont& chosen, bool changeXSize) {
  if (set.chars.empty()) return false;
  const QFont font = RenderFont(chosen);
  const CellMetrics cell = MetricsOf(font);
  // The set is refused before any character is touched, so a false result leaves it unchanged.
  if (!ImportFits(cell.cellHeight, set.chars.front().ySize)) return false;
  const QFontMetrics metrics(font);
  for (FontChar& ch : set.chars) {
    if (ch.id < kImportFirstId || ch.id > kImportLastId) continue;
    const auto code = static_cast<char16_t>(ch.id);
    const int advance = metrics.horizontalAdvance(QString(QChar{code}));
    const QImage canvas = RenderCharacter(font, code, kFontMaxXSize);
    ImportRenderedCharacter(ch, changeXSize, advance, cell.cellHeight, cell.internalLeading, [&](int column, int row) {
      // Rows are counted from below the leading, so the accent area above the em square is
      // skipped; a pixel outside the canvas counts as clear.
      const int y = cell.internalLeading + row;
      return column < canvas.width() && y < canvas.height() && canvas.pixel(column, y) == qRgb(0, 0, 0);
    });
  }
  return true;
}

}  // namespace kestrix::fonts
