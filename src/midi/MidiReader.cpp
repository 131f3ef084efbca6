#include "midi/MidiReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <queue>
#include <tuple>

#include "core/ByteReader.h"

namespace kestrix {
namespace {

// A file with more tracks than this is refused: each track costs a pass.
constexpr int kMaxTracks = 1024;

Error Bad(const std::string& why) { return Error{ErrorCode::BadInput, "the MIDI file " + why}; }

// A timed event of one track before the tempo map is applied.
struct RawNote {
  std::uint64_t tick;
  std::uint8_t channel;  // from 0
  std::uint8_t key;
  std::uint8_t velocity;  // 0 for a note off
};

struct RawTrack {
  // The note events in file order: room for the most the chunk can hold,
  // made without being filled; the first `count` are written.
  std::unique_ptr<RawNote[]> room;
  std::size_t count = 0;
  std::span<const RawNote> notes() const { return {room.get(), count}; }
  std::array<std::size_t, 16> noteOns{};  // by channel, so that each voice takes its notes without growing
  std::uint64_t endTick = 0;
};

struct TempoChange {
  std::uint64_t tick;
  std::uint32_t microseconds;
};

class TrackReader {
 public:
  TrackReader(std::span<const std::uint8_t> data, int number, std::size_t fileOffset)
      : data_(data), number_(number), fileOffset_(fileOffset) {}

  // Reads by an index checked against the size before every read: one
  // compare a byte, as a track is read once per event and holds most of
  // the file.
  Status Read(RawTrack& track, std::vector<TempoChange>& tempos) {
    const std::size_t size = data_.size();
    // A note event takes at least three bytes (a delta time and two data
    // bytes under running status): room for every note the chunk can hold,
    // written through a pointer (a push_back a note cost a fifth of the read).
    track.room = std::make_unique_for_overwrite<RawNote[]>(size / 3);
    RawNote* written = track.room.get();
    std::size_t p = 0;  // the track's own cursor: messages give it plus fileOffset_
    std::uint8_t running = 0;
    std::uint64_t tick = 0;
    Status failed;  // set by Number when it returns false
    while (p < size) {
      std::uint32_t delta = 0;
      if (!Number(p, delta, "delta time", failed)) return failed;
      tick += delta;
      if (p >= size) return Cut("an event");
      const std::size_t eventAt = p;
      std::uint8_t status = data_[p++];
      if (status < 0x80) {
        if (running == 0) {
          return Error{ErrorCode::BadInput, Where(eventAt) + "has a data byte (" + std::to_string(status) +
                                                  ") where a status byte must be: running status with no status before it"};
        }
        p = eventAt;  // running status: the byte is the event's first data byte
        status = running;
      }
      // Channel events first: nearly every event of a song is one.
      if (status < 0xF0) {
        running = status;
        const int kind = status & 0xF0;
        if (kind == 0xC0 || kind == 0xD0) {  // program change, channel pressure: one data byte
          if (p >= size) return Cut("a channel event");
          if (data_[p] >= 0x80) return DataByteExpected(p, eventAt);
          ++p;
          continue;
        }
        if (size - p < 2) return Cut("a channel event");
        const std::uint8_t first = data_[p];
        const std::uint8_t second = data_[p + 1];
        if (first >= 0x80 || second >= 0x80) return DataByteExpected(first >= 0x80 ? p : p + 1, eventAt);
        p += 2;
        if (kind <= 0x90) {  // note off or note on (status is 0x80 or above here)
          const std::uint8_t velocity = kind == 0x90 ? second : 0;
          const auto channel = static_cast<std::uint8_t>(status & 0x0F);
          *written++ = RawNote{tick, channel, first, velocity};
          if (velocity > 0) ++track.noteOns[channel];
        }
      } else if (status == 0xFF) {
        running = 0;
        if (p >= size) return Cut("a meta event");
        const std::uint8_t type = data_[p++];
        std::uint32_t length = 0;
        if (!Number(p, length, "meta event length", failed)) return failed;
        if (length > size - p) return Cut("a meta event");
        if (type == 0x51 && length == 3) {
          const std::uint32_t microseconds = std::uint32_t{data_[p]} << 16 | std::uint32_t{data_[p + 1]} << 8 | data_[p + 2];
          if (microseconds > 0) tempos.push_back({tick, microseconds});
        }
        p += length;
        if (type == 0x2F) {  // end of track; anything after it is not played
          track.count = static_cast<std::size_t>(written - track.room.get());
          track.endTick = tick;
          return Status::Ok();
        }
      } else if (status == 0xF0 || status == 0xF7) {
        running = 0;
        std::uint32_t length = 0;
        if (!Number(p, length, "SysEx length", failed)) return failed;
        if (length > size - p) return Cut("a SysEx event");
        p += length;
      } else if (status >= 0xF0) {
        return Error{ErrorCode::BadInput,
                     Where(eventAt) + "has the status byte " + std::to_string(status) + ", which a MIDI file cannot hold"};
      }
    }
    track.count = static_cast<std::size_t>(written - track.room.get());
    track.endTick = tick;  // a track without end-of-track ends with its chunk
    return Status::Ok();
  }

