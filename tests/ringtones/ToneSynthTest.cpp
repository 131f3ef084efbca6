// SynthesizeWav: the wavetable, sample counts, octave shift and the WAV header.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ringtones/ToneSynth.h"
#include "ToneNotes.h"

namespace kestrix {
namespace {

using testing::Notes;

std::uint32_t LE32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
         (std::uint32_t{b[at + 3]} << 24);
}
std::int16_t Sample(const std::vector<std::uint8_t>& b, std::size_t j) {
  return static_cast<std::int16_t>(b[44 + 2 * j] | (b[45 + 2 * j] << 8));
}

std::vector<std::uint8_t> Wav(const std::string& notes) {
  Ringtone ringtone;
  ringtone.notes = Notes(notes);
  return SynthesizeWav(ringtone);
}

TEST(ToneSynth, Wavetable) {
  const ToneWavetable table;
  ASSERT_EQ(table.samples().size(), 1402u);
  EXPECT_EQ(table.samples()[0], 0);
  // Entry i: x = i^(1/1.45) / 148, 22000 sin(2 pi 2 x) (0.4 + 0.6 (1 - x)), truncated.
  for (std::size_t i : {1u, 100u, 701u, 1401u}) {
    const double x = std::pow(static_cast<double>(i), 1 / 1.45) / 148;
    const double value = 22000 * std::sin(6.283185308 * 2 * x) * (0.4 + 0.6 * (1 - x));
    EXPECT_EQ(table.samples()[i], static_cast<std::int16_t>(value)) << i;
  }
}

TEST(ToneSynth, HeaderAndSizes) {
  struct Case {
    const char* notes;
    std::uint32_t samples;
  };
  const Case cases[] = {
      {"", 0},
      {"p/16", 5512},
      {"c5/32", 11025},
      {"c5/255", 87855},
      {"c5/32 p/16 d5/1", 11025 + 5512 + 344},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notes);
    const auto wav = Wav(c.notes);
    ASSERT_EQ(wav.size(), 44 + 2 * static_cast<std::size_t>(c.samples));
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(LE32(wav, 4), 2 * c.samples + 36);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(LE32(wav, 16), 16u);
    EXPECT_EQ(LE32(wav, 20), 1u | (1u << 16));  // PCM, one channel
    EXPECT_EQ(LE32(wav, 24), 44100u);
    EXPECT_EQ(LE32(wav, 28), 88200u);
    EXPECT_EQ(LE32(wav, 32), 2u | (16u << 16));
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(LE32(wav, 40), 2 * c.samples);
  }
}

TEST(ToneSynth, SamplesFollowTheTable) {
  const ToneWavetable table;
  const auto& w = table.samples();
  // Octave 5: no shift. k = 0 + 60: F = 32; sample j = W[32 j mod 1402].
  const auto loud = Wav("C5/8 p/1 c5/8");
  const std::uint32_t n = 44100 * 8 / 128;
  for (std::uint32_t j = 0; j < n; ++j) {
    ASSERT_EQ(Sample(loud, j), w[(32 * j) % 1402]) << j;
    // The quiet note is half of the loud one, toward zero (-3 gives -1).
    ASSERT_EQ(Sample(loud, n + 344 + j), static_cast<std::int16_t>(w[(32 * j) % 1402] / 2)) << j;
  }
  for (std::uint32_t j = 0; j < 344; ++j) ASSERT_EQ(Sample(loud, n + j), 0);
}

TEST(ToneSynth, RepeatedNotesSoundAsIfRenderedAlone) {
  // Repeats are copied from earlier renderings: shorter, equal and longer
  // than before, the same pitch loud and quiet, a pause between.
  const std::vector<std::string> notes = {"c5/16", "c5/8", "C5/16", "c5/32", "p/4", "d5/8", "c5/32", "C5/8", "C5/64"};
  std::string tune;
  for (const std::string& note : notes) tune += note + " ";
  const auto whole = Wav(tune);
  std::size_t at = 44;
  for (const std::string& note : notes) {
    SCOPED_TRACE(note);
    const auto alone = Wav(note);
    ASSERT_LE(at + alone.size() - 44, whole.size());
    EXPECT_TRUE(std::equal(alone.begin() + 44, alone.end(), whole.begin() + static_cast<std::ptrdiff_t>(at)));
    at += alone.size() - 44;
  }
  EXPECT_EQ(at, whole.size());
}

TEST(ToneSynth, LowRingtonesSoundFourOctavesHigher) {
  // All octaves below 3: shifted. One note of octave 3 switches the shift off.
  const auto low = Wav("C1/4 C2/4");
  const auto shifted = Wav("C5/4 C6/4");
  EXPECT_EQ(low, shifted);
  const auto mixed = Wav("C1/4 C3/4");
  const auto unshifted = Wav("C1/4");
  EXPECT_NE(std::vector<std::uint8_t>(mixed.begin() + 44, mixed.begin() + 44 + 2 * 1378),
            std::vector<std::uint8_t>(unshifted.begin() + 44, unshifted.end()));
  // Every note starts at W[0] = 0, and the highest notes step past the table length.
  const auto high = Wav("C1/4 B14/4");
  EXPECT_EQ(Sample(high, 0), 0);
  EXPECT_EQ(Sample(high, 1378), 0);
  const double step = std::pow(2.0, (11 + 12 * 14) / 12.0);
  const ToneWavetable table;
  EXPECT_EQ(Sample(high, 1378 + 5), table.samples()[static_cast<std::size_t>(static_cast<std::int64_t>(step * 5) % 1402)]);
}

}  // namespace
}  // namespace kestrix
