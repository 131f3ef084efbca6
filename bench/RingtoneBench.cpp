// How far the ringtone codec and the synthesizer stay from their floors.
// Each operation runs in turn with its floor and reports the CPU time ratio
// as "floor_ratio".
//
//   EncodeTone of 4096 notes    floor: writing the plain instructions (2 bytes
//                               a note). Target: <= 15000x, i.e. about 50 ms,
//                               so that the editor's Update stays immediate
//                               for the largest ringtone the texts accept.
//                               The replay and repeat searches try every
//                               block start with every block end by their
//                               definition, so no linear floor is in reach.
//   DecodeTone of that data     floor: one pass that turns every 2 bytes into
//                               a ToneNote. Target: <= 4x (one dispatch per
//                               instruction with repeat and replay state and
//                               8-byte notes, against a bare split).
//   SynthesizeWav, 1000 notes   floor: a loop that writes the same number of
//   (about 11 million samples)  16-bit samples into a new vector. Target: <= 2x
//                               for a tune whose notes come back (a repeated
//                               note is copied); <= 3x when no note repeats
//                               (a table lookup by a truncated product per
//                               sample, against a store that vectorizes).
//   MIDI import, 1,000 notes   floor: a plain read of the file (fopen, fread
//                               and one linear pass). Target: <= 20x. The
//                               import is what Load and `ringtones import`
//                               do: the file read, its notes, the melody's
//                               line, the ringtone notes, quantized and encoded.
//   MIDI import, 100,000 notes  floor: the 1,000-note import above. Target:
//                               <= 200x, i.e. within 2x of 100 times the
//                               small one. Both files hold notes with gaps
//                               shorter than a unit; the large one is refused
//                               for its length, and must cost no more than
//                               reading it in linear time does.
//
// The tune is a seeded random walk over a few phrases, as real ringtones
// repeat themselves, so that the replay and repeat searches find work.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "FloorTiming.h"
#include "LinearPass.h"
#include "ringtones/RingtoneFiles.h"
#include "ringtones/ToneCoding.h"
#include "ringtones/ToneSynth.h"

namespace {

std::vector<kestrix::ToneNote> Tune(std::size_t count, std::uint8_t duration) {
  std::mt19937 random(4096);
  std::vector<std::vector<kestrix::ToneNote>> phrases(6);
  for (auto& phrase : phrases) {
    for (int i = 0; i < 8; ++i) {
      kestrix::ToneNote note;
      note.octave = static_cast<std::uint8_t>(4 + random() % 3);
      note.semitone = static_cast<std::uint8_t>(random() % 12);
      kestrix::SetLetterFromSemitone(note);
      note.duration = duration;
      note.loud = static_cast<std::uint8_t>(random() % 2);
      phrase.push_back(note);
    }
  }
  std::vector<kestrix::ToneNote> notes;
  while (notes.size() < count) {
    const auto& phrase = phrases[random() % phrases.size()];
    for (const auto& note : phrase) {
      if (notes.size() < count) notes.push_back(note);
    }
  }
  return notes;
}

using kestrix::bench::MeasureAgainstFloor;

void BM_EncodeTone4096(benchmark::State& state) {
  kestrix::Ringtone ringtone;
  ringtone.notes = Tune(4096, 16);
  const auto notes = ringtone.notes;
  MeasureAgainstFloor(
      state,
      [&] {
        kestrix::EncodeTone(ringtone, false);
        benchmark::DoNotOptimize(ringtone.data.data());
      },
      [&] {
        std::vector<std::uint8_t> bytes;
        for (const auto& note : notes) {
          bytes.push_back(static_cast<std::uint8_t>(12 * note.octave + note.semitone + 78));
          bytes.push_back(note.duration);
        }
        benchmark::DoNotOptimize(bytes.data());
      },
      15000);
  state.SetLabel("target floor_ratio <= 15000");
  state.counters["bytes"] = static_cast<double>(ringtone.data.size());
}

kestrix::Ringtone Encoded4096() {
  kestrix::Ringtone ringtone;
  ringtone.notes = Tune(4096, 16);
  kestrix::EncodeTone(ringtone, false);
  return ringtone;
}

void BM_DecodeTone4096(benchmark::State& state) {
  kestrix::Ringtone ringtone = Encoded4096();
  std::vector<std::uint8_t> plain;
  for (const auto& note : ringtone.notes) plain.insert(plain.end(), {static_cast<std::uint8_t>(note.semitone + 78), note.duration});
  MeasureAgainstFloor(
      state,
      [&] {
        kestrix::DecodeTone(ringtone);
        benchmark::DoNotOptimize(ringtone.notes.data());
      },
      [&] {
        std::vector<kestrix::ToneNote> notes;
        for (std::size_t p = 0; p + 1 < plain.size(); p += 2) {
          kestrix::ToneNote note;
          note.semitone = static_cast<std::uint8_t>((plain[p] - 78) % 12);
          note.duration = plain[p + 1];
          notes.push_back(note);
        }
        benchmark::DoNotOptimize(notes.data());
      },
      4);
  state.SetLabel("target floor_ratio <= 4");
  state.counters["notes"] = static_cast<double>(ringtone.notes.size());
}

// Arg 1: the phrase tune, whose notes come back (as in real ringtones).
// Arg 0: every note a new pitch or longer than before, so that nothing can be
// copied from an earlier note: the render loop alone.
std::vector<kestrix::ToneNote> NoRepeats(std::size_t count) {
  std::vector<kestrix::ToneNote> notes(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t key = i % 72;  // 3 octaves, loud and quiet
    notes[i].octave = static_cast<std::uint8_t>(4 + key / 24);
    notes[i].semitone = static_cast<std::uint8_t>(key / 2 % 12);
    kestrix::SetLetterFromSemitone(notes[i]);
    notes[i].loud = static_cast<std::uint8_t>(key % 2);
    notes[i].duration = static_cast<std::uint8_t>(20 + i / 72 * 16);
  }
  return notes;
}

void BM_SynthesizeWav(benchmark::State& state) {
  kestrix::Ringtone ringtone;
  ringtone.notes = state.range(0) != 0 ? Tune(1000, 32) : NoRepeats(1000);
  const kestrix::ToneWavetable table;
  std::size_t samples = 0;
  for (const auto& note : ringtone.notes) samples += kestrix::NoteSampleCount(note);
  MeasureAgainstFloor(
      state,
      [&] {
        auto wav = kestrix::SynthesizeWav(ringtone, table);
        benchmark::DoNotOptimize(wav.data());
      },
      [&] {
        std::vector<std::uint8_t> wav(44 + 2 * samples);
        for (std::size_t j = 0; j < samples; ++j) {
          const auto sample = static_cast<std::uint16_t>(j * 7);
          wav[44 + 2 * j] = static_cast<std::uint8_t>(sample);
          wav[45 + 2 * j] = static_cast<std::uint8_t>(sample >> 8);
        }
        benchmark::DoNotOptimize(wav.data());
      },
      state.range(0) != 0 ? 2 : 3);
  state.SetLabel(state.range(0) != 0 ? "phrases (target floor_ratio <= 2)" : "no note repeats (target floor_ratio <= 3)");
  state.counters["samples"] = static_cast<double>(samples);
}

// A format-0 MIDI file of `count` notes of a seeded random melody, each
// 30 ticks long with a gap of 1 tick (at 96 ticks a quarter and 120 beats
// a minute, 2/3 of a unit), as a player leaves between legato notes. It is
// written to a temporary file, removed when the program ends.
class MidiFileOnDisk {
 public:
  explicit MidiFileOnDisk(std::size_t count) {
    std::mt19937 random(static_cast<std::uint32_t>(count));
    std::vector<std::uint8_t> track;
    for (std::size_t i = 0; i < count; ++i) {
      const auto key = static_cast<std::uint8_t>(55 + random() % 30);
      track.insert(track.end(), {static_cast<std::uint8_t>(i == 0 ? 0 : 1), 0x90, key, 96, 30, 0x80, key, 64});
    }
    track.insert(track.end(), {0, 0xFF, 0x2F, 0});
    std::vector<std::uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'};
    for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<std::uint8_t>(track.size() >> shift));
    file.insert(file.end(), track.begin(), track.end());
    size_ = file.size();
    path_ = (std::filesystem::temp_directory_path() /
             ("kestrix_bench_" + std::to_string(::getpid()) + "_" + std::to_string(count) + ".mid"))
                .string();
    std::FILE* out = std::fopen(path_.c_str(), "wb");
    if (out != nullptr) {
      ok_ = std::fwrite(file.data(), 1, file.size(), out) == file.size();
      ok_ = std::fclose(out) == 0 && ok_;
    }
  }
  ~MidiFileOnDisk() { std::filesystem::remove(path_); }
  MidiFileOnDisk(const MidiFileOnDisk&) = delete;
  MidiFileOnDisk& operator=(const MidiFileOnDisk&) = delete;

