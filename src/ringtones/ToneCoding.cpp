#include "ringtones/ToneCoding.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <cstddef>

namespace kestrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kPause = 0x40;
constexpr std::uint8_t kNoteBase = 78;
constexpr std::uint8_t kSwitch = 0x0A;
constexpr std::uint8_t kLoudOff = 0x01;
constexpr std::uint8_t kLoudOn = 0xFE;
constexpr std::uint8_t kRepeatStart = 0x05;
constexpr std::uint8_t kRepeatEnd = 0x06;
constexpr std::uint8_t kEnd1 = 0x07;
constexpr std::uint8_t kEnd2 = 0x0B;

bool IsOneByteIgnored(std::uint8_t v) {
  switch (v) {
    case 0x00: case 0x01: case 0x02: case 0x03: case 0x08: case 0x09:
    case 0x0C: case 0x13: case 0x14: case 0x19: case 0x26:
      return true;
    default:
      return false;
  }
}

class Decoder {
 public:
  explicit Decoder(const Bytes& data) : data_(data) { notes_.reserve(std::min(data.size() / 2 + 1, kMaxToneNotes + 1)); }

  // False when the notes would exceed the limit.
  bool Run() {
    const std::size_t n = data_.size();
    const std::size_t start = data_[0] == kMcuPrefix ? 1 : 0;
    std::size_t p = start;
    bool loud = false;
    bool repeatOpen = false;
    std::uint8_t repeatCount = 0;
    std::ptrdiff_t blockStart = -1;
    bool markerSeen = false;
    bool replaying = false;
    while (p < n) {
      const std::uint8_t v = data_[p];
      const bool hasSecond = p + 1 < n;
      if (v == kPause || v >= kNoteBase) {
        if (v == 0xFF) break;
        if (!hasSecond) break;
        if (repeatOpen && blockStart < 0) blockStart = static_cast<std::ptrdiff_t>(notes_.size());
        ToneNote note;
        note.duration = data_[p + 1];
        if (v == kPause) {
          note.letter = ToneNote::kPauseLetter;
        } else {
          note.octave = static_cast<std::uint8_t>((v - kNoteBase) / 12);
          note.semitone = static_cast<std::uint8_t>((v - kNoteBase) % 12);
          SetLetterFromSemitone(note);
          note.loud = loud ? 1 : 0;
        }
        notes_.push_back(note);
        p += 2;
      } else if (v == kRepeatStart) {
        if (!hasSecond) break;
        repeatOpen = true;
        repeatCount = data_[p + 1];
        blockStart = -1;
        p += 2;
      } else if (v == kRepeatEnd) {
        if (repeatOpen && blockStart >= 0) {
          const auto from = static_cast<std::size_t>(blockStart);
          const std::size_t to = notes_.size();
          for (int copy = 1; copy < repeatCount; ++copy) {
            if (notes_.size() + (to - from) > kMaxToneNotes) return false;
            notes_.insert(notes_.end(), notes_.begin() + static_cast<std::ptrdiff_t>(from),
                          notes_.begin() + static_cast<std::ptrdiff_t>(to));
          }
          repeatOpen = false;
        }
        p += 1;
      } else if (v == kSwitch) {
        if (!hasSecond) break;
        const std::uint8_t x = data_[p + 1];
        if (x == kLoudOff) {
          loud = false;
        } else if (x == kLoudOn) {
          loud = true;
        } else if (x == kSwitch) {
          if (markerSeen && replaying) break;
          markerSeen = true;
        }
        p += 2;
      } else if (v == kEnd1) {
        if (hasSecond && data_[p + 1] != kEnd2) {
          p += 2;
        } else {
          // Replaying twice cannot happen (the marker stops the replay
          // first); the guard keeps odd data from looping forever.
          if (!markerSeen || replaying) break;
          replaying = true;
          p = start;
          if (start + 1 < n && data_[start] == kSwitch && data_[start + 1] == kLoudOff) p += 2;
        }
      } else if (v == kEnd2) {
        break;
      } else if (IsOneByteIgnored(v)) {
        p += 1;
      } else {
        // The ignored two-byte instructions: 04, 0D-12, 15-18, 1A-25, 27-3F, 41-4D.
        if (!hasSecond) break;
        if (repeatOpen && blockStart < 0) blockStart = static_cast<std::ptrdiff_t>(notes_.size());
        p += 2;
      }
      if (notes_.size() > kMaxToneNotes) return false;
    }
    return true;
  }

  std::vector<ToneNote>& notes() { return notes_; }

 private:
  const Bytes& data_;
  std::vector<ToneNote> notes_;
};

