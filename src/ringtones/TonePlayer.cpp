/*
 * Reads a RIFF/WAVE image into a PCM format and a view of its samples, and drives a
 * ui::SoundOutput with them. ReadWavImage walks the chunks until it has both a "fmt " and a "data"
 * chunk. TonePlayer passes the result to the output's Load and keeps loaded_ as the only state.
 * Play and Stop reach the output only while loaded_ is set.
 */
#include "ringtones/TonePlayer.h"

#include <algorithm>
#include <cstring>

namespace kestrix {
namespace {

std::uint32_t ReadLE32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t ReadLE16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

bool HasTag(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
  return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

constexpr std::uint16_t kPcm = 1;
constexpr std::uint32_t kShortestFormat = 14;

}  // namespace

std::optional<WavPcm> ReadWavImage(std::span<const std::uint8_t> image) {
  if (!HasTag(image, 0, "RIFF") || !HasTag(image, 8, "WAVE")) return std::nullopt;
  // The walk stays inside both the RIFF size and the image.
  const std::uint64_t riffEnd = std::min<std::uint64_t>(std::uint64_t{ReadLE32(image, 4)} + 8, image.size());
  std::optional<ui::PcmFormat> format;
  std::optional<std::span<const std::uint8_t>> samples;
  std::uint64_t at = 12;
  // The walk ends as soon as both chunks are found, so a later duplicate "fmt " or "data" chunk is
  // never read.
  while (at + 8 <= riffEnd && !(format && samples)) {
    const auto chunk = static_cast<std::size_t>(at);
    const std::uint32_t size = ReadLE32(image, chunk + 4);
    const std::uint64_t dataStart = at + 8;
    // A chunk whose declared size runs past the image is cut to the bytes actually present.
    const auto available = static_cast<std::size_t>(std::min<std::uint64_t>(size, image.size() - dataStart));
    if (!format && HasTag(image, chunk, "fmt ")) {
      if (size < kShortestFormat || available < kShortestFormat) return std::nullopt;
      const auto fmt = static_cast<std::size_t>(dataStart);
      if (ReadLE16(image, fmt) != kPcm) return std::nullopt;
      ui::PcmFormat pcm;
      pcm.channels = ReadLE16(image, fmt + 2);
      // Clamping to 2^30 keeps the rate inside an int whatever the 32-bit field holds.
      pcm.sampleRate = static_cast<int>(std::min<std::uint32_t>(ReadLE32(image, fmt + 4), 1u << 30));
      // The block align sits at offset 12, inside every accepted 14-byte chunk. With 2 channels
      // and a block align of 4, a chunk without the bits field gives 8 * 4 / 2 = 16 bits. Zero
      // channels gives 0 instead of a division by zero.
      const std::uint16_t blockAlign = ReadLE16(image, fmt + 12);
      // A 14-byte format has no bits field; the frame size tells them.
      pcm.bitsPerSample = available >= 16 ? ReadLE16(image, fmt + 14)
                                          : (pcm.channels > 0 ? 8 * blockAlign / pcm.channels : 0);
      format = pcm;
    } else if (!samples && HasTag(image, chunk, "data")) {
      samples = image.subspan(static_cast<std::size_t>(dataStart), available);
    }
    // Odd sizes are padded: a 5-byte chunk at 12 puts the next header at 20 + 5 + 1 = 26.
    at = dataStart + size + (size & 1u);
  }
  // An empty "data" chunk counts as no samples.
  if (!format || !samples || samples->empty()) return std::nullopt;
  return WavPcm{*format, *samples};
}

TonePlayer::~TonePlayer() {
  StopTone();
  // Loading an empty format and no samples is how the output is emptied, here and in LoadTone.
  if (loaded_) output_.Load(ui::PcmFormat{}, {});
}

bool TonePlayer::LoadTone(std::span<const std::uint8_t> wavImage) {
  const std::optional<WavPcm> pcm = ReadWavImage(wavImage);
  if (!pcm) {
    // Loading nothing drops the sound held so far, as a failed load must.
    if (loaded_) output_.Load(ui::PcmFormat{}, {});
    loaded_ = false;
    return false;
  }
  // loaded_ follows the output's answer, so an image the output refuses leaves nothing playable.
  loaded_ = output_.Load(pcm->format, pcm->samples);
  return loaded_;
}

bool TonePlayer::PlayTone(std::int64_t position, bool looping) {
  if (!loaded_) return false;
  return output_.Play(position, looping);
}

void TonePlayer::StopTone() {
  if (loaded_) output_.Stop();
}

}  // namespace kestrix
