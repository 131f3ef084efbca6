#include "midi/MidiReader.h"

#include <algorithm>
#include <array>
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
  int channel;
  int key;
  int velocity;  // 0 for a note off
  std::uint64_t tick;
};

struct RawTrack {
  std::vector<RawNote> notes;
  std::uint64_t endTick = 0;
};

struct TempoChange {
  std::uint64_t tick;
  std::uint32_t microseconds;
};

class TrackReader {
 public:
  TrackReader(std::span<const std::uint8_t> data, int number, std::size_t fileOffset)
      : reader_(data), length_(data.size()), number_(number), fileOffset_(fileOffset) {}

  // Every read is preceded by a Has check that picks the message, so the
  // reader never fails.
  Status Read(RawTrack& track, std::vector<TempoChange>& tempos) {
    std::uint8_t running = 0;
    std::uint64_t tick = 0;
    while (reader_.Has(1)) {
      std::uint32_t delta = 0;
      if (Status read = Number(delta, "delta time"); !read) return read;
      tick += delta;
      track.endTick = tick;
      if (!reader_.Has(1)) return Cut("an event");
      const std::size_t eventAt = reader_.position();
      std::uint8_t status = reader_.ReadU8();
      if (status < 0x80) {
        if (running == 0) {
          return Error{ErrorCode::BadInput, Where(eventAt) + "has a data byte (" + std::to_string(status) +
                                                  ") where a status byte must be: running status with no status before it"};
        }
        reader_.Seek(eventAt);  // running status: the byte is the event's first data byte
        status = running;
      }
      if (status == 0xFF) {
        running = 0;
        if (!reader_.Has(1)) return Cut("a meta event");
        const std::uint8_t type = reader_.ReadU8();
        std::uint32_t length = 0;
        if (Status read = Number(length, "meta event length"); !read) return read;
        if (!reader_.Has(length)) return Cut("a meta event");
        ByteReader body = reader_.Sub(length);
        if (type == 0x51 && length == 3) {
          const std::uint32_t microseconds = (std::uint32_t{body.ReadBE16()} << 8) | body.ReadU8();
          if (microseconds > 0) tempos.push_back({tick, microseconds});
        }
        if (type == 0x2F) return Status::Ok();  // end of track; anything after it is not played
      } else if (status == 0xF0 || status == 0xF7) {
        running = 0;
        std::uint32_t length = 0;
        if (Status read = Number(length, "SysEx length"); !read) return read;
        if (!reader_.Has(length)) return Cut("a SysEx event");
        reader_.Skip(length);
      } else if (status >= 0xF0) {
        return Error{ErrorCode::BadInput,
                     Where(eventAt) + "has the status byte " + std::to_string(status) + ", which a MIDI file cannot hold"};
      } else {
        running = status;
        const int kind = status & 0xF0;
        const std::size_t dataBytes = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        if (!reader_.Has(dataBytes)) return Cut("a channel event");
        const std::size_t dataAt = reader_.position();
        const auto data = reader_.ReadBytes(dataBytes);
        for (std::size_t k = 0; k < dataBytes; ++k) {
          if (data[k] >= 0x80) {
            return Error{ErrorCode::BadInput, Where(dataAt + k) + "has a status byte where a data byte of the event at byte " +
                                                    std::to_string(fileOffset_ + eventAt) + " must be"};
          }
        }
        if (kind == 0x80 || kind == 0x90) {
          const int velocity = kind == 0x90 ? data[1] : 0;
          track.notes.push_back({(status & 0x0F) + 1, data[0], velocity, tick});
        }
      }
    }
    return Status::Ok();  // a track without end-of-track ends with its chunk
  }

 private:
  // A variable-length number of at most four bytes.
  Status Number(std::uint32_t& value, const char* what) {
    value = 0;
    const std::size_t start = reader_.position();
    for (int n = 0; n < 4; ++n) {
      if (!reader_.Has(1)) return Cut(std::string("a ") + what);
      const std::uint8_t b = reader_.ReadU8();
      value = (value << 7) | (b & 0x7Fu);
      if ((b & 0x80) == 0) return Status::Ok();
    }
    return Error{ErrorCode::BadInput,
                 Where(start) + "has a " + what + " that does not end within four bytes"};
  }

  std::string Where(std::size_t at) const {
    return "the MIDI file's track " + std::to_string(number_) + " at byte " + std::to_string(fileOffset_ + at) + " ";
  }

