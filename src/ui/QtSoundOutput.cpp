/*
 * Plays raw PCM samples through Qt Multimedia's default output. Load checks the format and keeps a
 * copy of the samples. Play builds a fresh PcmSource over that copy, plus a QAudioSink that pulls
 * from it. Stop halts the sink, and the next Load or Play discards both. PcmSource hands out bytes
 * from its position and wraps to the start when looping.
 */
#include "ui/QtSoundOutput.h"

#include <algorithm>
#include <cstring>

#include <QAudioSink>
#include <QMediaDevices>

namespace kestrix::ui {

PcmSource::PcmSource(const QByteArray& samples, qint64 position, bool looping, QObject* parent)
    : QIODevice(parent), samples_(samples), position_(position), looping_(looping) {
  // Opened here so the sink can read from it as soon as it starts.
  open(QIODevice::ReadOnly);
}

qint64 PcmSource::bytesAvailable() const {
  // A looping source never runs dry, so it reports the whole buffer. Otherwise it reports the
  // bytes left after the position.
  const qint64 left = looping_ && !samples_.isEmpty() ? samples_.size() : samples_.size() - position_;
  return left + QIODevice::bytesAvailable();
}

qint64 PcmSource::readData(char* data, qint64 maxSize) {
  qint64 written = 0;
  while (written < maxSize) {
    if (position_ >= samples_.size()) {
      // An empty buffer ends even a looping read; otherwise the loop would never finish.
      if (!looping_ || samples_.isEmpty()) break;
      position_ = 0;
    }
    // Each pass copies up to the end of the samples. With 100 bytes, position 90 and maxSize 30,
    // the first pass copies 10; a looping source then copies 20 from the start.
    const qint64 chunk = std::min(maxSize - written, samples_.size() - position_);
    std::memcpy(data + written, samples_.constData() + position_, static_cast<std::size_t>(chunk));
    written += chunk;
    position_ += chunk;
  }
  return written;
}

// The source is read-only, so every write fails.
qint64 PcmSource::writeData(const char* /*data*/, qint64 /*maxSize*/) { return -1; }

QtSoundOutput::QtSoundOutput() = default;

QtSoundOutput::~QtSoundOutput() {
  // The sink reads from the source until it is gone, so it goes first.
  Stop();
  sink_.reset();
  source_.reset();
}

bool QtSoundOutput::Load(const PcmFormat& format, std::span<const std::uint8_t> samples) {
  Stop();
  sink_.reset();
  source_.reset();
  samples_.clear();
  // Any failure from here on leaves samples_ empty, so Play returns false.
  if (samples.empty() || format.channels < 1 || format.sampleRate < 1) return false;
  if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return false;

  device_ = QMediaDevices::defaultAudioOutput();
  if (device_.isNull()) return false;
  QAudioFormat wanted;
  wanted.setSampleRate(format.sampleRate);
  wanted.setChannelCount(format.channels);
  wanted.setSampleFormat(format.bitsPerSample == 16 ? QAudioFormat::Int16 : QAudioFormat::UInt8);
  // The samples are never converted, so a device that refuses this format cannot play them.
  if (!device_.isFormatSupported(wanted)) return false;
  format_ = wanted;
  samples_ = QByteArray(reinterpret_cast<const char*>(samples.data()), static_cast<qsizetype>(samples.size()));
  return true;
}

bool QtSoundOutput::Play(std::int64_t position, bool looping) {
  if (samples_.isEmpty()) return false;
  Stop();
  sink_.reset();
  source_.reset();
  // Whole frames only, or the channels and bytes of a sample swap places.
  const qint64 frame = std::max(1, format_.bytesPerFrame());
  // The start is clamped to the buffer and rounded down to a frame. For 16-bit stereo (4-byte
  // frames), position 10 becomes 8.
  const qint64 start = std::clamp<qint64>(position, 0, samples_.size()) / frame * frame;
  source_ = std::make_unique<PcmSource>(samples_, start, looping);
  sink_ = std::make_unique<QAudioSink>(device_, format_);
  // The sink pulls from source_ while it plays, so source_ must outlive sink_.
  sink_->start(source_.get());
  return true;
}

bool QtSoundOutput::IsPlaying() const {
  // Idle: the source has run dry; the sink keeps that state until stopped.
  return sink_ != nullptr && sink_->state() == QAudio::ActiveState;
}

void QtSoundOutput::Stop() {
  if (sink_) sink_->stop();
}

}  // namespace kestrix::ui
