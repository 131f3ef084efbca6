#pragma once

// The ringtone list of a flash image: plain data, no Qt. The tone section
// (PPM section 5) and the MCU ringtone table both end up in one list on the
// FlashImage; the operations on it live beside this header.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kestrix {

// One decoded note or pause. Fields a producer does not set stay zero.
struct ToneNote {
  std::uint8_t letter = 0;    // 0..6 for c d e f g a b; 7 for a pause
  std::uint8_t semitone = 0;  // 0..11 within the octave, c = 0
  std::uint8_t octave = 0;
  std::uint8_t duration = 0;  // units of 1/128 second
  std::uint8_t length = 0;    // musical length 1, 2, 4, 8, 16 or 32
  std::uint8_t dotted = 0;
  std::uint8_t sharp = 0;
  std::uint8_t loud = 0;

  bool IsPause() const { return letter == kPauseLetter; }
  static constexpr std::uint8_t kPauseLetter = 7;

  friend bool operator==(const ToneNote&, const ToneNote&) = default;
};

// The ringtone types the editor names; any other word is shown in hex.
constexpr std::uint32_t kTypeRingtone = 0x0002FC09;
constexpr std::uint32_t kTypeCallTone = 0x0002FC0A;
constexpr std::uint32_t kTypeSmsIncreasing = 0x0002FD09;
constexpr std::uint32_t kTypeSms = 0x0002FD0A;
constexpr std::uint32_t kTypeAlarmClock = 0x00090A01;
constexpr std::uint32_t kTypeYouWin = 0x00801340;

// A name count is read as a signed byte, so a name has at most this many characters.
constexpr std::size_t kMaxRingtoneNameLength = 126;
// The working limits of the texts and the decoder.
constexpr std::size_t kMaxToneNotes = 4096;
constexpr std::size_t kMaxHexTextBytes = 16384;
// The byte an MCU ringtone's data may start with; not an instruction.
constexpr std::uint8_t kMcuPrefix = 0x80;

struct Ringtone {
  std::string name;  // raw 8-bit characters, no character-set conversion
  std::array<std::uint8_t, 4> shortName{};
  std::uint32_t id = 0;
  std::uint32_t type = kTypeRingtone;
  std::int32_t mcuOffset = 0;  // MCU only: image offset of the tone block
  std::vector<std::uint8_t> data;  // tone data; dataLength is data.size()
  std::int32_t entryLength = 0;    // PPM: as last read; 0 for a new ringtone
  std::vector<ToneNote> notes;     // noteCount is notes.size()
  std::int32_t tempo = 63;
  std::int32_t seconds = 0;

  std::int32_t dataLength() const { return static_cast<std::int32_t>(data.size()); }
  std::int32_t noteCount() const { return static_cast<std::int32_t>(notes.size()); }

  friend bool operator==(const Ringtone&, const Ringtone&) = default;
};

// The name the editor shows for a type word, e.g. "Ringtone" or "0012ABCD".
std::string RingtoneTypeName(std::uint32_t type);

// The ID as the editor shows it: decimal, at least four digits.
std::string FormatRingtoneId(std::uint32_t id);

// The "Length:" field: "1:15, 40 tones".
std::string RingtoneLengthText(const Ringtone& ringtone);

// The sum of the note durations in whole seconds.
std::int32_t NoteSeconds(const std::vector<ToneNote>& notes);

// Letter and sharp of a semitone, and the semitone of a letter. Inline and
// constexpr: the MIDI import sets them for every note, and builds its table
// of notes by key from it at compile time.
constexpr void SetLetterFromSemitone(ToneNote& note) {
  // c c# d d# e f f# g g# a a# b
  constexpr std::uint8_t kLetter[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
  constexpr std::uint8_t kSharp[12] = {0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0};
  note.letter = kLetter[note.semitone % 12];
  note.sharp = kSharp[note.semitone % 12];
}
std::uint8_t SemitoneOfLetter(std::uint8_t letter, bool sharp);

}  // namespace kestrix
