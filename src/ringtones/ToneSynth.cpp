#include "ringtones/ToneSynth.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace kestrix {
namespace {

constexpr double kExponent = 1.45;       // P
constexpr double kEnvelopeFloor = 0.4;   // A
constexpr double kTableScale = 148.0;    // N
constexpr double kCycles = 2.0;          // H
constexpr double kPeak = 22000.0;
constexpr double kTwoPi = 6.283185308;
// Notes of ringtones that stay below octave 3 sound this many octaves higher.
constexpr int kLowRingtoneShift = 4;

void PutLE32(std::uint8_t* p, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
void PutLE16(std::uint8_t* p, std::uint32_t value) {
  p[0] = static_cast<std::uint8_t>(value);
  p[1] = static_cast<std::uint8_t>(value >> 8);
}

void WriteHeader(std::uint8_t* p, std::uint32_t samples) {
  const std::uint32_t dataBytes = 2 * samples;
  std::copy_n("RIFF", 4, p);
  PutLE32(p + 4, dataBytes + 36);
  std::copy_n("WAVEfmt ", 8, p + 8);
  PutLE32(p + 16, 16);
  PutLE16(p + 20, 1);
  PutLE16(p + 22, 1);
  PutLE32(p + 24, kWavSampleRate);
  PutLE32(p + 28, 2 * kWavSampleRate);
  PutLE16(p + 32, 2);
  PutLE16(p + 34, 16);
  std::copy_n("data", 4, p + 36);
  PutLE32(p + 40, dataBytes);
}

// One note's samples: table entry trunc(F * j) mod count for j = 0..n-1.
// The index only grows, so the modulo is kept by subtraction while the step
// is below the table length (the common case; a division per sample would
// cost more than everything else together). Quiet notes are halved toward
// zero; the loudness is a template argument so the loop has no branch on it.
template <bool kLoud>
void PutSample(std::uint8_t* out, std::uint32_t j, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(kLoud ? value : static_cast<std::int16_t>(value / 2));
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out + 2 * static_cast<std::size_t>(j), &bits, 2);  // one store instead of two
  } else {
    out[2 * j] = static_cast<std::uint8_t>(bits);
    out[2 * j + 1] = static_cast<std::uint8_t>(bits >> 8);
  }
}

template <bool kLoud>
void RenderSamples(std::uint8_t* out, std::uint32_t n, double step, const std::vector<std::int16_t>& table) {
  const auto count = static_cast<std::int64_t>(table.size());
  const std::int16_t* w = table.data();
  if (step >= static_cast<double>(count - 1)) {
    for (std::uint32_t j = 0; j < n; ++j) {
      PutSample<kLoud>(out, j, w[static_cast<std::int64_t>(step * static_cast<double>(j)) % count]);
    }
    return;
  }
  // Below count - 1 the index moves by less than the table length from one
  // sample to the next, so it wraps at most once: a select, not a loop.
  std::int64_t base = 0;
  for (std::uint32_t j = 0; j < n; ++j) {
    std::int64_t wrapped = static_cast<std::int64_t>(step * static_cast<double>(j)) - base;
    const std::int64_t over = wrapped >= count ? count : 0;
    base += over;
    wrapped -= over;
    PutSample<kLoud>(out, j, w[wrapped]);
  }
}

void RenderNote(std::uint8_t* out, std::uint32_t n, double step, bool loud, const std::vector<std::int16_t>& table) {
  if (loud) {
    RenderSamples<true>(out, n, step, table);
  } else {
    RenderSamples<false>(out, n, step, table);
  }
}

}  // namespace

ToneWavetable::ToneWavetable() {
  const auto count = static_cast<std::size_t>(std::exp(kExponent * std::log(kTableScale)));
  samples_.resize(count);
  for (std::size_t i = 1; i < count; ++i) {
    const double x = std::pow(static_cast<double>(i), 1.0 / kExponent) / kTableScale;
    const double value = kPeak * std::sin(kTwoPi * kCycles * x) * (kEnvelopeFloor + (1.0 - kEnvelopeFloor) * (1.0 - x));
    samples_[i] = static_cast<std::int16_t>(value);
  }
}

std::uint32_t NoteSampleCount(const ToneNote& note) { return kWavSampleRate * note.duration / 128; }

std::vector<std::uint8_t> SynthesizeWav(const Ringtone& ringtone, const ToneWavetable& table) {
  int top = 0;
  int topKey = 0;
  std::uint64_t total = 0;
  for (const ToneNote& note : ringtone.notes) {
    if (!note.IsPause()) top = std::max<int>(top, note.octave);
    total += NoteSampleCount(note);
  }
  const int shift = top < 3 ? kLowRingtoneShift : 0;
  const auto keyOf = [shift](const ToneNote& note) { return note.semitone + 12 * (note.octave + shift); };
  for (const ToneNote& note : ringtone.notes) {
    if (!note.IsPause()) topKey = std::max(topKey, keyOf(note));
  }

  std::vector<std::uint8_t> image(kWavHeaderSize + 2 * total, 0);
  WriteHeader(image.data(), static_cast<std::uint32_t>(total));
  std::uint8_t* const samples = image.data() + kWavHeaderSize;
  // A note's samples depend only on its pitch, loudness and length, and a
  // tune plays the same notes again and again: the longest rendering of
  // each pitch and loudness so far is kept (where it lies in the image),
  // and a note no longer than that is copied from it.
  struct Rendered {
    std::size_t at = 0;
    std::uint32_t count = 0;
  };
  std::vector<Rendered> rendered(2 * (static_cast<std::size_t>(topKey) + 1));
  std::size_t at = 0;
  for (const ToneNote& note : ringtone.notes) {
    const std::uint32_t n = NoteSampleCount(note);
    if (!note.IsPause()) {
      const int k = keyOf(note);
      Rendered& earlier = rendered[2 * static_cast<std::size_t>(k) + (note.loud != 0 ? 1 : 0)];
      if (earlier.count >= n) {
        std::memcpy(samples + at, samples + earlier.at, 2 * static_cast<std::size_t>(n));
      } else {
        RenderNote(samples + at, n, std::pow(2.0, k / 12.0), note.loud != 0, table.samples());
        earlier = {at, n};
      }
    }
    at += 2 * static_cast<std::size_t>(n);
  }
  return image;
}

std::vector<std::uint8_t> SynthesizeWav(const Ringtone& ringtone) { return SynthesizeWav(ringtone, ToneWavetable()); }

}  // namespace kestrix