  const std::string& path() const { return path_; }
  std::size_t size() const { return size_; }
  bool ok() const { return ok_; }

 private:
  std::string path_;
  std::size_t size_ = 0;
  bool ok_ = false;
};

// What Load does with a MIDI file; true when the ringtone took its notes.
bool ImportMidi(const std::string& path) {
  auto bytes = kestrix::ReadRingtoneFile(path, kestrix::RingtoneFileKind::Midi);
  if (!bytes) return false;
  kestrix::Ringtone ringtone;
  kestrix::RingtoneWarnings warnings;
  const bool loaded =
      kestrix::LoadRingtoneBytes(ringtone, bytes.value(), kestrix::RingtoneFileKind::Midi, true, warnings).ok();
  benchmark::DoNotOptimize(ringtone.data.data());
  return loaded;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

void ReadFloor(const std::string& path, std::size_t size) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  const std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[size]);
  const std::size_t got = file ? std::fread(bytes.get(), 1, size, file.get()) : 0;
  benchmark::DoNotOptimize(kestrix::bench::SumOfWords(bytes.get(), got));
}

void BM_MidiImport1000(benchmark::State& state) {
  const MidiFileOnDisk file(1000);
  if (!file.ok() || !ImportMidi(file.path())) {
    state.SkipWithError("the 1,000-note file cannot be written or imported");
    return;
  }
  MeasureAgainstFloor(
      state, [&] { benchmark::DoNotOptimize(ImportMidi(file.path())); },
      [&] { ReadFloor(file.path(), file.size()); }, 20);
  state.SetLabel("target floor_ratio <= 20");
  state.counters["bytes"] = static_cast<double>(file.size());
}

void BM_MidiImport100000(benchmark::State& state) {
  const MidiFileOnDisk large(100000);
  const MidiFileOnDisk small(1000);
  if (!large.ok() || !small.ok() || ImportMidi(large.path()) || !ImportMidi(small.path())) {
    state.SkipWithError("the files cannot be written, or the large one is not refused");
    return;
  }
  MeasureAgainstFloor(
      state, [&] { benchmark::DoNotOptimize(ImportMidi(large.path())); },
      [&] { benchmark::DoNotOptimize(ImportMidi(small.path())); }, 200);
  state.SetLabel("floor: the 1,000-note import; target floor_ratio <= 200");
  state.counters["bytes"] = static_cast<double>(large.size());
}

}  // namespace

BENCHMARK(BM_MidiImport1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MidiImport100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeTone4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeTone4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SynthesizeWav)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