 private:
  // A variable-length number of at most four bytes, read at p and moving
  // it. False with the reason in `failed`: one per event, so no Status is
  // made when all is well. Most are one byte (delta times of notes in a
  // row, short lengths): that case stays small enough to be inlined.
  bool Number(std::size_t& p, std::uint32_t& value, const char* what, Status& failed) const {
    if (p < data_.size() && data_[p] < 0x80) {
      value = data_[p++];
      return true;
    }
    return LongNumber(p, value, what, failed);
  }

  bool LongNumber(std::size_t& p, std::uint32_t& value, const char* what, Status& failed) const {
    value = 0;
    const std::size_t start = p;
    for (int n = 0; n < 4; ++n) {
      if (p >= data_.size()) {
        failed = Cut(std::string("a ") + what);
        return false;
      }
      const std::uint8_t b = data_[p++];
      value = (value << 7) | (b & 0x7Fu);
      if ((b & 0x80) == 0) return true;
    }
    failed = Error{ErrorCode::BadInput, Where(start) + "has a " + what + " that does not end within four bytes"};
    return false;
  }

  Error DataByteExpected(std::size_t at, std::size_t eventAt) const {
    return Error{ErrorCode::BadInput, Where(at) + "has a status byte where a data byte of the event at byte " +
                                          std::to_string(fileOffset_ + eventAt) + " must be"};
  }

  std::string Where(std::size_t at) const {
    return "the MIDI file's track " + std::to_string(number_) + " at byte " + std::to_string(fileOffset_ + at) + " ";
  }

  Error Cut(const std::string& what) const {
    return Error{ErrorCode::BadInput, "the MIDI file's track " + std::to_string(number_) + " ends in the middle of " +
                                            what + " (its chunk length is " + std::to_string(data_.size()) +
                                            " bytes); the file is cut off or a chunk length is wrong"};
  }

