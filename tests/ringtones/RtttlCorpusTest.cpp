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

#include <algorithm>
#include <cmath>
#include <iostream>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "../cli/CliHarness.h"
#include "midi/MidiReader.h"
#include "ringtones/RingtoneFiles.h"
#include "ringtones/ToneSynth.h"
#include "ToneNotes.h"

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

// The playing time of the stored notes, as the WAV and the MIDI file play them.
double StoredSeconds(const Ringtone& ringtone) {
  double units = 0;
  for (const ToneNote& note : ringtone.notes) units += note.duration;
  return units / 128;
}

// The melody a line asks for, read apart from the product's reader with
// regular expressions: the MIDI keys (12 x octave + semitone) of its notes
// in order, pauses and tokens that are no note left out. The defaults
// section is the first ":" followed by "key=number" pairs; the notes follow
// it (after ":" or ","); a value may carry a unit ("b=56bpm"); tokens
// lose their spaces; a note is [length][.][#|_]letter[#|_][.][octave][.]
// with h for b.
std::vector<int> ReferenceMelody(std::string line) {
  for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A note glued to the last default ("b=112b6,16b6": a comma lost) is the
  // first note: the comma is put back.
  static const std::regex glued(R"(([a-z]\s*=\s*\d+)(\d*\.?[#_]?[a-hp][#_]?\.?\d*\.?)(\s*[,:]\s*[^=,:]*([,:]|$)))");
  line = std::regex_replace(line, glued, "$1,$2$3", std::regex_constants::format_first_only);
  static const std::regex defaults(R"(:\s*([a-z]\s*=\s*\d*[a-z]*\s*(,\s*[a-z]\s*=\s*\d*[a-z]*\s*)*)(:|,|$))");
  static const std::regex octaveKey(R"((^|,)\s*o\s*=\s*(\d+))");
  static const std::regex note(R"(^\d*\.?([#_]?)([a-h]|p)([#_]?)\.?(\d*)\.?$)");
  int octave = 6;
  std::string notes;
  std::smatch match;
  if (std::regex_search(line, match, defaults)) {
    const std::string section = match[1].str();
    std::smatch key;
    if (std::regex_search(section, key, octaveKey)) octave = std::stoi(key[2].str());
    notes = match.suffix().str();
  } else {
    const auto colon = line.find(':');
    notes = colon == std::string::npos ? line : line.substr(colon + 1);
  }
  std::vector<int> keys;
  std::string token;
  std::istringstream in(notes);
  while (std::getline(in, token, ',')) {
    std::string bare;
    for (char c : token) {
      if (!std::isspace(static_cast<unsigned char>(c))) bare += c;
    }
    std::smatch parts;
    if (!std::regex_match(bare, parts, note) || parts[2] == "p") continue;
    static const std::map<char, int> kSemitones{{'c', 0}, {'d', 2}, {'e', 4}, {'f', 5}, {'g', 7},
                                               {'a', 9}, {'b', 11}, {'h', 11}};
    const int semitone = kSemitones.at(parts[2].str()[0]) + (parts[1].length() + parts[3].length() > 0 ? 1 : 0);
    const int noteOctave = parts[4].length() > 0 ? std::stoi(parts[4].str().substr(0, 6)) : octave;
    keys.push_back(12 * noteOctave + semitone);
  }
  return keys;
}

