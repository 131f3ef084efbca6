#pragma once

// Reads a Standard MIDI File (formats 0 and 1) into the notes each track
// plays on each channel, timed in seconds, and reduces one such voice to a
// single line of notes and gaps. Plain C++, works on bytes in memory; the
// caller reads the file with a size limit first.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Status.h"

namespace kestrix {

// The MIDI channel of drums, counted from 1 as people count channels.
constexpr int kDrumChannel = 10;

struct MidiNote {
  int key = 0;  // 0..127
  int velocity = 0;
  double start = 0;  // seconds from the song's start
  double end = 0;
};

// Every note one track plays on one channel.
struct MidiVoice {
  int track = 0;    // from 1, in file order
  int channel = 0;  // from 1 to 16
  std::size_t noteOns = 0;
  std::vector<MidiNote> notes;  // by start time
  double trackEnd = 0;          // the time of the track's last event
};

struct MidiContent {
  int format = 0;
  int tracks = 0;
  std::vector<MidiVoice> voices;  // by track, then channel; only voices with notes
};

// Refuses, with one sentence saying what and where: not a MIDI file, format
// 2, a zero time division, a chunk or event cut off or running past its
// chunk, a data byte without a status (running status with none in
// effect), a delta time or length of more than four bytes, an unknown
// status byte, a header length below 6, and more than 1024 tracks.
Result<MidiContent> ReadMidi(std::span<const std::uint8_t> bytes);

// Which voice to take. Without a choice: the voice with the most note-ons,
// leaving out channel 10 (drums); the first of equals wins. A track or a
// channel alone narrows the candidates (a channel given explicitly may be
// 10). Fails with a sentence when nothing is left; a track beyond the
// file's tracks is refused saying how many tracks the file has.
struct MidiVoiceChoice {
  std::optional<int> track = std::nullopt;
  std::optional<int> channel = std::nullopt;
};
Result<std::size_t> ChooseMidiVoice(const MidiContent& content, const MidiVoiceChoice& choice);

// The voices a person may choose from: every voice outside channel 10, or
// the drum voices when there is nothing else.
std::vector<std::size_t> MidiVoiceCandidates(const MidiContent& content);

// One piece of a monophonic line: a note (key >= 0) or a gap (key -1).
struct MidiLinePiece {
  int key = -1;
  int velocity = 0;
  double start = 0;
  double end = 0;
};

// The skyline of a voice: at every moment the highest sounding note (of
// equal keys, the one struck last); a note that comes back into view when a
// higher one ends is struck again. Silence becomes gaps, from 0 to the
// track's end.
std::vector<MidiLinePiece> MonophonicLine(const MidiVoice& voice);

namespace midi_line {

// The first and the last moment of the line of a voice whose notes come
// one after another (sorted, each ending before or when the next starts,
// every time finite and +0 or above, a finite track end): every note
// sounds alone. Nothing for any other voice, whose line takes the sweep.
struct Bounds {
  double first;
  double last;
};
std::optional<Bounds> NotesInTurn(const MidiVoice& voice);

// The line of such a voice: each note that lasts and the gaps between.
template <typename Visit>
bool VisitNotesInTurn(const MidiVoice& voice, Bounds bounds, Visit& visit) {
  double at = bounds.first;
  for (const MidiNote& note : voice.notes) {
    if (!(note.end > note.start)) continue;  // a moment only, within a gap
    if (note.start > at && !visit(MidiLinePiece{-1, 0, at, note.start})) return false;
    if (!visit(MidiLinePiece{note.key, note.velocity, note.start, note.end})) return false;
    at = note.end;
  }
  return !(bounds.last > at) || visit(MidiLinePiece{-1, 0, at, bounds.last});
}

}  // namespace midi_line

// The pieces of MonophonicLine(voice) in order, each given to visit, which
// returns false to stop; false when it stopped. The line of a voice whose
// notes come one after another is not stored: the import takes it piece by
// piece.
template <typename Visit>
bool VisitMonophonicLine(const MidiVoice& voice, Visit&& visit) {
  if (const auto bounds = midi_line::NotesInTurn(voice)) return midi_line::VisitNotesInTurn(voice, *bounds, visit);
  for (const MidiLinePiece& piece : MonophonicLine(voice)) {
    if (!visit(piece)) return false;
  }
  return true;
}

}  // namespace kestrix