  std::span<const std::uint8_t> data_;
  int number_;
  std::size_t fileOffset_;
};

// Ticks to seconds through the tempo map (PPQN) or the frame rate (SMPTE).
class Clock {
 public:
  Clock(std::uint16_t division, std::vector<TempoChange> tempos) {
    if ((division & 0x8000) != 0) {
      const int framesPerSecond = -static_cast<int>(static_cast<std::int8_t>(division >> 8));
      const double rate = framesPerSecond == 29 ? 29.97 : framesPerSecond;
      secondsPerTick_ = 1.0 / (rate * (division & 0xFF));
      linear_ = true;
      return;
    }
    ticksPerQuarter_ = division;
    std::stable_sort(tempos.begin(), tempos.end(), [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    // Each change starts a span: its tick, its time in seconds, its seconds per tick.
    double seconds = 0;
    std::uint64_t tick = 0;
    double perTick = 500000.0 / 1e6 / ticksPerQuarter_;  // 120 beats a minute until told otherwise
    spans_.push_back({0, 0, perTick});
    for (const TempoChange& change : tempos) {
      seconds += static_cast<double>(change.tick - tick) * perTick;
      tick = change.tick;
      perTick = change.microseconds / 1e6 / ticksPerQuarter_;
      if (spans_.back().tick == tick) {
        spans_.back().perTick = perTick;
      } else {
        spans_.push_back({tick, seconds, perTick});
      }
    }
    // One tempo from tick 0: a time is its tick times the seconds a tick,
    // as the span's formula gives it (0 + x is x, x being +0 or above).
    if (spans_.size() == 1) {
      secondsPerTick_ = spans_.front().perTick;
      linear_ = true;
    }
  }

  double Seconds(std::uint64_t tick) const {
    if (linear_) return static_cast<double>(tick) * secondsPerTick_;
    // Most ticks are in the last span: every tick when the tempo never
    // changes or is set only at the start.
    if (const Span& last = spans_.back(); tick >= last.tick) {
      return last.seconds + static_cast<double>(tick - last.tick) * last.perTick;
    }
    const auto after = std::upper_bound(spans_.begin(), spans_.end(), tick,
                                        [](std::uint64_t t, const Span& span) { return t < span.tick; });
    const Span& span = *(after - 1);
    return span.seconds + static_cast<double>(tick - span.tick) * span.perTick;
  }

 private:
  struct Span {
    std::uint64_t tick;
    double seconds;
    double perTick;
  };
  bool linear_ = false;  // SMPTE, or one tempo throughout
  double secondsPerTick_ = 0;
  int ticksPerQuarter_ = 0;
  std::vector<Span> spans_;
};

}  // namespace

Result<MidiContent> ReadMidi(std::span<const std::uint8_t> bytes) {
  ByteReader header(bytes);
  const auto magic = header.ReadBytes(header.Has(14) ? 4 : 0);  // too short for a header: nothing to compare
  if (magic.empty() || !std::equal(magic.begin(), magic.end(), "MThd")) {
    return Bad("does not start with a MIDI header (\"MThd\"); it is not a MIDI file or it is cut off");
  }
  const std::uint32_t headerLength = header.ReadBE32();
  if (headerLength < 6) {
    return Bad("header's length (" + std::to_string(headerLength) +
               ") is below 6, the bytes of format, track count and time division");
  }
  if (!header.Has(headerLength)) {
    return Bad("header's length (" + std::to_string(headerLength) + ") does not fit the file's " +
               std::to_string(bytes.size()) + " bytes");
  }
  MidiContent content;
  content.format = header.ReadBE16();
  const int declaredTracks = header.ReadBE16();
  const std::uint16_t division = header.ReadBE16();
  if (content.format == 2) return Bad("is of format 2 (independent songs); only formats 0 and 1 can be read");
  if (content.format > 2) return Bad("is of format " + std::to_string(content.format) + "; only formats 0 and 1 can be read");
  if ((division & 0x8000) == 0 && division == 0) return Bad("gives 0 ticks per quarter note as its time division");
  if ((division & 0x8000) != 0) {
    const int frames = -static_cast<int>(static_cast<std::int8_t>(division >> 8));
    if ((frames != 24 && frames != 25 && frames != 29 && frames != 30) || (division & 0xFF) == 0) {
      return Bad("gives an SMPTE time division of " + std::to_string(frames) + " frames of " +
                 std::to_string(division & 0xFF) + " ticks; frames must be 24, 25, 29 or 30 and ticks above 0");
    }
  }

  std::vector<RawTrack> tracks;
  std::vector<TempoChange> tempos;
  ByteReader chunks(bytes, 8 + std::size_t{headerLength});
  while (chunks.Has(1)) {
    const std::size_t at = chunks.position();
    if (!chunks.Has(8)) {
      return Bad("ends with " + std::to_string(chunks.remaining()) + " bytes that are no whole chunk header; it is cut off");
    }
    const auto idBytes = chunks.ReadBytes(4);
    const std::string id(idBytes.begin(), idBytes.end());
    const std::uint32_t length = chunks.ReadBE32();
    if (!chunks.Has(length)) {
      return Bad("chunk \"" + id + "\" at byte " + std::to_string(at) + " says " + std::to_string(length) +
                 " bytes, but only " + std::to_string(chunks.remaining()) +
                 " follow; the file is cut off or the chunk length is wrong");
    }
    const auto data = chunks.ReadBytes(length);
    if (id == "MTrk") {
      if (tracks.size() >= static_cast<std::size_t>(kMaxTracks)) {
        return Bad("has more than " + std::to_string(kMaxTracks) + " tracks");
      }
      if (content.format == 0 && !tracks.empty()) return Bad("is of format 0 but holds more than one track");
      RawTrack track;
      TrackReader reader(data, static_cast<int>(tracks.size()) + 1, at + 8);
      if (Status read = reader.Read(track, tempos); !read) return read.error();
      tracks.push_back(std::move(track));
    }
  }
  if (tracks.empty()) return Bad("has no track");
  (void)declaredTracks;  // the chunks found count; many writers get the header's count wrong
  content.tracks = static_cast<int>(tracks.size());

  const Clock clock(division, std::move(tempos));
  // The open notes of every channel and key, each a queue: a note off ends
  // the earliest open one. The queues are linked lists through one array
  // of the track's note-ons, with a head and a tail per channel and key, so
  // that an event costs the same however many note-ons of one key come
  // before their note-offs, and nothing is allocated per key.
  constexpr std::uint32_t kNone = UINT32_MAX;
  struct OpenNote {
    std::uint32_t note;  // index into its voice's notes
    std::uint32_t next;  // the next open note of the same channel and key
  };
  std::vector<OpenNote> opened;
  std::vector<std::uint32_t> head(16 * 128, kNone);
  std::vector<std::uint32_t> tail(16 * 128, kNone);
  std::vector<std::size_t> touched;  // the queues of this track, to empty them for the next
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    const RawTrack& track = tracks[t];
    std::array<MidiVoice, 16> voices{};
    for (std::size_t c = 0; c < voices.size(); ++c) voices[c].notes.reserve(track.noteOns[c]);
    opened.clear();
    opened.reserve(track.count);
    for (const RawNote& raw : track.notes()) {
      MidiVoice& voice = voices[raw.channel];
      const std::size_t slot = std::size_t{raw.channel} * 128 + raw.key;
      const double time = clock.Seconds(raw.tick);
      if (raw.velocity > 0) {
        const auto at = static_cast<std::uint32_t>(opened.size());
        opened.push_back({static_cast<std::uint32_t>(voice.notes.size()), kNone});
        if (head[slot] == kNone) {
          head[slot] = at;
          // A tail is left when a queue empties: the queue is listed already.
          if (tail[slot] == kNone) touched.push_back(slot);
        } else {
          opened[tail[slot]].next = at;
        }
        tail[slot] = at;
        ++voice.noteOns;
        voice.notes.push_back({raw.key, raw.velocity, time, time});
      } else if (head[slot] != kNone) {
        const OpenNote& first = opened[head[slot]];
        voice.notes[first.note].end = time;
        head[slot] = first.next;
      }
    }
    const double end = clock.Seconds(track.endTick);
    for (const std::size_t slot : touched) {
      MidiVoice& voice = voices[slot / 128];
      for (std::uint32_t at = head[slot]; at != kNone; at = opened[at].next) voice.notes[opened[at].note].end = end;
      head[slot] = kNone;
      tail[slot] = kNone;
    }
    touched.clear();
    for (std::size_t c = 0; c < voices.size(); ++c) {
      MidiVoice& voice = voices[c];
      if (voice.noteOns == 0) continue;
      voice.track = static_cast<int>(t) + 1;
      voice.channel = static_cast<int>(c) + 1;
      voice.trackEnd = end;
      content.voices.push_back(std::move(voice));
    }
  }
  return content;
}

std::vector<std::size_t> MidiVoiceCandidates(const MidiContent& content) {
  std::vector<std::size_t> melodic;
  std::vector<std::size_t> drums;
  for (std::size_t i = 0; i < content.voices.size(); ++i) {
    (content.voices[i].channel == kDrumChannel ? drums : melodic).push_back(i);
  }
  return melodic.empty() ? drums : melodic;
}

Result<std::size_t> ChooseMidiVoice(const MidiContent& content, const MidiVoiceChoice& choice) {
  if (choice.track && *choice.track > content.tracks) {
    return Bad("has " + std::to_string(content.tracks) + (content.tracks == 1 ? " track" : " tracks") +
               ", so there is no track " + std::to_string(*choice.track));
  }
  if (content.voices.empty()) return Bad("has no notes");
  std::optional<std::size_t> best;
  bool drumsLeftOut = false;
  for (std::size_t i = 0; i < content.voices.size(); ++i) {
    const MidiVoice& voice = content.voices[i];
    if (choice.track && voice.track != *choice.track) continue;
    if (!choice.channel && voice.channel == kDrumChannel) {
      drumsLeftOut = true;
      continue;
    }
    if (choice.channel && voice.channel != *choice.channel) continue;
    if (!best || voice.noteOns > content.voices[*best].noteOns) best = i;
  }
  if (best) return *best;
  std::string where;
  if (choice.track) where += " in track " + std::to_string(*choice.track);
  if (choice.channel) where += " on channel " + std::to_string(*choice.channel);
  if (drumsLeftOut) {
    return Bad("has only drum notes (channel 10)" + where + "; a ringtone takes a melody (choose channel 10 to take the drums)");
  }
  return Bad("has no notes" + where);
}

namespace midi_line {

std::optional<Bounds> NotesInTurn(const MidiVoice& voice) {
  if (!std::isfinite(voice.trackEnd)) return std::nullopt;
  const std::vector<MidiNote>& notes = voice.notes;
  // Every time must be finite and +0 or above, so that times which compare
  // equal are the same number: the chain 0 <= start <= end <= next start
  // ... holds (a NaN breaks it), so every time is 0 or above and at most
  // the last end; no sign bit leaves out -0; a finite last end, infinity.
  double lastEnd = 0;
  for (const MidiNote& note : notes) {
    if (!(lastEnd <= note.start && note.start <= note.end && !std::signbit(note.start) && !std::signbit(note.end))) {
      return std::nullopt;
    }
    lastEnd = note.end;
  }
  if (!(lastEnd < std::numeric_limits<double>::infinity())) return std::nullopt;
  // The first and the last moment, as the sweep takes them.
  const double firstBound = std::min(0.0, voice.trackEnd);
  const double lastBound = std::max(0.0, voice.trackEnd);
  return Bounds{notes.empty() || firstBound < notes.front().start ? firstBound : notes.front().start,
                std::max(lastBound, lastEnd)};
}

}  // namespace midi_line

std::vector<MidiLinePiece> MonophonicLine(const MidiVoice& voice) {
  if (const auto bounds = midi_line::NotesInTurn(voice)) {
    std::vector<MidiLinePiece> line;
    line.reserve(2 * voice.notes.size() + 1);
    const auto keep = [&line](const MidiLinePiece& piece) {
      line.push_back(piece);
      return true;
    };
    midi_line::VisitNotesInTurn(voice, *bounds, keep);
    return line;
  }
  const std::vector<MidiNote>& notes = voice.notes;
  const std::size_t count = notes.size();
  // Notes by start. The reader gives them so; the order is made only for
  // other callers.
  const bool inOrder =
      std::is_sorted(notes.begin(), notes.end(), [](const MidiNote& a, const MidiNote& b) { return a.start < b.start; });
  std::vector<std::size_t> order;
  if (!inOrder) {
    order.resize(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return notes[a].start < notes[b].start; });
  }
  // The sweep is made once for each order, so that the usual one, the
  // notes' own, costs no look-up per note.
  const auto sweep = [&](const auto byStart) {
    // Every moment where what sounds may change, in order: the starts, the
    // ends (in order too, unless notes overlap), 0 and the track's end,
    // merged as the sweep goes. The ends and the bounds end with kPast, so
    // that their merge needs no bounds checks.
    constexpr double kPast = std::numeric_limits<double>::infinity();
    const auto startAt = [&](std::size_t k) { return k < count ? notes[byStart(k)].start : kPast; };
    std::vector<double> ends(count + 1, kPast);
    for (std::size_t i = 0; i < count; ++i) ends[i] = notes[i].end;
    if (!std::is_sorted(ends.begin(), ends.end() - 1)) std::sort(ends.begin(), ends.end() - 1);
    const std::array<double, 3> bounds{std::min(0.0, voice.trackEnd), std::max(0.0, voice.trackEnd), kPast};
    std::size_t startsTaken = 0;
    std::size_t endsTaken = 0;
    std::size_t boundsTaken = 0;
    // The next moment, kPast after the last; a moment listed twice comes twice.
    const auto nextTime = [&] {
      const double start = startAt(startsTaken);
      const double time = std::min({start, ends[endsTaken], bounds[boundsTaken]});
      if (time == kPast) return time;
      if (start == time) {
        ++startsTaken;
      } else if (ends[endsTaken] == time) {
        ++endsTaken;
      } else {
        ++boundsTaken;
      }
      return time;
    };

    // Sounding notes in a heap by key, then start, then index: the top one
    // is on top. A note that has ended leaves when it reaches the top; until
    // then it is below one that still sounds and changes nothing.
    using Entry = std::tuple<int, double, std::size_t>;
    std::priority_queue<Entry> sounding;
    std::size_t next = 0;
    std::vector<MidiLinePiece> line;
    line.reserve(2 * count + 1);  // at most one piece between two moments
    std::optional<std::size_t> owner;  // the note of the last piece
    for (double from = nextTime(), to = nextTime();; from = to, to = nextTime()) {
      while (to == from) to = nextTime();  // one moment, listed more than once
      if (to == kPast) break;
      while (next < count && notes[byStart(next)].start <= from) {
        const MidiNote& note = notes[byStart(next)];
        if (note.end > from) sounding.emplace(note.key, note.start, byStart(next));
        ++next;
      }
      while (!sounding.empty() && notes[std::get<2>(sounding.top())].end <= from) sounding.pop();
      std::optional<std::size_t> top;
      if (!sounding.empty()) top = std::get<2>(sounding.top());
      if (!line.empty() && top == owner) {
        line.back().end = to;
        continue;
      }
      MidiLinePiece piece;
      if (top) {
        piece.key = notes[*top].key;
        piece.velocity = notes[*top].velocity;
      }
      piece.start = from;
      piece.end = to;
      line.push_back(piece);
      owner = top;
    }
    return line;
  };
  if (inOrder) return sweep([](std::size_t k) { return k; });
  return sweep([&order](std::size_t k) { return order[k]; });
}

}  // namespace kestrix
