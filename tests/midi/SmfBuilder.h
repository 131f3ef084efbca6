#pragma once

// Tiny Standard MIDI Files written byte by byte for the tests, so that each
// case shows exactly what the reader gets: a track is a list of raw events,
// the file wraps the tracks in chunks with their lengths. Channels are
// counted from 1, as the reader reports them.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kestrix::testing {

using SmfBytes = std::vector<std::uint8_t>;

inline void PutVarLen(SmfBytes& out, std::uint32_t value) {
  std::uint8_t groups[5];
  int count = 0;
  do {
    groups[count++] = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (count > 1) out.push_back(static_cast<std::uint8_t>(groups[--count] | 0x80));
  out.push_back(groups[0]);
}

inline void PutBE(SmfBytes& out, std::uint32_t value, int bytes) {
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

struct SmfTrack {
  SmfBytes bytes;

  // A delta time, then the event's bytes as given (no running status added).
  SmfTrack& Raw(std::uint32_t delta, std::initializer_list<std::uint8_t> event) {
    PutVarLen(bytes, delta);
    bytes.insert(bytes.end(), event);
    return *this;
  }
  SmfTrack& On(std::uint32_t delta, int channel, int key, int velocity = 96) {
    return Raw(delta, {static_cast<std::uint8_t>(0x90 | (channel - 1)), static_cast<std::uint8_t>(key),
                       static_cast<std::uint8_t>(velocity)});
  }
  SmfTrack& Off(std::uint32_t delta, int channel, int key) {
    return Raw(delta, {static_cast<std::uint8_t>(0x80 | (channel - 1)), static_cast<std::uint8_t>(key), 64});
  }
  // A note of length ticks, starting delta ticks after the last event.
  SmfTrack& Note(std::uint32_t delta, int channel, int key, std::uint32_t length, int velocity = 96) {
    return On(delta, channel, key, velocity).Off(length, channel, key);
  }
  SmfTrack& Tempo(std::uint32_t delta, std::uint32_t microseconds) {
    return Raw(delta, {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(microseconds >> 16),
                       static_cast<std::uint8_t>(microseconds >> 8), static_cast<std::uint8_t>(microseconds)});
  }
  SmfTrack& End(std::uint32_t delta = 0) { return Raw(delta, {0xFF, 0x2F, 0x00}); }
};

inline SmfBytes Smf(int format, std::uint16_t division, const std::vector<SmfTrack>& tracks) {
  SmfBytes out{'M', 'T', 'h', 'd'};
  PutBE(out, 6, 4);
  PutBE(out, static_cast<std::uint32_t>(format), 2);
  PutBE(out, static_cast<std::uint32_t>(tracks.size()), 2);
  PutBE(out, division, 2);
  for (const SmfTrack& track : tracks) {
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    PutBE(out, static_cast<std::uint32_t>(track.bytes.size()), 4);
    out.insert(out.end(), track.bytes.begin(), track.bytes.end());
  }
  return out;
}

// One track of format 0 at 96 ticks a quarter (120 beats a minute until a
// tempo event says otherwise: a tick is 1/192 second).
inline SmfBytes Smf0(const SmfTrack& track) { return Smf(0, 96, {track}); }

}  // namespace kestrix::testing