// The dialect classes of every corpus line, from features.tsv: "strict"
// for a canonical line, else each feature named.
std::map<std::string, std::vector<std::string>> LineClasses(const fs::path& corpus) {
  std::map<std::string, std::vector<std::string>> classes;
  std::ifstream in(corpus / "features.tsv");
  std::string row;
  std::getline(in, row);  // the column names
  while (std::getline(in, row)) {
    std::istringstream fields(row);
    std::string file, line, strict, features;
    std::getline(fields, file, '\t');
    std::getline(fields, line, '\t');
    std::getline(fields, strict, '\t');
    std::getline(fields, features, '\t');
    std::vector<std::string>& list = classes[fs::path(file).stem().string() + "_" + line];
    if (strict == "yes") list.push_back("strict");
    std::istringstream names(features);
    for (std::string name; std::getline(names, name, ',');) {
      if (!name.empty()) list.push_back(name);
    }
  }
  return classes;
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
  std::map<std::string, double> midiSeconds;      // MIDI file -> stored length
  std::map<std::string, std::vector<int>> midiKeys;  // MIDI file -> the line's melody
  std::map<std::string, std::string> lineIds;     // MIDI file -> corpus line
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
      "        f = mido.MidiFile(name)\n"
      "        keys = [str(m.note) for t in f.tracks for m in t if m.type == 'note_on' and m.velocity > 0]\n"
      "        print('%s\\t%.4f\\t%s' % (name, f.length, ' '.join(keys)))\n";
  WriteBytes(dir / "check.py", std::vector<std::uint8_t>(script.begin(), script.end()));
  const fs::path batchDir = dir / "batch";

  std::map<std::string, std::vector<std::string>> classes = LineClasses(corpus);
  std::map<std::string, std::pair<std::size_t, std::size_t>> melodies;  // class -> right, checked
  std::vector<std::string> wrongLines;
  std::size_t roundTrips = 0;
  std::size_t roundTripsRight = 0;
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
      std::istringstream fields(line);
      std::string name, secondsText, keysText;
      std::getline(fields, name, '\t');
      std::getline(fields, secondsText, '\t');
      std::getline(fields, keysText, '\t');
      const double seconds = std::stod(secondsText);
      ++measured;
      // The file plays the stored durations, clamped ones included, as
      // long as the WAV file: one tick is one 1/128 second unit.
      EXPECT_NEAR(seconds, batch.midiSeconds.at(name), 0.001) << name;
      std::vector<int> keys;
      std::istringstream keyList(keysText);
      for (int key; keyList >> key;) keys.push_back(key);
      const std::string& id = batch.lineIds.at(name);
      const bool right = keys == batch.midiKeys.at(name);
      for (const std::string& dialect : classes[id]) {
        ++melodies[dialect].second;
        if (right) ++melodies[dialect].first;
      }
      if (!right) wrongLines.push_back(id);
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
        // Every seventh line back through its own MIDI file: the same
        // pitches, durations within a unit (pauses in a row become one).
        if (errors.last.empty() && i % 7 == 0) {
          Ringtone back;
          RingtoneWarnings warnings;
          const bool read = LoadRingtoneBytes(back, *midi.value(), RingtoneFileKind::Midi, true, warnings).ok();
          const std::vector<ToneNote> expected = kestrix::testing::MergedPauses(ringtone.notes);
          bool same = read && back.notes.size() == expected.size();
          for (std::size_t n = 0; same && n < expected.size(); ++n) {
            same = back.notes[n].IsPause() == expected[n].IsPause() &&
                   (expected[n].IsPause() || 12 * back.notes[n].octave + back.notes[n].semitone ==
                                                 12 * expected[n].octave + expected[n].semitone) &&
                   std::abs(back.notes[n].duration - expected[n].duration) <= 1;
          }
          // A line without a sounding note has nothing to import.
          const bool anyNote = std::any_of(expected.begin(), expected.end(), [](const ToneNote& n) { return !n.IsPause(); });
          if (anyNote) {
            ++roundTrips;
            if (same) ++roundTripsRight;
          }
        }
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
          batch.midiSeconds[out.string()] = StoredSeconds(ringtone);
          batch.midiKeys[out.string()] = ReferenceMelody(corpusLines[i]);
          batch.lineIds[out.string()] = id;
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

  // The melody of every line against its notes, per dialect class. The
  // accepted dialects must be read right; the garbage classes are shown.
  const std::set<std::string> dialects{"strict", "dot_before_octave", "underscore_sharp", "h_note",
                                       "spaces_in_header_or_notes", "trailing_comma", "name_edge_spaces",
                                       "name_gt10", "extra_colon", "no_defaults_section", "empty_name"};
  for (const auto& [dialect, counts] : melodies) {
    std::cout << "melody right: " << dialect << " " << counts.first << " of " << counts.second << "\n";
    if (dialects.count(dialect) != 0) {
      EXPECT_GE(counts.first * 100, counts.second * 99) << dialect;
    }
  }
  for (std::size_t w = 0; w < wrongLines.size() && w < 20; ++w) std::cout << "melody differs: " << wrongLines[w] << "\n";
  std::cout << "MIDI round trip: " << roundTripsRight << " of " << roundTrips << " lines\n";
  EXPECT_EQ(roundTripsRight, roundTrips);
}

