#pragma once

// Re-drawing a font set's printable characters from a font of the computer:
// each character is rendered black on white without antialiasing into an
// off-screen image, and its pure black pixels become the character's rows.

#include <QFont>
#include <QImage>

#include "fonts/FontModel.h"

namespace kestrix::fonts {

// The chosen font as it is rendered: fixed in pixels (so the result does
// not depend on a screen's resolution) and without antialiasing.
QFont RenderFont(const QFont& chosen);

// Cell height (ascent plus descent) and the internal leading above the
// characters, in pixels.
struct CellMetrics {
  int cellHeight = 0;
  int internalLeading = 0;
};
CellMetrics MetricsOf(const QFont& renderFont);

// One character drawn black on opaque white with the top of its cell at
// row 0 and its origin at column 0; the image is at least `minWidth` wide.
QImage RenderCharacter(const QFont& renderFont, char16_t code, int minWidth);

// The font for the chooser to open with: its cell as high as the set's first
// character.
QFont InitialImportFont(const FontSet& set);

// Replaces the rows (and, with changeXSize, the X sizes) of the set's
// characters 0x20 to 0x7A. False, changing nothing, when the font's cell is
// more than twice as high as the set's first character.
bool ImportSystemFont(FontSet& set, const QFont& chosen, bool changeXSize);

}  // namespace kestrix::fonts
