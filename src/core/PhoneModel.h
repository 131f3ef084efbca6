#pragma once

// The model table: every phone model Kestrix knows, with each fact that
// sets one model apart from another. Feature code asks the table for a
// fact (PhoneModelFacts(model).runLengthBitmaps) and never compares a model
// number itself; a new model or a new quirk is a row or a column here.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kestrix {

// The four-character phone model ("3310") for a product code ("NHM-5"), or
// the empty text when the code is not in the model table.
std::string ModelForProductCode(std::string_view productCode);

// A piece of MCU code that leads to the menu bitmap table, and where the
// anchor word stands relative to its first occurrence m: m + anchorAdjust.
struct BitmapCodePattern {
  std::string_view hex;  // upper-case hexadecimal text, two digits a byte
  std::int32_t anchorAdjust;
};

// Which placements of the loose menu bitmaps the phone screen view shows,
// and which of them are animation frames.
enum class ScreenItemRule : std::uint8_t {
  // Placement 0 and the middle one of each bitmap are fixed icons (the
  // first two bitmaps: placement 0 only); the last two bitmaps' are frames.
  TwoPerBitmap,
  // Every placement is a fixed icon; the last bitmap's are the frames.
  EveryPlacement,
  // The third bitmap is left out; the first two give placement 0, the
  // others every placement, all fixed icons. No frames.
  AllButThird,
  // Placements 0 and 1 of each bitmap (the first two: placement 0 only),
  // all fixed icons. No frames.
  FirstTwo,
};

// MODELFACT: a new model quirk is a column here, set in the rows of
// PhoneModel.cpp and printed by the table test (src/core/README.md).
struct PhoneModelEntry {
  std::string_view productCode{};  // without the hyphen, e.g. "NHM5"
  std::string_view model{};        // e.g. "3310"
  // The last PPM section: 7 for a PPM without a section 8.
  int ppmLastSection = 8;
  // Where the MCU checksum's range ends when the model fixes it; else it
  // ends at the end of the MCU area.
  std::optional<std::int32_t> mcuChecksumEnd{};
  // Ringtone names stored as 16-bit characters instead of bytes.
  bool wideRingtoneNames = false;
  // The MCU area holds a table of ringtone addresses besides the tone section.
  bool mcuRingtoneTable = false;
  // The code that leads to the menu bitmap table; without it the table
  // cannot be found.
  std::optional<BitmapCodePattern> menuBitmapPattern{};
  // Table bitmaps are run-length coded (loose bitmaps are always raw).
  bool runLengthBitmaps = false;
  // The display in pixels, and whether the screen view draws the large
  // phone picture around it.
  std::int32_t displayWidth = 84;
  std::int32_t displayHeight = 48;
  bool largePhone = false;
  ScreenItemRule screenItems = ScreenItemRule::TwoPerBitmap;
  // The screen view shows at most this many fixed icons (64, the view's own
  // limit, when the model sets none) ...
  std::int32_t maxFixedIcons = 64;
  // ... and none of the last this many loose bitmaps.
  std::int32_t hiddenLastBitmaps = 0;
};

// Every model of the model table, in table order.
std::span<const PhoneModelEntry> PhoneModels();

// The row of a model ("3310"); for a model not in the table (the empty
// model of an unknown product code among them) a row of defaults with an
// empty code and model: eight sections, the MCU checksum to the MCU end,
// 8-bit ringtone names, no MCU ringtone table, no menu bitmap pattern, the
// small display.
const PhoneModelEntry& PhoneModelFacts(std::string_view model);

// The product code as the phone writes it, with the hyphen ("NHM-5").
std::string HyphenatedProductCode(const PhoneModelEntry& entry);

}  // namespace kestrix