// Another writer's MIDI files: gammu (Debian's gammu package) turns
// RTTTL lines into MIDI files. Imported, they must give the pitches of
// Kestrix's own reading of the same line. That writer drops the last note
// of most lines, so one note fewer at the end also agrees; its tempo
// drifts by a few per cent, so durations agree within 10% (counted on the
// strict lines only: it reads the dialects differently). mido reads the
// same files to check the reader against an independent one.
TEST_F(RtttlCorpus, GammuMidiFilesImportToKestrixPitches) {
  const fs::path corpus = KESTRIX_RTTTL_CORPUS;
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no RTTTL corpus at " << corpus;
  if (const std::string missing = MissingReaders(); !missing.empty()) GTEST_SKIP() << missing;
  const std::string gammu = FindOnPath("gammu");
  if (gammu.empty()) GTEST_SKIP() << "gammu is not installed (apt-get install gammu)";
  const auto classes = LineClasses(corpus);
  const auto keysOf = [](const std::vector<ToneNote>& notes) {
    std::vector<int> keys;
    for (const ToneNote& note : notes) {
      if (!note.IsPause()) keys.push_back(12 * note.octave + note.semitone);
    }
    return keys;
  };

  std::size_t sampled = 0, written = 0, compared = 0, agree = 0, strictLines = 0, strictDurations = 0;
  std::map<std::string, std::vector<int>> imported;  // gammu's file -> the reader's line of it
  std::vector<std::string> disagree;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    if (entry.path().extension() != ".txt" || entry.path().filename() == "SOURCE.txt") continue;
    const std::vector<std::string> corpusLines = CorpusLines(entry.path());
    for (std::size_t i = 0; i < corpusLines.size(); i += 13) {
      const std::string id = entry.path().stem().string() + "_" + std::to_string(i + 1);
      ++sampled;
      const std::vector<std::uint8_t> text(corpusLines[i].begin(), corpusLines[i].end());
      Ringtone own;
      if (!LoadRingtoneBytes(own, text, RingtoneFileKind::Nokring, true)) continue;
      WriteBytes(dir / "line.txt", text);
      const fs::path midiPath = dir / ("gammu_" + id + ".mid");
      const RunResult made = Run(gammu, {"copyringtone", (dir / "line.txt").string(), midiPath.string()});
      if (made.status != 0 || !fs::exists(midiPath)) continue;  // a line gammu cannot read
      ++written;
      Ringtone back;
      RingtoneWarnings warnings;
      const bool read = LoadRingtoneBytes(back, ReadBytes(midiPath), RingtoneFileKind::Midi, true, warnings).ok();
      const std::vector<int> ownKeys = keysOf(own.notes);
      // A note over 255 units comes in as a note and tied repeats; the
      // text's reading clamps it to one note instead.
      std::vector<int> backKeys;
      for (std::size_t n = 0; read && n < back.notes.size(); ++n) {
        const ToneNote& note = back.notes[n];
        const bool repeat = n > 0 && back.notes[n - 1].duration == 255 && !back.notes[n - 1].IsPause() &&
                            back.notes[n - 1].octave == note.octave && back.notes[n - 1].semitone == note.semitone;
        if (!note.IsPause() && !repeat) backKeys.push_back(12 * note.octave + note.semitone);
      }
      if (const auto content = ReadMidi(ReadBytes(midiPath)); content.ok()) {
        if (const auto voice = ChooseMidiVoice(content.value(), {}); voice.ok()) {
          std::vector<int>& keys = imported[midiPath.string()];
          for (const MidiLinePiece& piece : MonophonicLine(content.value().voices[voice.value()])) {
            if (piece.key >= 0) keys.push_back(piece.key);
          }
        }
      }
      std::vector<int> shorter = ownKeys;
      if (!shorter.empty()) shorter.pop_back();
      const bool same = read && (backKeys == ownKeys || backKeys == shorter);
      const auto found = classes.find(id);
      const auto has = [&](const char* feature) {
        return found != classes.end() && std::find(found->second.begin(), found->second.end(), feature) != found->second.end();
      };
      // gammu reads "_" as nothing and "h" as no note: those lines say
      // nothing about the import.
      if (!has("underscore_sharp") && !has("h_note")) {
        ++compared;
        if (same) {
          ++agree;
        } else {
          disagree.push_back(id);
        }
      }
      if (!same || !has("strict")) continue;
      // Sounding notes in order, gaps aside: each within 10% (and a unit).
      std::vector<int> ownUnits, backUnits;
      for (const ToneNote& n : own.notes) {
        if (!n.IsPause()) ownUnits.push_back(n.duration);
      }
      for (const ToneNote& n : back.notes) {
        if (!n.IsPause()) backUnits.push_back(n.duration);
      }
      ++strictLines;
      bool close = true;
      for (std::size_t n = 0; n < backUnits.size() && n < ownUnits.size(); ++n) {
        close = close && std::abs(backUnits[n] - ownUnits[n]) <= ownUnits[n] / 10 + 1;
      }
      if (close) ++strictDurations;
    }
  }

  // mido's note-ons of the same files: the reader against an independent one.
  std::string names;
  for (const auto& [name, keys] : imported) names += name + "\n";
  WriteBytes(dir / "names.txt", std::vector<std::uint8_t>(names.begin(), names.end()));
  const std::string script =
      "import mido, sys\n"
      "for name in sys.stdin.read().split('\\n'):\n"
      "    if name:\n"
      "        f = mido.MidiFile(name)\n"
      "        keys = [str(m.note) for t in f.tracks for m in t if m.type == 'note_on' and m.velocity > 0]\n"
      "        print('%s\\t%s' % (name, ' '.join(keys)))\n";
  WriteBytes(dir / "keys.py", std::vector<std::uint8_t>(script.begin(), script.end()));
  const RunResult mido = Run("/bin/sh", {"-c", std::string(kPython) + " keys.py < names.txt"});
  ASSERT_EQ(mido.status, 0) << mido.err.substr(0, 2000);
  std::istringstream rows(mido.out);
  std::size_t midoAgree = 0;
  for (std::string row; std::getline(rows, row);) {
    const auto tab = row.find('\t');
    std::vector<int> keys;
    std::istringstream list(row.substr(tab + 1));
    for (int key; list >> key;) keys.push_back(key);
    const std::vector<int>& ours = imported.at(row.substr(0, tab));
    if (keys == ours) {
      ++midoAgree;
    } else {
      std::cout << "mido differs: " << row.substr(0, 120) << "\n  reader:";
      for (int key : ours) std::cout << ' ' << key;
      std::cout << "\n";
    }
  }

  std::cout << "gammu: " << sampled << " lines sampled, " << written << " MIDI files written, " << agree << " of the "
            << compared << " without \"_\" or \"h\" give Kestrix's pitches; durations within 10% on " << strictDurations << " of " << strictLines
            << " strict lines; mido agrees with the reader on " << midoAgree << " of " << imported.size() << "\n";
  for (std::size_t d = 0; d < disagree.size() && d < 10; ++d) std::cout << "gammu differs: " << disagree[d] << "\n";
  EXPECT_GT(written, 100u);
  EXPECT_GE(agree * 100, compared * 95);
  EXPECT_EQ(midoAgree, imported.size());
  EXPECT_GE(strictDurations * 100, strictLines * 90);
}

}  // namespace
}  // namespace kestrix::clitest
