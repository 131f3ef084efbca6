#pragma once

#include <memory>

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QIODevice>

#include "ui/Ui.h"

class QAudioSink;

namespace kestrix::ui {

// Hands the samples to the audio sink a piece at a time, from a start
// position, once or wrapping around.
class PcmSource : public QIODevice {
  Q_OBJECT

 public:
  PcmSource(const QByteArray& samples, qint64 position, bool looping, QObject* parent = nullptr);
  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 maxSize) override;

 private:
  QByteArray samples_;
  qint64 position_;
  bool looping_;
};

// SoundOutput on Qt Multimedia's default audio output. Every failure is
// silent, as the ringtone player wants it.
class QtSoundOutput final : public SoundOutput {
 public:
  QtSoundOutput();
  ~QtSoundOutput() override;

  bool Load(const PcmFormat& format, std::span<const std::uint8_t> samples) override;
  bool Play(std::int64_t position, bool looping) override;
  void Stop() override;
  bool IsPlaying() const override;

 private:
  QAudioDevice device_;
  QAudioFormat format_;
  QByteArray samples_;
  std::unique_ptr<QAudioSink> sink_;
  std::unique_ptr<PcmSource> source_;
};

}  // namespace kestrix::ui
