#pragma once

// Renders a ringtone's notes into a WAV image (16-bit mono PCM, 44100 Hz)
// from one wavetable: two cycles of a sine whose phase runs faster at the
// start and whose amplitude falls from 22000 to 0.4 of that.
//
// WAV image, little-endian, S samples:
//   0 "RIFF"  4 2S+36  8 "WAVE"  12 "fmt "  16 16  20 1 (PCM)  22 1 channel
//   24 44100  28 88200  32 2  34 16  36 "data"  40 2S  44 the samples

#include <cstdint>
#include <vector>

#include "ringtones/Ringtone.h"

namespace kestrix {

constexpr std::uint32_t kWavSampleRate = 44100;
constexpr std::size_t kWavHeaderSize = 44;

class ToneWavetable {
 public:
  ToneWavetable();
  const std::vector<std::int16_t>& samples() const { return samples_; }

 private:
  std::vector<std::int16_t> samples_;
};

// The number of samples of a note: floor(44100 * duration / 128).
std::uint32_t NoteSampleCount(const ToneNote& note);

// The WAV image of the ringtone's decoded notes (44 bytes without notes).
std::vector<std::uint8_t> SynthesizeWav(const Ringtone& ringtone, const ToneWavetable& table);
std::vector<std::uint8_t> SynthesizeWav(const Ringtone& ringtone);

}  // namespace kestrix
