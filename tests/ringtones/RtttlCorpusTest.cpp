// Every line of the public RTTTL corpus (see SOURCE.txt beside it) read as
// a Nokring file and exported to MIDI and WAV, the files checked with
// independent readers: python3-mido opens every MIDI file and measures its
// playing time, sox counts the samples of the WAV files. The conversion
// code is the one `ringtone convert` runs. To keep the check a few seconds
// long, mido reads every fifth line's file, and every hundredth line also
// goes through kestrix-cli itself and gives the WAV files for sox.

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
// Every this many lines a WAV file is written for sox and the line also
// goes through kestrix-cli; every kMidoEvery lines mido reads the MIDI file
// (mido parses about 150 files a second here; all 2848 would take 20 s).
// Every MIDI file passes the framing check below.
constexpr std::size_t kSampleEvery = 100;
constexpr std::size_t kMidoEvery = 5;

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

TEST_F(RtttlCorpus, EveryLineConvertsToFilesTheIndependentReadersAccept) {
  const fs::path corpus = KESTRIX_RTTTL_CORPUS;
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no RTTTL corpus at " << corpus;
  if (const std::string missing = MissingReaders(); !missing.empty()) GTEST_SKIP() << missing;

  fs::create_directories(dir / "mid");
  fs::create_directories(dir / "wav");
  std::map<std::string, double> expectedSeconds;      // MIDI file -> nominal length
  std::map<std::string, std::uint64_t> expectedSamples;  // WAV file -> samples
  std::size_t lines = 0;
  std::size_t macroErrors = 0;
  std::size_t cliRuns = 0;
  const ToneWavetable table;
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
      if (Status loaded = LoadRingtoneBytes(ringtone, bytes, RingtoneFileKind::Nokring, true); !loaded) {
        EXPECT_FALSE(loaded.message().empty());
        continue;
      }
      CollectMacroError errors;
      const auto midi = StandaloneRingtoneFileBytes(ringtone, RingtoneFileKind::Midi, errors);
      ASSERT_TRUE(midi && midi.value());
      EXPECT_TRUE(WellFramed(*midi.value()));
      if (errors.last.empty()) {
        if (i % kMidoEvery == 0) {
          const std::string name = (dir / "mid" / (id + ".mid")).string();
          WriteBytes(name, *midi.value());
          expectedSeconds[name] = NominalSeconds(ringtone);
        }
      } else {
        ++macroErrors;  // reported, as the command line reports it
      }
      if (i % kSampleEvery != 0) continue;
      const std::vector<std::uint8_t> wav = SynthesizeWav(ringtone, table);
      std::uint64_t samples = 0;
      for (const ToneNote& note : ringtone.notes) samples += 44100u * note.duration / 128;
      if (wav.size() > 44) {
        const std::string name = (dir / "wav" / (id + ".wav")).string();
        WriteBytes(name, wav);
        expectedSamples[name] = samples;
      }
      // The same line through kestrix-cli: a file, or status 1 with a message.
      WriteBytes(dir / "line.txt", bytes);
      for (const char* out : {"cli.mid", "cli.wav"}) {
        ++cliRuns;
        const RunResult converted = Cli({"ringtone", "convert", "line.txt", out});
        ASSERT_TRUE(converted.status == 0 || converted.status == 1) << converted.err;
        if (converted.status == 1) {
          EXPECT_EQ(converted.err.rfind("kestrix-cli: ", 0), 0u);
          continue;
        }
        const bool isMidi = std::string(out) == "cli.mid";
        const std::string kept = (dir / (isMidi ? "mid" : "wav") / ("cli_" + id + (isMidi ? ".mid" : ".wav"))).string();
        fs::rename(dir / out, kept);
        if (isMidi) {
          expectedSeconds[kept] = NominalSeconds(ringtone);
        } else {
          expectedSamples[kept] = samples;
        }
      }
    }
  }
  EXPECT_GT(lines, 2800u);
  EXPECT_GT(expectedSeconds.size(), lines / kMidoEvery * 9 / 10);
  EXPECT_GT(cliRuns, 50u);

  // One python call for every MIDI file: mido parses it and gives its length.
  const std::string script =
      "import mido, sys\n"
      "for name in sys.stdin.read().split('\\n'):\n"
      "    if name:\n"
      "        print('%s\\t%.4f' % (name, mido.MidiFile(name).length))\n";
  std::string names;
  for (const auto& [name, seconds] : expectedSeconds) names += name + "\n";
  WriteBytes(dir / "names.txt", std::vector<std::uint8_t>(names.begin(), names.end()));
  WriteBytes(dir / "check.py", std::vector<std::uint8_t>(script.begin(), script.end()));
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
    const double expected = expectedSeconds.at(name);
    EXPECT_LE(seconds, expected * 1.01 + 0.05) << name;
    EXPECT_GE(seconds, expected * 0.8 - 0.05) << name;
  }
  EXPECT_EQ(measured, expectedSeconds.size());

  // One soxi call for every WAV file: the sample counts.
  std::vector<std::string> arguments{"-s"};
  for (const auto& [name, samples] : expectedSamples) arguments.push_back(name);
  const RunResult soxi = Run(FindOnPath("soxi"), arguments);
  ASSERT_EQ(soxi.status, 0) << soxi.err;
  std::istringstream counts(soxi.out);
  for (const auto& [name, samples] : expectedSamples) {
    std::uint64_t count = 0;
    ASSERT_TRUE(counts >> count) << name;
    EXPECT_EQ(count, samples) << name;
  }
  std::cout << lines << " lines, " << expectedSeconds.size() << " MIDI files, " << expectedSamples.size()
            << " WAV files, " << macroErrors << " macro errors, " << cliRuns << " kestrix-cli runs\n";
}

}  // namespace
}  // namespace kestrix::clitest
