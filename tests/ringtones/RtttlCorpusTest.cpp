// Every line of the public RTTTL corpus (see SOURCE.txt beside it) read as
// a Nokring file and converted to MIDI and WAV by `kestrix-cli ringtone
// convert`, the files checked with independent readers: python3-mido opens
// every MIDI file and measures its playing time, sox counts the samples of
// every WAV file. The lines go in batches, so that one python and one soxi
// call check a whole batch and the WAV files (megabytes each) of only one
// batch are on disk at a time.
//
// Under the sanitizers every program runs many times slower and the full
// pass has already run in the plain build, so that build converts every
// twentieth line through the command line; every line still goes through
// the same conversion code in this process.

#include <cmath>
#include <iostream>
#include <fstream>
#include <map>
#include <sstream>

#include "../cli/CliHarness.h"
#include "ringtones/RingtoneFiles.h"
#include "ringtones/ToneSynth.h"

namespace kestrix::clitest {
namespace {

constexpr const char* kPython = "/usr/bin/python3";
#ifdef KESTRIX_SANITIZED_BUILD
constexpr std::size_t kCliEvery = 20;
#else
constexpr std::size_t kCliEvery = 1;
#endif
constexpr std::size_t kBatchLines = 100;

// The framing of a format-0 Standard MIDI File as the export writes it:
// header, one track whose length matches, events of known kinds whose data
// bytes are all below 0x80, ending with end-of-track.
::testing::AssertionResult WellFramed(const std::vector<std::uint8_t>& b) {
  const auto be32 = [&](std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
  };
  if (b.size() < 22 || std::string(b.begin(), b.begin() + 4) != "MThd" || be32(4) != 6) {
    return ::testing::AssertionFailure() << "no MThd header";
  }
  if (std::string(b.begin() + 14, b.begin() + 18) != "MTrk" || be32(18) != b.size() - 22) {
    return ::testing::AssertionFailure() << "track length does not match the file";
  }
  std::size_t at = 22;
  bool ended = false;
  while (at < b.size()) {
    if (ended) return ::testing::AssertionFailure() << "events after the end of the track";
    if (at + 4 > b.size()) return ::testing::AssertionFailure() << "truncated event at " << at;
    for (int n = 0; b[at] & 0x80; ++n, ++at) {
      if (n == 3) return ::testing::AssertionFailure() << "delta time too long at " << at;
    }
    ++at;
    const std::uint8_t status = b[at++];
    std::size_t dataBytes = 0;
    if ((status & 0xF0) == 0x80 || (status & 0xF0) == 0x90) {
      dataBytes = 2;
    } else if ((status & 0xF0) == 0xC0) {
      dataBytes = 1;
    } else if (status == 0xFF) {
      ended = b[at] == 0x2F;
      at += 2u + b[at + 1];
      continue;
    } else {
      return ::testing::AssertionFailure() << "unexpected status " << int{status} << " at " << at - 1;
    }
    for (std::size_t k = 0; k < dataBytes; ++k) {
      if (b[at + k] >= 0x80) return ::testing::AssertionFailure() << "data byte of 0x80 or more at " << at + k;
    }
    at += dataBytes;
  }
  if (!ended || at != b.size()) return ::testing::AssertionFailure() << "no end of track";
  return ::testing::AssertionSuccess();
}

class CollectMacroError : public MacroErrorSink {
 public:
  void ReportMacroError(const std::string& message) override { last = message; }
  std::string last;
};

std::vector<std::string> CorpusLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// The playing time the notes ask for: a quarter lasts 60 / tempo seconds.
double NominalSeconds(const Ringtone& ringtone) {
  double quarters = 0;
  for (const ToneNote& note : ringtone.notes) quarters += 4.0 / note.length * (note.dotted != 0 ? 1.5 : 1.0);
  return quarters * 60.0 / ringtone.tempo;
}


class RtttlCorpus : public CliTest {
 protected:
  // Why the independent readers cannot run, or empty.
  std::string MissingReaders() const {
    const RunResult mido = Run(kPython, {"-c", "import mido"});
    if (mido.status != 0) return "/usr/bin/python3 cannot import mido (apt-get install python3-mido)";
    if (FindOnPath("sox").empty() || FindOnPath("soxi").empty()) return "sox is not installed (apt-get install sox)";
    return {};
  }
};

// The files of one batch and what each must measure.
struct Batch {
  std::map<std::string, double> midiSeconds;      // MIDI file -> nominal length
  std::map<std::string, std::uint64_t> wavSamples;  // WAV file -> samples
  bool empty() const { return midiSeconds.empty() && wavSamples.empty(); }
};

TEST_F(RtttlCorpus, EveryLineConvertsToFilesTheIndependentReadersAccept) {
  const fs::path corpus = KESTRIX_RTTTL_CORPUS;
  // The corpus has no licence, so it cannot travel with the project; it is
  // read where the shared test data lies, when it is there.
  if (!fs::is_directory(corpus)) {
    GTEST_SKIP() << "no RTTTL corpus at " << corpus
                 << ": it has no licence, so it is not part of the project; point KESTRIX_RTTTL_CORPUS at a copy";
  }
  if (const std::string missing = MissingReaders(); !missing.empty()) GTEST_SKIP() << missing;

  // mido parses each MIDI file and gives its length, one call per batch.
  const std::string script =
      "import mido, sys\n"
      "for name in sys.stdin.read().split('\\n'):\n"
      "    if name:\n"
      "        print('%s\\t%.4f' % (name, mido.MidiFile(name).length))\n";
  WriteBytes(dir / "check.py", std::vector<std::uint8_t>(script.begin(), script.end()));
  const fs::path batchDir = dir / "batch";

  std::size_t lines = 0;
  std::size_t refused = 0;
  std::size_t macroErrors = 0;
  std::size_t midiChecked = 0;
  std::size_t wavChecked = 0;
  Batch batch;
  const auto checkBatch = [&] {
    if (batch.empty()) return;
    std::string names;
    for (const auto& [name, seconds] : batch.midiSeconds) names += name + "\n";
    WriteBytes(dir / "names.txt", std::vector<std::uint8_t>(names.begin(), names.end()));
    const RunResult mido = Run("/bin/sh", {"-c", std::string(kPython) + " check.py < names.txt"});
    ASSERT_EQ(mido.status, 0) << mido.err.substr(0, 2000);
    std::istringstream lengths(mido.out);
    std::size_t measured = 0;
    for (std::string line; std::getline(lengths, line);) {
      const auto tab = line.find('\t');
      const std::string name = line.substr(0, tab);
      const double seconds = std::stod(line.substr(tab + 1));
      ++measured;
      // The file plays as long as the ringtone asks, not a quarter longer.
      // It may end a little early: the macro's lengths are whole ticks (a
      // thirty-second note is 15 ticks, not 15.6) and a note's sounding and
      // silent parts are truncated separately (15 ticks become 13 + 1).
      const double expected = batch.midiSeconds.at(name);
      EXPECT_LE(seconds, expected * 1.01 + 0.05) << name;
      EXPECT_GE(seconds, expected * 0.8 - 0.05) << name;
    }
    EXPECT_EQ(measured, batch.midiSeconds.size());
    midiChecked += measured;

    if (!batch.wavSamples.empty()) {
      std::vector<std::string> arguments{"-s"};
      for (const auto& [name, samples] : batch.wavSamples) arguments.push_back(name);
      const RunResult soxi = Run(FindOnPath("soxi"), arguments);
      ASSERT_EQ(soxi.status, 0) << soxi.err;
      std::istringstream counts(soxi.out);
      for (const auto& [name, samples] : batch.wavSamples) {
        std::uint64_t count = 0;
        ASSERT_TRUE(counts >> count) << name;
        EXPECT_EQ(count, samples) << name;
        ++wavChecked;
      }
    }
    batch = {};
    fs::remove_all(batchDir);
  };

  for (const auto& entry : fs::directory_iterator(corpus)) {
    if (entry.path().extension() != ".txt" || entry.path().filename() == "SOURCE.txt") continue;
    const std::vector<std::string> corpusLines = CorpusLines(entry.path());
    for (std::size_t i = 0; i < corpusLines.size(); ++i) {
      const std::string id = entry.path().stem().string() + "_" + std::to_string(i + 1);
      SCOPED_TRACE(id + ": " + corpusLines[i].substr(0, 60));
      ++lines;
      Ringtone ringtone;
      const std::vector<std::uint8_t> bytes(corpusLines[i].begin(), corpusLines[i].end());
      // A line the grammar cannot read still gives a ringtone or a clear error.
      const Status loaded = LoadRingtoneBytes(ringtone, bytes, RingtoneFileKind::Nokring, true);
      if (!loaded) {
        EXPECT_FALSE(loaded.message().empty());
        ++refused;
      }
      CollectMacroError errors;
      if (loaded) {
        const auto midi = StandaloneRingtoneFileBytes(ringtone, RingtoneFileKind::Midi, errors);
        ASSERT_TRUE(midi && midi.value());
        EXPECT_TRUE(WellFramed(*midi.value()));
        if (!errors.last.empty()) ++macroErrors;  // reported, as the command line reports it
      }
      if (lines % kCliEvery != 0) continue;

      // The same line through kestrix-cli: a file, or status 1 with a message.
      fs::create_directories(batchDir);
      WriteBytes(dir / "line.txt", bytes);
      std::uint64_t samples = 0;
      for (const ToneNote& note : ringtone.notes) samples += NoteSampleCount(note);
      for (const bool isMidi : {true, false}) {
        const fs::path out = batchDir / (id + (isMidi ? ".mid" : ".wav"));
        const RunResult converted = Cli({"ringtone", "convert", "line.txt", out.string()});
        ASSERT_TRUE(converted.status == 0 || converted.status == 1) << converted.err;
        if (converted.status == 1) {
          EXPECT_EQ(converted.err.rfind("kestrix-cli: ", 0), 0u) << converted.err;
          EXPECT_FALSE(fs::exists(out));
          // Refused exactly when this process refused it: an unreadable
          // line, a macro error (MIDI), or no notes to sound (WAV).
          EXPECT_TRUE(!loaded || (isMidi ? !errors.last.empty() : samples == 0)) << converted.err;
          continue;
        }
        EXPECT_TRUE(loaded && (isMidi ? errors.last.empty() : samples > 0));
        if (isMidi) {
          batch.midiSeconds[out.string()] = NominalSeconds(ringtone);
        } else {
          batch.wavSamples[out.string()] = samples;
        }
      }
      if (batch.midiSeconds.size() >= kBatchLines) checkBatch();
    }
  }
  checkBatch();

  // The corpus holds 2848 lines; nearly all of them are ringtones the
  // grammar reads and the macro parser plays.
  EXPECT_GT(lines, 2800u);
  EXPECT_GT(midiChecked, (lines - refused - macroErrors) / kCliEvery * 99 / 100);
  EXPECT_GT(wavChecked, (lines - refused) / kCliEvery * 99 / 100);
  std::cout << lines << " lines, " << refused << " refused, " << macroErrors << " macro errors; " << midiChecked
            << " MIDI files read by mido, " << wavChecked << " WAV files counted by sox\n";
}

}  // namespace
}  // namespace kestrix::clitest
