#pragma once

// The ringtones of an image as one list: the tone section (PPM section 5)
// and the MCU ringtone table. The document holds it; the editor, the JSON
// form and the ringtone commands work on it and write it back with
// RebuildRingtones.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/FlashImage.h"
#include "core/Status.h"
#include "ringtones/Ringtone.h"

namespace kestrix {

struct RingtoneTable {
  // PPM ringtones first (tone section order), then the MCU ringtones (table
  // order). Index i is a PPM ringtone exactly when i < ppmRingtoneCount.
  std::vector<Ringtone> ringtones;
  std::int32_t ppmRingtoneCount = 0;
  std::int32_t mcuRingtoneCount = 0;
  // Image offset of the MCU ringtone table, -1 when the image has none.
  std::int32_t mcuRingtoneTable = -1;
  // The lowest tone block of the MCU table: where packing starts.
  std::int32_t mcuRingtoneDataStart = 0xFFFFFF;

  bool IsPpm(std::size_t index) const { return index < static_cast<std::size_t>(ppmRingtoneCount); }

  friend bool operator==(const RingtoneTable&, const RingtoneTable&) = default;
};

// Reads the list from the bytes. Refuses (ErrorCode::NoTable, "no PPM area
// was found") an image without a PPM; an unusable tone section or a missing
// MCU table only leave their part of the list empty.
Result<RingtoneTable> ParseRingtones(const FlashImage& image);

// The names of the MCU ringtones alone, which an image without a PPM may
// still have: so that a refusal can say that only the PPM is missing.
std::vector<std::string> McuRingtoneNames(const FlashImage& image);

// Writes the list back: the PPM ringtones through ReplaceRange, the MCU
// ringtones in place. Refuses, changing nothing, a tone section that does
// not fit and MCU tone blocks that would run past mcuEnd. The table is
// updated with what was written (repeated PPM IDs made unique, the MCU
// blocks' new offsets), so it takes the table by reference.
Status RebuildRingtones(FlashImage& image, RingtoneTable& table);

}  // namespace kestrix
