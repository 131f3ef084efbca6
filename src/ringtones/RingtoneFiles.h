#pragma once

// Ringtone files: the codecs of the formats in RingtoneFormats.h, default
// names, "Save all" paths, and reading a file to load.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FlashImage.h"
#include "core/Status.h"
#include "midi/MidiFile.h"
#include "midi/MidiReader.h"
#include "ringtones/RingtoneFormats.h"
#include "ringtones/RingtoneTable.h"
#include "ringtones/RingtoneTexts.h"

namespace kestrix {

// The copyright notice of every exported MIDI file (33 characters).
constexpr std::string_view kMidiCopyright = "Kestrix ringtone exporter by Jat.";

// The extension of the path's file name, without the dot ("" when none).
std::string FileExtension(std::string_view path);

// What the dialog does when it opens: every ringtone decoded (one that
// fails keeps no notes) and quantized.
void DecodeAllRingtones(RingtoneTable& table);

// The default names of "Load"/"Save as..." (model, "_", name) and "Save all" (model).
std::string RingtoneDefaultName(const FlashImage& image, const RingtoneTable& table, std::size_t index);
std::string SaveAllDefaultName(const FlashImage& image);

// The files "Save all" writes for the chosen path: its ChosenPathBase, "_",
// the ringtone's name, and the saveAllFileExtension of the SaveAllKind
// format (".txt", ".mid", ".wav" or ".re"). Names
// become file-name safe (characters that no file system takes become "_",
// the 8-bit characters are written as UTF-8) and a name that repeats gets
// "_2", "_3", ... so that no ringtone overwrites another.
std::vector<std::string> SaveAllPaths(const RingtoneTable& table, const std::string& chosenPath);

// The music macro string of the MIDI export: "MB", then octave and length
// changes, letters, sharps, dots and rests.
std::string MidiMacroString(const Ringtone& ringtone);
// The MIDI file of a ringtone: one tick a duration unit, so that it plays
// the stored durations. A note above MIDI's highest (octave 10 g) is
// reported to errors and the file ends before it.
MidiBytes RingtoneMidi(const Ringtone& ringtone, MacroErrorSink& errors);

// One entry in the 8-bit name form, as an MCU ringtone or a converted one is saved.
Result<std::vector<std::uint8_t>> ChunkOfRingtone(const Ringtone& ringtone);

// The codecs of the format rows (see RingtoneLoader and RingtoneSaver). A
// WAV of a ringtone without notes is nothing.
Status LoadNokringFile(Ringtone& loaded, const std::vector<std::uint8_t>& bytes, bool isPpmRingtone,
                       RingtoneWarnings& warnings, const MidiVoiceChoice& choice);
Status LoadMidiFile(Ringtone& loaded, const std::vector<std::uint8_t>& bytes, bool isPpmRingtone,
                    RingtoneWarnings& warnings, const MidiVoiceChoice& choice);
Status LoadChunkFile(Ringtone& loaded, const std::vector<std::uint8_t>& bytes, bool isPpmRingtone,
                     RingtoneWarnings& warnings, const MidiVoiceChoice& choice);
Result<std::optional<std::vector<std::uint8_t>>> NokringFileBytes(const Ringtone& ringtone, MacroErrorSink& errors);
Result<std::optional<std::vector<std::uint8_t>>> MidiFileBytes(const Ringtone& ringtone, MacroErrorSink& errors);
Result<std::optional<std::vector<std::uint8_t>>> WavFileBytes(const Ringtone& ringtone, MacroErrorSink& errors);
Result<std::optional<std::vector<std::uint8_t>>> ChunkFileBytes(const Ringtone& ringtone, MacroErrorSink& errors);

// The bytes of a file of the given kind for ringtone index of the table, or
// nothing for a WAV of a ringtone without notes (no file is made then). A
// chunk of a PPM ringtone is the entry as the rebuilt tone section holds it:
// the table is written into the image first.
Result<std::optional<std::vector<std::uint8_t>>> RingtoneFileBytes(FlashImage& image, RingtoneTable& table,
                                                                   std::size_t index, RingtoneFileKind kind,
                                                                   MacroErrorSink& errors);
// The same for a ringtone outside any image (chunks in the 8-bit form).
Result<std::optional<std::vector<std::uint8_t>>> StandaloneRingtoneFileBytes(const Ringtone& ringtone,
                                                                             RingtoneFileKind kind,
                                                                             MacroErrorSink& errors);

// Writes the file atomically; false when nothing was written (a WAV
// without notes).
Result<bool> WriteRingtoneFile(FlashImage& image, RingtoneTable& table, const std::string& path, std::size_t index,
                               RingtoneFileKind kind, MacroErrorSink& errors);

// The notes of MIDI voice voiceIndex as a ringtone plays them: its
// skyline, durations from real time (1/128 second units, rounded on the
// time line), gaps under a unit and notes under 3 units merged into the
// piece before (at the start, the one after), pieces over 255 units split
// into notes or pauses in a row, keys above octave 8 moved down by
// octaves, velocity 100 and up loud. Joins, splits and moves go to
// warnings. Refuses more than 4096 notes, as soon as they are reached, and
// a melody without notes. Linear in the pieces of the line.
Result<std::vector<ToneNote>> MidiToneNotes(const MidiContent& content, std::size_t voiceIndex,
                                            RingtoneWarnings& warnings);

// Loads file bytes into a ringtone as "Load" does. Nokring: parsed, then
// encoded. MIDI: the chosen voice (see ChooseMidiVoice) read as
// MidiToneNotes does, quantized, then encoded; the name stays. Chunk: ID,
// short name and name (a PPM ringtone; an MCU ringtone keeps ID and name),
// never the type; tone data, decoded and quantized. The name form is
// decided as the tone section parser decides it. Refuses, changing
// nothing, a chunk whose entry length does not fit the file, tone data of
// more than 4096 notes, and every MIDI file the reader refuses. What the
// readers changed on the way is added to warnings.
Status LoadRingtoneBytes(Ringtone& ringtone, const std::vector<std::uint8_t>& bytes, RingtoneFileKind kind,
                         bool isPpmRingtone, RingtoneWarnings& warnings, const MidiVoiceChoice& choice = {});
Status LoadRingtoneBytes(Ringtone& ringtone, const std::vector<std::uint8_t>& bytes, RingtoneFileKind kind,
                         bool isPpmRingtone);
// A MIDI file is known by its header ("MThd"), whatever its name: files
// named .midi, .kar or .MID load as MIDI files.
bool IsMidiFile(const std::vector<std::uint8_t>& bytes);
// LoadKindOfBytes for a file (read to look; the name's kind when it cannot be read).
RingtoneFileKind LoadKindOfFile(const std::string& path);
// The bytes of a file to load, within its format's limit (the row's file):
// a file of a format with a header of its own (MIDI) is refused over that
// format's limit before it is read, and so is any other file over it (see
// kRingtoneOrMidiFile); a file no format recognises is refused over the
// limit of the format its name gave.
Result<std::vector<std::uint8_t>> ReadRingtoneFile(const std::string& path, RingtoneFileKind kind);
Status LoadRingtoneFile(RingtoneTable& table, std::size_t index, const std::string& path, RingtoneFileKind kind,
                        RingtoneWarnings& warnings, const MidiVoiceChoice& choice = {});
Status LoadRingtoneFile(RingtoneTable& table, std::size_t index, const std::string& path, RingtoneFileKind kind);

}  // namespace kestrix
