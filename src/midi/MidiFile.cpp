/*
 * Builds a Standard MIDI File in memory. Each event writes its delta time as a variable-length
 * quantity, then its own bytes. A track adds up its events' sizes to put a big-endian length on
 * its MTrk chunk, and a song writes the MThd header followed by every track. Because each delta
 * counts ticks from the previous event, the Add calls on a track must come in playing order.
 * WriteFile hands the finished bytes to WriteFileAtomically.
 */
#include "midi/MidiFile.h"

#include <algorithm>

#include "core/FlashFile.h"

namespace kestrix {
namespace {

void PutBE32(MidiBytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutBE16(MidiBytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

// Counts 7-bit groups: 0x7F needs 1 byte, 0x80 needs 2 and 0x4000 needs 3. It must agree with
// WriteVariableLength, because MidiTrack::Write uses it to work out the chunk length in advance.
std::uint32_t VariableLengthSize(std::uint32_t value) {
  std::uint32_t size = 1;
  while (value >= 0x80) {
    value >>= 7;
    ++size;
  }
  return size;
}

constexpr std::uint8_t kMetaCopyright = 0x02;
constexpr std::uint8_t kMetaEndOfTrack = 0x2F;
constexpr std::uint8_t kMetaTempo = 0x51;
constexpr std::uint8_t kMetaTimeSignature = 0x58;
constexpr std::size_t kMaxMetaData = 255;

}  // namespace

// Splits the value into 7-bit groups, lowest first, then writes them highest first with the top
// bit set on all but the last. For example, 200 (0xC8) gives the groups 0x48 and 0x01 and is
// written as 0x81 0x48. Five groups hold any 32-bit value.
void WriteVariableLength(MidiBytes& out, std::uint32_t value) {
  std::uint8_t groups[5];
  int count = 0;
  do {
    groups[count++] = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (count > 1) out.push_back(static_cast<std::uint8_t>(groups[--count] | 0x80));
  out.push_back(groups[0]);
}

// The note number is 12*octave+semitone kept to 0..127, so octave 5, semitone 0 gives 60.
NoteEvent::NoteEvent(std::uint8_t status, std::uint8_t channel, std::uint32_t delta, int octave, int semitone,
                     std::uint8_t velocity)
    : MidiEvent(channel, delta),
      status_(status),
      note_(static_cast<std::uint8_t>(static_cast<unsigned>(12 * octave + semitone) & 0x7F)),
      velocity_(velocity & 0x7F) {}

void NoteEvent::Write(MidiBytes& out) const {
  WriteVariableLength(out, delta_);
  // The channel goes into the low nibble of the status byte.
  out.push_back(static_cast<std::uint8_t>(status_ | channel_));
  out.push_back(note_);
  out.push_back(velocity_);
}

void ProgramChangeEvent::Write(MidiBytes& out) const {
  WriteVariableLength(out, delta_);
  out.push_back(static_cast<std::uint8_t>(0xC0 | channel_));
  out.push_back(program_);
}

MetaEvent::MetaEvent(std::uint8_t type, std::vector<std::uint8_t> data)
    : MidiEvent(0, 0), type_(type), data_(std::move(data)) {
  // Data longer than kMaxMetaData bytes is cut down to that length.
  if (data_.size() > kMaxMetaData) data_.resize(kMaxMetaData);
}

void MetaEvent::Write(MidiBytes& out) const {
  WriteVariableLength(out, delta_);
  out.push_back(0xFF);
  out.push_back(type_);
  WriteVariableLength(out, static_cast<std::uint32_t>(data_.size()));
  out.insert(out.end(), data_.begin(), data_.end());
}

// Counts the 0xFF byte, the type, the length quantity and the data, but not the delta. A 4-byte
// time signature gives 2+1+4=7.
std::uint32_t MetaEvent::Size() const {
  const auto length = static_cast<std::uint32_t>(data_.size());
  return 2 + VariableLengthSize(length) + length;
}

void MidiTrack::Write(MidiBytes& out) const {
  std::uint32_t length = 0;
  // The chunk length comes before the events, so it is computed from Size plus each delta's
  // length. It must match exactly what the events' Write calls produce.
  for (const auto& event : items_) length += event->Size() + VariableLengthSize(event->delta());
  out.insert(out.end(), {'M', 'T', 'r', 'k'});
  PutBE32(out, length);
  for (const auto& event : items_) event->Write(out);
}

void MidiTrack::AddCopyright(std::string_view text) {
  Add(std::make_unique<MetaEvent>(kMetaCopyright, std::vector<std::uint8_t>(text.begin(), text.end())));
}

void MidiTrack::AddTimeSignature(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4) {
  Add(std::make_unique<MetaEvent>(kMetaTimeSignature, std::vector<std::uint8_t>{b1, b2, b3, b4}));
}

void MidiTrack::AddTempo(int v) {
  // Computed in 64 bits: v=120 gives 120*50000/12 = 500000 microseconds. A negative v is clamped
  // to 0.
  AddTempoMicroseconds(static_cast<std::uint32_t>(std::max<std::int64_t>(std::int64_t{v} * 50000 / 12, 0)));
}

void MidiTrack::AddTempoMicroseconds(std::uint32_t microseconds) {
  // The tempo event holds only three bytes, so larger values are capped at 0xFFFFFF.
  microseconds = std::min<std::uint32_t>(microseconds, 0xFFFFFF);
  Add(std::make_unique<MetaEvent>(kMetaTempo, std::vector<std::uint8_t>{static_cast<std::uint8_t>(microseconds >> 16),
                                                                         static_cast<std::uint8_t>(microseconds >> 8),
                                                                         static_cast<std::uint8_t>(microseconds)}));
}

void MidiTrack::AddNoteOn(std::uint8_t channel, std::uint32_t delta, int octave, int semitone, std::uint8_t velocity) {
  Add(std::make_unique<NoteOnEvent>(channel, delta, octave, semitone, velocity));
}

void MidiTrack::AddNoteOff(std::uint8_t channel, std::uint32_t delta, int octave, int semitone, std::uint8_t velocity) {
  Add(std::make_unique<NoteOffEvent>(channel, delta, octave, semitone, velocity));
}

void MidiTrack::AddNote(std::uint8_t channel, std::uint32_t duration, int octave, int semitone, int articulation,
                        std::uint8_t velocityOn, std::uint8_t velocityOff) {
  // The fraction of the duration during which the note sounds. An unknown articulation leaves it
  // at 0, so the first note-off follows at once.
  double sounding = 0.0;
  switch (articulation) {
    case kNormal: sounding = 7.0 / 8.0; break;
    case kLegato: sounding = 1.0; break;
    case kStaccato: sounding = 3.0 / 4.0; break;
    default: break;
  }
  AddNoteOn(channel, 0, octave, semitone, velocityOn);
  // Both parts are truncated separately, so a note may end a tick short.
  AddNoteOff(channel, static_cast<std::uint32_t>(duration * sounding), octave, semitone, velocityOff);
  // This second note-off carries the silent rest of the duration, so the next event starts after
  // the whole note. With duration 100 and kNormal, the deltas are 87 and 12.
  AddNoteOff(channel, static_cast<std::uint32_t>(duration * (1.0 - sounding)), octave, semitone, velocityOff);
}

// A note-off for note 0 whose delta only moves time forward.
void MidiTrack::AddRest(std::uint8_t channel, std::uint32_t duration) { AddNoteOff(channel, duration, 0, 0, 0); }

void MidiTrack::AddEndOfTrack() { Add(std::make_unique<MetaEvent>(kMetaEndOfTrack, std::vector<std::uint8_t>{})); }

void MidiSong::Write(MidiBytes& out) const {
  const auto tracks = static_cast<std::uint16_t>(Count());
  // Format 0 holds a single track, so a song with more tracks is written as format 1.
  const std::uint16_t format = tracks > 1 && format_ == 0 ? 1 : format_;
  out.insert(out.end(), {'M', 'T', 'h', 'd'});
  PutBE32(out, 6);
  PutBE16(out, format);
  PutBE16(out, tracks);
  PutBE16(out, division_);
  for (const auto& track : items_) track->Write(out);
}

MidiBytes MidiSong::Bytes() const {
  MidiBytes out;
  Write(out);
  return out;
}

Status MidiSong::WriteFile(const std::string& path) const { return WriteFileAtomically(path, Bytes()); }

}  // namespace kestrix
