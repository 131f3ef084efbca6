#pragma once

// A small object model of a Standard MIDI File: a song holds tracks, a track
// holds events, each object writes itself. Big-endian chunk fields,
// variable-length delta times, no running status. Plain C++, no I/O except
// MidiSong::WriteFile.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Status.h"

namespace kestrix {

using MidiBytes = std::vector<std::uint8_t>;

// An owning, growable array of objects.
template <typename T>
class CCollection {
 public:
  void Add(std::unique_ptr<T> item) { items_.push_back(std::move(item)); }
  std::size_t Count() const { return items_.size(); }
  const T& At(std::size_t i) const { return *items_[i]; }

 protected:
  std::vector<std::unique_ptr<T>> items_;
};

// Appends value as a variable-length quantity (7 bits a byte, most
// significant first, bit 7 set on all but the last).
void WriteVariableLength(MidiBytes& out, std::uint32_t value);

class MidiEvent {
 public:
  MidiEvent(std::uint8_t channel, std::uint32_t delta) : channel_(channel & 0x0F), delta_(delta) {}
  virtual ~MidiEvent() = default;
  // The delta time, then the event's bytes.
  virtual void Write(MidiBytes& out) const = 0;
  // The event's bytes without its delta time.
  virtual std::uint32_t Size() const = 0;
  std::uint32_t delta() const { return delta_; }

 protected:
  std::uint8_t channel_;
  std::uint32_t delta_;
};

// Note on (status 0x90) and note off (0x80); the note number is
// (12 * octave + semitone) modulo 256. The macro parser never hands over a
// note outside 0..127; the data bytes are masked to 7 bits all the same so
// that no event can break the file's framing.
class NoteEvent : public MidiEvent {
 public:
  NoteEvent(std::uint8_t status, std::uint8_t channel, std::uint32_t delta, int octave, int semitone,
            std::uint8_t velocity);
  void Write(MidiBytes& out) const override;
  std::uint32_t Size() const override { return 3; }

 private:
  std::uint8_t status_;
  std::uint8_t note_;
  std::uint8_t velocity_;
};

class NoteOnEvent : public NoteEvent {
 public:
  NoteOnEvent(std::uint8_t channel, std::uint32_t delta, int octave, int semitone, std::uint8_t velocity)
      : NoteEvent(0x90, channel, delta, octave, semitone, velocity) {}
};

class NoteOffEvent : public NoteEvent {
 public:
  NoteOffEvent(std::uint8_t channel, std::uint32_t delta, int octave, int semitone, std::uint8_t velocity)
      : NoteEvent(0x80, channel, delta, octave, semitone, velocity) {}
};

class ProgramChangeEvent : public MidiEvent {
 public:
  ProgramChangeEvent(std::uint8_t channel, std::uint32_t delta, std::uint8_t program)
      : MidiEvent(channel, delta), program_(program & 0x7F) {}
  void Write(MidiBytes& out) const override;
  std::uint32_t Size() const override { return 2; }

 private:
  std::uint8_t program_;
};

// 0xFF, type, length, data; channel 0, delta 0. At most 255 data bytes.
class MetaEvent : public MidiEvent {
 public:
  MetaEvent(std::uint8_t type, std::vector<std::uint8_t> data);
  void Write(MidiBytes& out) const override;
  std::uint32_t Size() const override;

 private:
  std::uint8_t type_;
  std::vector<std::uint8_t> data_;
};

// Where the music macro parser reports an unrecognised character (the
// editor shows a message box, the command line prints it).
class MacroErrorSink {
 public:
  virtual ~MacroErrorSink() = default;
  virtual void ReportMacroError(const std::string& message) = 0;
};

// Articulations of AddNote: the sounding part of a note's length.
enum MidiArticulation { kNormal = 0, kLegato = 1, kStaccato = 2 };

class MidiTrack : public CCollection<MidiEvent> {
 public:
  void Write(MidiBytes& out) const;
  // The text's bytes, cut at 255 (the length must fit its byte).
  void AddCopyright(std::string_view text);
  void AddTimeSignature(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4);
  // Set tempo of v * 50000 / 12 microseconds per quarter note.
  void AddTempo(int v);
  // Set tempo of the given microseconds per quarter note (cut to 24 bits).
  void AddTempoMicroseconds(std::uint32_t microseconds);
  void AddNoteOn(std::uint8_t channel, std::uint32_t delta, int octave, int semitone, std::uint8_t velocity);
  void AddNoteOff(std::uint8_t channel, std::uint32_t delta, int octave, int semitone, std::uint8_t velocity);
  void AddNote(std::uint8_t channel, std::uint32_t duration, int octave, int semitone, int articulation,
               std::uint8_t velocityOn, std::uint8_t velocityOff);
  void AddRest(std::uint8_t channel, std::uint32_t duration);
  // The music macro parser (MusicMacro.cpp): appends the notes, rests and
  // tempo changes of text; stops at the first error and reports it to errors.
  void Play(std::uint8_t channel, std::string_view text, std::uint8_t velocityOn, std::uint8_t velocityOff,
            MacroErrorSink& errors);
  void AddEndOfTrack();
};

class MidiSong : public CCollection<MidiTrack> {
 public:
  MidiSong(std::uint16_t division, std::uint16_t format, std::uint16_t trackCount)
      : division_(division), format_(format), trackCount_(trackCount) {}
  void Write(MidiBytes& out) const;
  MidiBytes Bytes() const;
  // Writes the file atomically.
  Status WriteFile(const std::string& path) const;

 private:
  std::uint16_t division_;
  std::uint16_t format_;
  // The header counts the tracks actually added; the number given up front
  // is kept only as the callers state it.
  [[maybe_unused]] std::uint16_t trackCount_;
};

}  // namespace kestrix
