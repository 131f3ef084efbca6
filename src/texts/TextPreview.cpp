/*
 * Lays out code points in one font set's glyphs, draws them into a 1-bit pixel buffer and can turn
 * that buffer into BMP rows. DrawTextPreview maps each code to a glyph by font character ID and
 * gives unknown codes a box of fixed advance. BreakLines then splits the glyph list by width.
 * Lines are drawn top to bottom at one line height each, and a margin bar marks every line whose
 * bottom passes the display. FindFontSet and DefaultPreviewSet choose the set;
 * MissingCharacterList names the codes that had no glyph.
 */
#include "texts/TextPreview.h"

#include <algorithm>
#include <unordered_map>

#include "bitmaps/Bmp1.h"
#include "core/Utf8.h"

namespace kestrix {
namespace {

constexpr char32_t kLineFeed = 0x0A;
constexpr char32_t kSpace = 0x20;

struct Glyph {
  char32_t code = 0;
  const FontChar* character = nullptr;  // nullptr: drawn as a box
  std::int32_t width = 0;
};

// Half the line height but never under 3 columns: a line height of 8 gives 4, and 5 gives 3.
std::int32_t BoxWidth(std::int32_t lineHeight) { return std::max(3, lineHeight / 2); }

// A glyph wider than the display still goes onto an empty line, because a break needs a non-empty
// line. The last line is always pushed, so empty input gives one empty line and a closing line
// feed gives a trailing empty line.
std::vector<std::vector<Glyph>> BreakLines(const std::vector<Glyph>& glyphs, std::int32_t displayWidth) {
  std::vector<std::vector<Glyph>> lines;
  std::vector<Glyph> line;
  std::int32_t used = 0;
  const auto widthOf = [](const std::vector<Glyph>& part) {
    std::int32_t sum = 0;
    for (const Glyph& g : part) sum += g.width;
    return sum;
  };
  for (const Glyph& glyph : glyphs) {
    if (glyph.code == kLineFeed) {
      lines.push_back(std::move(line));
      line.clear();
      used = 0;
      continue;
    }
    if (used + glyph.width > displayWidth && !line.empty()) {
      if (glyph.code == kSpace) {  // the break falls on this space
        lines.push_back(std::move(line));
        line.clear();
        used = 0;
        continue;
      }
      // Example with width 10 and glyphs a, b, space, c, each 3 wide. At c the line holds 9 and c
      // would make 12, so the line is cut at the space into "ab", the space is erased and c starts
      // the next line.
      const auto space = std::find_if(line.rbegin(), line.rend(), [](const Glyph& g) { return g.code == kSpace; });
      std::vector<Glyph> rest;
      if (space != line.rend()) {
        // The base() of a reverse iterator points one past the found element, so at - 1 is the
        // space itself, erased together with everything after it.
        const auto at = space.base();  // just behind the space
        rest.assign(at, line.end());
        line.erase(at - 1, line.end());
      }
      lines.push_back(std::move(line));
      line = std::move(rest);
      // The word carried over starts the new line, and its width becomes the new running total.
      used = widthOf(line);
    }
    line.push_back(glyph);
    used += glyph.width;
  }
  lines.push_back(std::move(line));
  return lines;
}

}  // namespace

int TextPreview::LinesPastDisplay() const {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const PreviewLine& l) { return l.pastDisplay; }));
}

