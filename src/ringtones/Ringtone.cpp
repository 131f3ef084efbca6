/*
 * Turns ringtone values into the texts the editor shows: type names, IDs of at least four digits,
 * and the length line with minutes, seconds and note count. It also adds note durations up to
 * whole seconds and maps a note letter to its semitone.
 */
#include "ringtones/Ringtone.h"

#include <cstdio>

#include "core/HexText.h"

namespace kestrix {

std::string RingtoneTypeName(std::uint32_t type) {
  switch (type) {
    case kTypeRingtone: return "Ringtone";
    case kTypeCallTone: return "Call tone";
    case kTypeSmsIncreasing: return "SMS(increasing vol.)";
    case kTypeSms: return "SMS";
    case kTypeAlarmClock: return "Alarm clock1";
    case kTypeYouWin: return "You win!";
    default: break;
  }
  // Types not matched above fall here: any word whose top 16 bits are 0x0009 names a game sound,
  // e.g. 0x00090123. kTypeAlarmClock, 0x00090A01, shares that top half but is caught by its case
  // first.
  if ((type >> 16) == 0x0009) return "Game sound";
  return FormatHex(type, 8);
}

std::string FormatRingtoneId(std::uint32_t id) {
  char text[16];
  // %04u pads only to four digits: 12 gives "0012", while 123456 keeps all six. Sixteen bytes hold
  // any 32-bit value and its terminator.
  std::snprintf(text, sizeof text, "%04u", id);
  return text;
}

std::string RingtoneLengthText(const Ringtone& ringtone) {
  // Seconds are not zero-padded: 75 seconds with 40 notes gives "1:15, 40 tones", but 65 seconds
  // gives "1:5".
  return std::to_string(ringtone.seconds / 60) + ":" + std::to_string(ringtone.seconds % 60) + ", " +
         std::to_string(ringtone.noteCount()) + " tones";
}

std::int32_t NoteSeconds(const std::vector<ToneNote>& notes) {
  std::int64_t sum = 0;
  for (const ToneNote& note : notes) sum += note.duration;
  // Durations are in 1/128 second and are summed in 64 bits, so no note count can overflow the
  // sum. The remainder is dropped: 300 units give 2 seconds.
  return static_cast<std::int32_t>(sum / 128);
}

std::uint8_t SemitoneOfLetter(std::uint8_t letter, bool sharp) {
  static constexpr std::uint8_t kSemitone[7] = {0, 2, 4, 5, 7, 9, 11};
  // The pause letter 7, and anything above it, maps to semitone 0.
  if (letter >= 7) return 0;
  return static_cast<std::uint8_t>(kSemitone[letter] + (sharp ? 1 : 0));
}

}  // namespace kestrix
