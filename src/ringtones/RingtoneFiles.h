#pragma once

// The four ringtone file kinds, chosen by the file name's extension
// (compared exactly, case-sensitive):
//   Nokring  "txt", "rttf"    the one-line Nokring text       save and load
//   MIDI     "mid"            a Standard MIDI File            save only
//   WAV      "wav"            the synthesized WAV image       save only
//   chunk    any other        one tone-section entry          save and load

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FlashImage.h"
#include "core/Status.h"
#include "midi/MidiFile.h"

namespace kestrix {

enum class RingtoneFileKind { Nokring, Chunk, Midi, Wav };

// The copyright notice of every exported MIDI file (33 characters).
constexpr std::string_view kMidiCopyright = "Kestrix ringtone exporter by Jat.";

// The extension of the path's file name, without the dot ("" when none).
std::string FileExtension(std::string_view path);
RingtoneFileKind SaveKindForExtension(std::string_view extension);
// Nothing for "mid": a MIDI file is never loaded.
std::optional<RingtoneFileKind> LoadKindForExtension(std::string_view extension);

// What the dialog does when it opens: every ringtone decoded (one that
// fails keeps no notes) and quantized.
void DecodeAllRingtones(FlashImage& image);

// The default names of "Load"/"Save as..." (model, "_", name) and "Save all" (model).
std::string RingtoneDefaultName(const FlashImage& image, std::size_t index);
std::string SaveAllDefaultName(const FlashImage& image);

// The files "Save all" writes for the chosen path: its ChosenPathBase, "_",
// the ringtone's name, and ".txt", ".mid", ".wav" or ".re". Names
// become file-name safe (characters that no file system takes become "_",
// the 8-bit characters are written as UTF-8) and a name that repeats gets
// "_2", "_3", ... so that no ringtone overwrites another.
std::vector<std::string> SaveAllPaths(const FlashImage& image, const std::string& chosenPath);
RingtoneFileKind SaveAllKind(const std::string& chosenPath);

// The music macro string of the MIDI export: "MB", then octave and length
// changes, letters, sharps, dots and rests.
std::string MidiMacroString(const Ringtone& ringtone);
// The MIDI file of a ringtone; macro errors go to errors, the file keeps
// what was played. Its set-tempo makes a quarter note last 60 / tempo
// seconds, as long as the ringtone plays it.
MidiBytes RingtoneMidi(const Ringtone& ringtone, MacroErrorSink& errors);

// One entry in the 8-bit name form, as an MCU ringtone or a converted one is saved.
Result<std::vector<std::uint8_t>> ChunkOfRingtone(const Ringtone& ringtone);

// The bytes of a file of the given kind for ringtone index of the image, or
// nothing for a WAV of a ringtone without notes (no file is made then). A
// chunk of a PPM ringtone is the entry as the rebuilt tone section holds it.
Result<std::optional<std::vector<std::uint8_t>>> RingtoneFileBytes(FlashImage& image, std::size_t index,
                                                                   RingtoneFileKind kind, MacroErrorSink& errors);
// The same for a ringtone outside any image (chunks in the 8-bit form).
Result<std::optional<std::vector<std::uint8_t>>> StandaloneRingtoneFileBytes(const Ringtone& ringtone,
                                                                             RingtoneFileKind kind,
                                                                             MacroErrorSink& errors);

// Writes the file atomically; false when nothing was written (a WAV
// without notes).
Result<bool> WriteRingtoneFile(FlashImage& image, const std::string& path, std::size_t index, RingtoneFileKind kind,
                               MacroErrorSink& errors);

// Loads file bytes into a ringtone as "Load" does. Nokring: parsed, then
// encoded. Chunk: ID, short name and name (a PPM ringtone; an MCU ringtone
// keeps ID and name), never the type; tone data, decoded and quantized.
// The name form is decided as the tone section parser decides it. Refuses,
// changing nothing, a chunk whose entry length does not fit the file and
// tone data of more than 4096 notes.
Status LoadRingtoneBytes(Ringtone& ringtone, const std::vector<std::uint8_t>& bytes, RingtoneFileKind kind,
                         bool isPpmRingtone);
Status LoadRingtoneFile(FlashImage& image, std::size_t index, const std::string& path, RingtoneFileKind kind);

}  // namespace kestrix