TextPreview DrawTextPreview(const FontSet& set, std::span<const char32_t> codes, DisplaySize display) {
  TextPreview preview;
  preview.display = display;
  std::unordered_map<char32_t, const FontChar*> byId;
  for (const FontChar& ch : set.chars) {
    // emplace keeps the first character for a repeated ID.
    byId.emplace(ch.id, &ch);
    preview.lineHeight = std::max<std::int32_t>(preview.lineHeight, ch.ySize);
  }
  // At least 1, so a set without characters still gives a non-zero line height.
  preview.lineHeight = std::max(preview.lineHeight, 1);

  std::vector<Glyph> glyphs;
  for (const char32_t code : codes) {
    if (code == kLineFeed) {
      glyphs.push_back({code, nullptr, 0});
      continue;
    }
    const auto found = byId.find(code);
    if (found != byId.end()) {
      glyphs.push_back({code, found->second, found->second->xSize});
      continue;
    }
    // A linear search keeps missing in order of first appearance, with no repeats.
    if (std::find(preview.missing.begin(), preview.missing.end(), code) == preview.missing.end()) {
      preview.missing.push_back(code);
    }
    // The advance is one column wider than the box: a line height of 8 gives a box 4 wide and an
    // advance of 5.
    glyphs.push_back({code, nullptr, BoxWidth(preview.lineHeight) + 1});
  }
  const auto lines = BreakLines(glyphs, display.width);

  preview.width = display.width + kPreviewMarginWidth;
  // At least the display's height, so the whole LCD area is painted; extra lines extend below it.
  preview.height = std::max(display.height, static_cast<std::int32_t>(lines.size()) * preview.lineHeight);
  preview.pixels.assign(static_cast<std::size_t>(preview.width) * static_cast<std::size_t>(preview.height), 0);
  // Clipping means glyphs taller than a line, or running past the width, lose their off-picture
  // pixels instead of writing out of range.
  const auto dark = [&](std::int32_t x, std::int32_t y) {
    if (x >= 0 && x < preview.width && y >= 0 && y < preview.height) {
      preview.pixels[static_cast<std::size_t>(y * preview.width + x)] = 1;
    }
  };
  std::int32_t top = 0;
  for (const auto& line : lines) {
    std::int32_t x = 0;
    for (const Glyph& glyph : line) {
      if (glyph.character != nullptr) {
        const FontChar& ch = *glyph.character;
        for (std::size_t r = 0; r < ch.rows.size() && r < ch.ySize; ++r) {
          for (std::int32_t c = 0; c < ch.xSize; ++c) {
            // Bit c of a row is column c, so the least significant bit is the leftmost pixel.
            if ((static_cast<std::uint32_t>(ch.rows[r]) >> c) & 1u) dark(x + c, top + static_cast<std::int32_t>(r));
          }
        }
      } else {
        // A box one column narrower than its advance, its bottom row left clear as in a font.
        const std::int32_t w = glyph.width - 1;
        // The box is lineHeight - 1 high but at least 2: a line height of 8 covers rows top to top
        // + 6.
        const std::int32_t h = std::max(preview.lineHeight - 1, 2);
        for (std::int32_t c = 0; c < w; ++c) dark(x + c, top), dark(x + c, top + h - 1);
        for (std::int32_t r = 0; r < h; ++r) dark(x, top + r), dark(x + w - 1, top + r);
      }
      x += glyph.width;
    }
    // With display height 48 and line height 10, the fifth line (top 40) is the first past, since
    // 40 + 10 > 48.
    const bool past = top + preview.lineHeight > display.height;
    if (past) {
      for (std::int32_t r = 0; r < preview.lineHeight; ++r) {
        // The bar fills the last two margin columns, leaving columns display.width and
        // display.width + 1 clear.
        for (std::int32_t c = 2; c < kPreviewMarginWidth; ++c) dark(display.width + c, top + r);
      }
    }
    // x is now the line's total advance, recorded as its width.
    preview.lines.push_back({top, x, past});
    top += preview.lineHeight;
  }
  return preview;
}

std::optional<std::size_t> FindFontSet(const FontModel& fonts, std::string_view title) {
  for (std::size_t i = 0; i < fonts.sets.size(); ++i) {
    if (fonts.sets[i].Title() == title) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> DefaultPreviewSet(const FontModel& fonts) {
  if (const auto normal = FindFontSet(fonts, "Normal/Normal")) return normal;
  if (fonts.sets.empty()) return std::nullopt;
  return 0;
}

std::vector<std::uint8_t> PreviewBmpRows(const TextPreview& preview) {
  const std::int32_t stride = Bmp1Stride(preview.width);
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride) * static_cast<std::size_t>(preview.height), 0);
  for (std::int32_t y = 0; y < preview.height; ++y) {
    // BMP stores rows bottom-up, so picture row y goes to row height - 1 - y. Pixel x sets bit
    // 0x80 >> (x % 8) of byte x / 8; x = 10 sets 0x20 in byte 1.
    const std::size_t row = static_cast<std::size_t>(preview.height - 1 - y) * static_cast<std::size_t>(stride);
    for (std::int32_t x = 0; x < preview.width; ++x) {
      if (preview.Dark(x, y)) rows[row + static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
    }
  }
  return rows;
}

std::string MissingCharacterList(const std::vector<char32_t>& missing) {
  std::string list;
  for (const char32_t c : missing) {
    if (!list.empty()) list += ", ";
    // A space is spelled out because it would not be seen. Controls, surrogates and values past
    // 0x10FFFF get only their name.
    if (c == 0x20) {
      list += "space ";
    } else if (c > 0x20 && c != 0x7F && (c < 0x80 || c > 0x9F) && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF)) {
      // Control characters, C1 included, are named only: a terminal obeys them.
      AppendUtf8(list, c);
      list += " ";
    }
    list += "(" + CodePointName(c) + ")";
  }
  return list;
}

}  // namespace kestrix
