#pragma once

// Plays a ringtone's WAV image through the ui sound output: the dialog
// loads the image, starts it and stops it; the sound output does the rest
// in the background. Every failure is silent, so a machine without a sound
// device simply plays nothing.

#include <cstdint>
#include <optional>
#include <span>

#include "ui/Ui.h"

namespace kestrix {

// The format and samples of a RIFF/WAVE image: the first "fmt " chunk of at
// least 14 bytes and the "data" chunk, found by walking the chunks (each
// padded to an even size) inside the RIFF size. The samples are a view into
// the image, cut at its end.
struct WavPcm {
  ui::PcmFormat format;
  std::span<const std::uint8_t> samples;
};
std::optional<WavPcm> ReadWavImage(std::span<const std::uint8_t> image);

class TonePlayer {
 public:
  explicit TonePlayer(ui::SoundOutput& output) : output_(output) {}
  // Stops the sound and drops it from the output, so nothing of this
  // player's outlives it.
  ~TonePlayer();
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;

  // Replaces the loaded sound by the image's samples (the output keeps its
  // own copy). False, with nothing loaded, for an image that is not PCM
  // WAVE, has no samples or that the output cannot play.
  bool LoadTone(std::span<const std::uint8_t> wavImage);
  // Starts the loaded sound at the byte position (clamped to its end).
  bool PlayTone(std::int64_t position, bool looping);
  void StopTone();
  bool loaded() const { return loaded_; }
  // Whether the loaded sound is sounding now.
  bool playing() const { return loaded_ && output_.IsPlaying(); }

 private:
  ui::SoundOutput& output_;
  bool loaded_ = false;
};

}  // namespace kestrix