  Error Cut(const std::string& what) const {
    return Error{ErrorCode::BadInput, "the MIDI file's track " + std::to_string(number_) + " ends in the middle of " +
                                            what + " (its chunk length is " + std::to_string(length_) +
                                            " bytes); the file is cut off or a chunk length is wrong"};
  }

  ByteReader reader_;  // its position is the track's own cursor: messages give it plus fileOffset_
  std::size_t length_;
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
      smpte_ = true;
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
  }

  double Seconds(std::uint64_t tick) const {
    if (smpte_) return static_cast<double>(tick) * secondsPerTick_;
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
  bool smpte_ = false;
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
  // the earliest open one. Taking from the front by an index keeps the
  // cost per event constant, however many note-ons of one key come before
  // their note-offs.
  struct OpenNotes {
    std::vector<std::size_t> notes;  // indexes into the voice's notes
    std::size_t next = 0;            // the earliest still open
  };
  std::vector<OpenNotes> open(16 * 128);
  std::vector<std::size_t> touched;  // the queues of this track, to empty them for the next
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    const RawTrack& track = tracks[t];
    std::array<MidiVoice, 16> voices{};
    for (const RawNote& raw : track.notes) {
      MidiVoice& voice = voices[static_cast<std::size_t>(raw.channel - 1)];
      const std::size_t slot = static_cast<std::size_t>(raw.channel - 1) * 128 + static_cast<std::size_t>(raw.key);
      OpenNotes& queue = open[slot];
      const double time = clock.Seconds(raw.tick);
      if (raw.velocity > 0) {
        if (queue.notes.empty()) touched.push_back(slot);
        ++voice.noteOns;
        queue.notes.push_back(voice.notes.size());
        voice.notes.push_back({raw.key, raw.velocity, time, time});
      } else if (queue.next < queue.notes.size()) {
        voice.notes[queue.notes[queue.next++]].end = time;
        if (queue.next == queue.notes.size()) {
          queue.notes.clear();  // keeps its capacity; listed again in touched when it refills
          queue.next = 0;
        }
      }
    }
    const double end = clock.Seconds(track.endTick);
    for (const std::size_t slot : touched) {
      OpenNotes& queue = open[slot];
      MidiVoice& voice = voices[slot / 128];
      for (std::size_t k = queue.next; k < queue.notes.size(); ++k) voice.notes[queue.notes[k]].end = end;
      queue.notes.clear();
      queue.next = 0;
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

std::vector<MidiLinePiece> MonophonicLine(const MidiVoice& voice) {
  // Every moment where what sounds may change.
  std::vector<double> times{0, voice.trackEnd};
  for (const MidiNote& note : voice.notes) {
    times.push_back(note.start);
    times.push_back(note.end);
  }
  std::sort(times.begin(), times.end());
  times.erase(std::unique(times.begin(), times.end()), times.end());

  // Notes by start (as the reader gives them, so the sort is rarely
  // needed); a sweep keeps the ones sounding.
  std::vector<std::size_t> order(voice.notes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto byStart = [&](std::size_t a, std::size_t b) { return voice.notes[a].start < voice.notes[b].start; };
  if (!std::is_sorted(order.begin(), order.end(), byStart)) std::stable_sort(order.begin(), order.end(), byStart);
  // Sounding notes in a heap by key, then start, then index: the top one
  // is on top. A note that has ended leaves when it reaches the top; until
  // then it is below one that still sounds and changes nothing.
  using Entry = std::tuple<int, double, std::size_t>;
  std::priority_queue<Entry> sounding;
  std::size_t next = 0;
  std::vector<MidiLinePiece> line;
  std::optional<std::size_t> owner;  // the note of the last piece
  for (std::size_t t = 0; t + 1 < times.size(); ++t) {
    const double from = times[t];
    const double to = times[t + 1];
    while (next < order.size() && voice.notes[order[next]].start <= from) {
      const MidiNote& note = voice.notes[order[next]];
      if (note.end > from) sounding.emplace(note.key, note.start, order[next]);
      ++next;
    }
    while (!sounding.empty() && voice.notes[std::get<2>(sounding.top())].end <= from) sounding.pop();
    std::optional<std::size_t> top;
    if (!sounding.empty()) top = std::get<2>(sounding.top());
    if (!line.empty() && top == owner) {
      line.back().end = to;
      continue;
    }
    MidiLinePiece piece;
    if (top) {
      piece.key = voice.notes[*top].key;
      piece.velocity = voice.notes[*top].velocity;
    }
    piece.start = from;
    piece.end = to;
    line.push_back(piece);
    owner = top;
  }
  return line;
}

}  // namespace kestrix
