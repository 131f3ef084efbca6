#pragma once

// The ringtone table of a test image, read again after each write.

#include <utility>

#include "core/FlashImage.h"
#include "ringtones/RingtoneTable.h"

namespace kestrix {

// Reads the table of image into table; false (table unchanged) when the
// image offers none.
inline bool Reparse(const FlashImage& image, RingtoneTable& table) {
  auto parsed = ParseRingtones(image);
  if (!parsed) return false;
  table = std::move(parsed.value());
  return true;
}

}  // namespace kestrix