// Step 1: loud switches, then each note or pause with its duration.
Bytes Instructions(const std::vector<ToneNote>& notes, std::uint8_t& lastSwitch) {
  // At most four bytes a note (a switch and the note): written through a
  // pointer into room made once, then cut to what was written.
  Bytes out(notes.size() * 4);
  std::uint8_t* at = out.data();
  int lastLoud = -1;
  lastSwitch = kLoudOff;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const ToneNote& note = notes[i];
    const int loud = note.IsPause() ? 0 : (note.loud != 0 ? 1 : 0);
    if (i == 0 || (!note.IsPause() && loud != lastLoud)) {
      lastSwitch = loud != 0 ? kLoudOn : kLoudOff;
      *at++ = kSwitch;
      *at++ = lastSwitch;
      lastLoud = loud;
    }
    *at++ = note.IsPause() ? kPause : static_cast<std::uint8_t>((12 * note.octave + note.semitone + kNoteBase) % 256);
    *at++ = note.duration;
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
  return out;
}

// Step 2: the longest tail that repeats the head becomes a replay marker.
// Only even tail lengths are tried: an odd one would split a two-byte
// instruction, and the marker would then change which notes play.
void InsertReplayMarker(Bytes& b, std::uint8_t lastSwitch) {
  const std::ptrdiff_t n = std::ssize(b);
  const std::ptrdiff_t skip = (n >= 2 && b[0] == kSwitch && b[1] == kLoudOff) ? 2 : 0;
  std::ptrdiff_t longest = n / 2 - skip;
  if (longest % 2 != 0) --longest;
  for (std::ptrdiff_t length = longest; length >= 2; length -= 2) {
    const std::ptrdiff_t tail = n - length;
    // Most tails differ from the head at their first byte, where neither
    // loud-switch pair below can stand in: such a tail fails the walk below
    // at its first step, so it is passed over before the walk is set up.
    const std::uint8_t tailFirst = b[static_cast<std::size_t>(tail)];
    if (tailFirst != b[static_cast<std::size_t>(skip)] &&
        !(skip + 1 < tail && b[static_cast<std::size_t>(skip)] == kSwitch &&
          b[static_cast<std::size_t>(skip + 1)] == lastSwitch) &&
        !(skip == 2 && tailFirst == kSwitch && b[static_cast<std::size_t>(tail + 1)] == kLoudOff)) {
      continue;
    }
    enum class Exception { None, HeadPair, TailPair } exception = Exception::None;
    std::ptrdiff_t exceptionAt = 0;
    std::ptrdiff_t t = 0;  // tail byte
    std::ptrdiff_t h = 0;  // head byte (from skip)
    bool matched = true;
    while (t < length) {
      // The head never reaches into the tail it is compared with.
      if (skip + h >= tail) {
        matched = false;
        break;
      }
      if (b[static_cast<std::size_t>(tail + t)] == b[static_cast<std::size_t>(skip + h)]) {
        ++t;
        ++h;
        continue;
      }
      if (exception == Exception::None && skip + h + 1 < tail && b[static_cast<std::size_t>(skip + h)] == kSwitch &&
          b[static_cast<std::size_t>(skip + h + 1)] == lastSwitch) {
        exception = Exception::HeadPair;
        h += 2;
        continue;
      }
      if (exception == Exception::None && skip == 2 && t + 1 < length && b[static_cast<std::size_t>(tail + t)] == kSwitch &&
          b[static_cast<std::size_t>(tail + t + 1)] == kLoudOff) {
        exception = Exception::TailPair;
        exceptionAt = h;
        t += 2;
        continue;
      }
      matched = false;
      break;
    }
    if (!matched) continue;

    b.resize(static_cast<std::size_t>(tail));
    std::ptrdiff_t markerAt = skip + length;
    if (exception == Exception::HeadPair) {
      markerAt = skip + length + 2;
    } else if (exception == Exception::TailPair) {
      const auto pairAt = static_cast<std::ptrdiff_t>(skip + exceptionAt);
      b.insert(b.begin() + pairAt, {kSwitch, kLoudOff});
    }
    markerAt = std::min(markerAt, std::ssize(b));
    b.insert(b.begin() + markerAt, {kSwitch, kSwitch});
    return;
  }
}

constexpr std::uint32_t kNoLink = UINT32_MAX;

