#pragma once

// The ringtone formats the ringtone_file reader fuzzes, taken from the
// format table so that a new format is fuzzed and seeded without a list to
// keep in step: every format that loads by its name alone (a format with a
// header of its own, MIDI, has a reader of its own).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ringtones/RingtoneFormats.h"

namespace kestrix::fuzz {

inline std::vector<RingtoneFileKind> FuzzedRingtoneKinds() {
  std::vector<RingtoneFileKind> kinds;
  for (const RingtoneFormat& format : RingtoneFormats()) {
    if (format.Can(kLoadsRingtone) && format.recognises == nullptr) kinds.push_back(format.kind);
  }
  return kinds;
}

// The input's first byte: bit 1 says whether the ringtone lives in the
// PPM, the other bits (bit 0 lowest) choose the format.
inline std::uint8_t RingtoneFuzzHead(RingtoneFileKind kind, bool ppm) {
  const std::vector<RingtoneFileKind> kinds = FuzzedRingtoneKinds();
  std::size_t index = 0;
  while (index + 1 < kinds.size() && kinds[index] != kind) ++index;
  return static_cast<std::uint8_t>((index & 1) | (ppm ? 2 : 0) | ((index >> 1) << 2));
}
inline bool RingtoneFuzzPpm(std::uint8_t head) { return (head & 2) != 0; }
inline std::size_t RingtoneFuzzKindIndex(std::uint8_t head, std::size_t kinds) {
  return static_cast<std::size_t>((head & 1) | ((head >> 2) << 1)) % kinds;
}

}  // namespace kestrix::fuzz
