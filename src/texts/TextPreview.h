#pragma once

// A text as the phone draws it: the characters of one font set side by
// side, lines broken at the display's width, on a 1-bit picture.
//
// A character is found by its code: a font character's ID is the Unicode
// code point (as the font import assumes). Every line is as high as the
// set's tallest character. A line breaks at a line feed, and before a
// character that would run past the display's right edge: after the last
// space of the line when there is one (the space is dropped), else just
// before that character. A character the set lacks is drawn as a box and
// listed. The picture is the display's width plus a margin of
// kPreviewMarginWidth columns, in which a bar marks every line that runs
// past the display's bottom edge; it is at least the display's height.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fonts/FontModel.h"
#include "texts/Translation.h"

namespace kestrix {

constexpr std::int32_t kPreviewMarginWidth = 4;  // 2 clear columns, then the 2-column bar

struct PreviewLine {
  std::int32_t top = 0;      // first pixel row
  std::int32_t width = 0;    // pixels drawn
  bool pastDisplay = false;  // reaches below the display's last row
};

struct TextPreview {
  std::int32_t width = 0;  // display width + kPreviewMarginWidth
  std::int32_t height = 0;
  DisplaySize display;
  std::int32_t lineHeight = 0;
  std::vector<std::uint8_t> pixels;  // width * height, row by row from the top; 1 is dark
  std::vector<PreviewLine> lines;
  std::vector<char32_t> missing;  // codes the set lacks, each once, in the order met

  bool Dark(std::int32_t x, std::int32_t y) const { return pixels[static_cast<std::size_t>(y * width + x)] != 0; }
  int LinesPastDisplay() const;
};

TextPreview DrawTextPreview(const FontSet& set, std::span<const char32_t> codes, DisplaySize display);

// The set a preview uses: the one titled "SIZE/WEIGHT" (FontSet::Title).
std::optional<std::size_t> FindFontSet(const FontModel& fonts, std::string_view title);
// "Normal/Normal" when the image has it, else the first set; nothing without sets.
std::optional<std::size_t> DefaultPreviewSet(const FontModel& fonts);

// The picture as BMP rows (Bmp1.h: bottom-up, leftmost pixel the high bit).
std::vector<std::uint8_t> PreviewBmpRows(const TextPreview& preview);

// "ü (U+00FC), 中 (U+4E2D)": the missing characters for a note.
std::string MissingCharacterList(const std::vector<char32_t>& missing);

}  // namespace kestrix