// For every position of b, the next position of the same parity whose four
// bytes (two instructions) are the same (kNoLink when there is none, or
// when fewer than four bytes are left): the only block ends a repeat of a
// block longer than one instruction can have from that position, in
// ascending order. Positions fit 32 bits: the instructions of at most
// kMaxToneNotes notes.
std::vector<std::uint32_t> NextSameTwoInstructions(const Bytes& b) {
  struct Slot {
    std::uint32_t four;  // the four bytes, in the machine's order: only compared
    std::uint32_t at;    // where they were seen last; its parity is part of the key
  };
  constexpr std::uint32_t kEmpty = UINT32_MAX;  // no position
  std::size_t capacity = 16;
  while (capacity < 2 * b.size()) capacity *= 2;
  std::vector<Slot> slots(capacity, Slot{0, kEmpty});  // open addressing
  std::vector<std::uint32_t> next(b.size(), kNoLink);
  for (std::size_t p = b.size() < 4 ? 0 : b.size() - 3; p-- > 0;) {
    std::uint32_t four = 0;
    std::memcpy(&four, b.data() + p, sizeof four);
    const auto parity = static_cast<std::uint32_t>(p % 2);
    std::size_t slot = static_cast<std::size_t>(((std::uint64_t{four} << 1 | parity) * 0x9E3779B97F4A7C15u) >> 40) &
                       (capacity - 1);
    while (slots[slot].at != kEmpty && (slots[slot].four != four || slots[slot].at % 2 != parity)) {
      slot = (slot + 1) & (capacity - 1);
    }
    if (slots[slot].at != kEmpty) next[p] = slots[slot].at;
    slots[slot] = {four, static_cast<std::uint32_t>(p)};
  }
  return next;
}

// Step 3: runs of equal blocks become 05 count block 06, shortest blocks
// first. The leading loud switch stays outside every block so that the
// replay, which skips it, keeps the loud flag it sets.
void CompressRepeats(Bytes& b) {
  if (b.size() <= 4) return;
  // A block repeats only where its start comes again: a block of one
  // instruction right behind it, a longer one where its first two
  // instructions come again. Those block ends are found through links made
  // once: a replacement moves the bytes behind it unchanged (their links
  // stay, counted from the old positions), and the search never goes back.
  const std::vector<std::uint32_t> next = NextSameTwoInstructions(b);
  std::ptrdiff_t shift = 0;  // position now minus position in the links, behind the last replacement
  std::size_t j = (b[0] == kSwitch && b[1] == kLoudOff) ? 2 : 0;
  // Replaces the run of blocks b[from, to) if the block comes at least
  // twice in a row.
  const auto replaceRun = [&](std::size_t from, std::size_t to) {
    const std::size_t m = to - from;
    std::size_t count = 1;
    while (count < 255 && from + (count + 1) * m <= b.size() &&
           std::equal(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(to),
                      b.begin() + static_cast<std::ptrdiff_t>(from + count * m))) {
      ++count;
    }
    if (count < 2) return false;
    Bytes block(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(to));
    Bytes replacement{kRepeatStart, static_cast<std::uint8_t>(count)};
    replacement.insert(replacement.end(), block.begin(), block.end());
    replacement.push_back(kRepeatEnd);
    b.erase(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(from + count * m));
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(from), replacement.begin(), replacement.end());
    shift += static_cast<std::ptrdiff_t>(replacement.size()) - static_cast<std::ptrdiff_t>(count * m);
    return true;
  };
  while (j < b.size()) {
    // Longer blocks have no room for a second occurrence either.
    if (j + 4 > b.size()) break;
    bool replaced = b[j] == b[j + 2] && b[j + 1] == b[j + 3] && replaceRun(j, j + 2);
    if (replaced) {
      j += 5;
      continue;
    }
    for (std::uint32_t linked = next[static_cast<std::size_t>(static_cast<std::ptrdiff_t>(j) - shift)];
         linked != kNoLink; linked = next[linked]) {
      const auto k = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(linked) + shift);
      if (k == j + 2) continue;  // tried above
      if (j + 2 * (k - j) > b.size()) break;
      if (replaceRun(j, k)) {
        j = k + 3;
        replaced = true;
        break;
      }
    }
    if (!replaced) j += 2;
  }
}

}  // namespace

int DecodeTone(Ringtone& ringtone) {
  if (ringtone.data.empty()) {
    ringtone.notes.clear();
    ringtone.seconds = 0;
    return 0;
  }
  Decoder decoder(ringtone.data);
  if (!decoder.Run()) return -1;
  ringtone.notes = std::move(decoder.notes());
  ringtone.seconds = NoteSeconds(ringtone.notes);
  return 0;
}

void EncodeTone(Ringtone& ringtone, bool isMcuRingtone) {
  std::uint8_t lastSwitch = kLoudOff;
  Bytes bytes = Instructions(ringtone.notes, lastSwitch);
  InsertReplayMarker(bytes, lastSwitch);
  CompressRepeats(bytes);
  bytes.push_back(kEnd1);
  bytes.push_back(kEnd2);
  if (isMcuRingtone && NeedsMcuPrefix(bytes)) bytes.insert(bytes.begin(), kMcuPrefix);
  ringtone.data = std::move(bytes);
}

bool NeedsMcuPrefix(const std::vector<std::uint8_t>& data) {
  return !data.empty() && data[0] != kMcuPrefix && (data[0] == kSwitch || data[0] >= kPause);
}

}  // namespace kestrix
