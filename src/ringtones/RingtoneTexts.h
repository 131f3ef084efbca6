#pragma once

// The three texts the editor shows for a ringtone, and their parsers:
//   Nokring text  Name:d=4,o=5,b=100,l=15:c,8d#.,p   (one line; the file form)
//   Tones text    20 4c<TAB>10 5D#                    (duration in hex, octave, letter)
//   hex text      0A 01 5A 10 07 0B                   (the tone data)
// The parsers change the ringtone only when they succeed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Status.h"
#include "ringtones/Ringtone.h"

namespace kestrix {

// Every maximal run of characters that are not separators, in order.
std::vector<std::string> Tokens(std::string_view text, std::string_view separators);

// Derives the tempo and every note's musical length and dot from the
// durations: the shortest note becomes a thirty-second note unless the
// longest would then exceed a dotted whole note.
void QuantizeNotes(Ringtone& ringtone);

// The one-line Nokring text (the content of a Nokring file). The name is
// written as NokringName gives it.
std::string NokringText(const Ringtone& ringtone);
// The name as a Nokring text holds it so that it reads back the same: a
// control character (it would break the line) and a ":" followed by what
// reads as a defaults section (the name would end there) become "_".
std::string NokringName(std::string_view name);
// What NokringName changed, as a sentence for the user; nothing when the
// name is written as it is.
std::optional<std::string> NokringNameWarning(std::string_view name);
// The editor's form: CR LF after the first comma at or past every 64 characters.
std::string NokringDisplayText(const std::string& nokringText);

// What a reader changed on its way (a token read as a pause, a note
// shortened, a note moved by octaves), one sentence each, for the user.
using RingtoneWarnings = std::vector<std::string>;

// Reads a Nokring text: the name (PPM ringtones only), the header defaults
// and the notes, with durations from length and tempo. Beside its own form
// it reads the dialects of RTTTL collections: a dot before or after the
// octave, "_" as a sharp, "h" for b, spaces anywhere, empty pieces, header
// keys in any order and case, no defaults section (d=4, o=6, b=63) and
// names holding ":" or ",". A length or tempo of 0 is read as the default
// (4 and 63), a duration over 255 is clamped to 255, and a token that is
// not a note gives a pause of the default length; each clamp and pause is
// reported to warnings. Refuses a name over 126 characters and more than
// 4096 notes.
Status ParseNokringText(Ringtone& ringtone, std::string_view text, bool isPpmRingtone, RingtoneWarnings& warnings);
Status ParseNokringText(Ringtone& ringtone, std::string_view text, bool isPpmRingtone);

// "c#5", or "pause".
std::string ToneNoteName(const ToneNote& note);
// "note 3 (c5, 5.3 s) is longer than a ringtone note can be; it was
// shortened to 2.0 s"; number counts from 1, units are 1/128 second.
std::string ShortenedNoteWarning(std::size_t number, const ToneNote& note, std::int64_t units);

// The Tones text, notes separated by TAB.
std::string TonesText(const Ringtone& ringtone);
// The editor's form: CR LF after every seventh TAB and at the end.
std::string TonesDisplayText(const Ringtone& ringtone);
// Refuses a bad duration, a note letter outside "cdefgabCDEFGAB" and more
// than 4096 notes.
Status ParseTonesText(Ringtone& ringtone, std::string_view text);

// Each tone data byte as two hex digits and a space, CR LF after every twentieth.
std::string HexText(const Ringtone& ringtone);
// Refuses a token that is not a byte in hex and more than 16384 bytes. An
// MCU ringtone gets the MCU prefix in front where the phone needs it, but
// never a second one: applying the shown text unchanged keeps the data.
Status ParseHexText(Ringtone& ringtone, std::string_view text, bool isMcuRingtone);

}  // namespace kestrix
