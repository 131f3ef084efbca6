// MIDI files loaded into ringtones: durations from real time, long notes
// split, short gaps merged, octaves moved, loudness, the note limit, the
// round trip of every demo ringtone through the MIDI export; and the
// Nokring dialects with the warnings the readers give.

#include <gtest/gtest.h>

#include "features/Feature.h"
#include "core/PhoneModel.h"
#include "midi/SmfBuilder.h"
#include "ringtones/RingtoneFiles.h"
#include "ringtones/RingtoneTexts.h"
#include "ringtones/ToneCoding.h"
#include "ParsedRingtones.h"
#include "ToneNotes.h"

namespace kestrix {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::MergedPauses;
using testing::Render;
using testing::Smf;
using testing::Smf0;
using testing::SmfTrack;

// Keeps only the last reported error, so an empty `last` after an export means no error was
// reported.
class IgnoreErrors : public MacroErrorSink {
 public:
  void ReportMacroError(const std::string& message) override { last = message; }
  std::string last;
};

// A file where one tick is one duration unit (1/128 s): 96 ticks a quarter
// at 750000 microseconds a quarter.
Bytes UnitFile(SmfTrack track) {
  // 750000 microseconds over 96 ticks is 7812.5 microseconds a tick, which is 1,000,000 / 128: one
  // tick is one unit.
  SmfTrack timed;
  timed.Tempo(0, 750000);
  timed.bytes.insert(timed.bytes.end(), track.bytes.begin(), track.bytes.end());
  // The track is closed here, so callers pass tracks without End.
  return Smf0(timed.End());
}

// On failure, `error` holds the reason and `notes` stays empty. On success, `error` is empty.
struct Loaded {
  std::string notes;  // Render form
  RingtoneWarnings warnings;
  std::string error;
};

Loaded Load(const Bytes& file, bool ppm = true) {
  Ringtone ringtone;
  // A name is set before loading so that the check below can show the MIDI load leaves it alone.
  ringtone.name = "Keep";
  Loaded loaded;
  if (Status status = LoadRingtoneBytes(ringtone, file, RingtoneFileKind::Midi, ppm, loaded.warnings); !status) {
    loaded.error = status.message();
    return loaded;
  }
  EXPECT_EQ(ringtone.name, "Keep");  // a MIDI file brings notes only
  loaded.notes = Render(ringtone.notes);
  // What is stored decodes to the same notes.
  Ringtone decoded;
  decoded.data = ringtone.data;
  EXPECT_EQ(DecodeTone(decoded), 0);
  EXPECT_EQ(Render(decoded.notes), loaded.notes);
  return loaded;
}

// Joins warnings with " | ": {"a", "b"} gives "a | b", and no warnings give "".
std::string Joined(const RingtoneWarnings& warnings) {
  std::string out;
  for (const std::string& w : warnings) out += (out.empty() ? "" : " | ") + w;
  return out;
}

TEST(MidiImport, DurationsPitchAndLoudness) {
  struct Case {
    const char* rule;
    Bytes file;
    const char* notes;
    const char* warnings;
  };
  SmfTrack many;
  // 4097 notes, one over the 4096 limit in the expected error.
  for (int i = 0; i < 4097; ++i) many.Note(0, 1, 60, 2);
  // At the default tempo a quarter (96 ticks) is 64 units, so 48 ticks are 32. In unit files, 600
  // units split as 255 + 255 + 90 and a 300-unit gap as 255 + 45. At tempo 7500, 1000 ticks are 10
  // units and 80 ticks 0.8 units, so c5 becomes 10.8, rounded to 11. Notes of 1.5 units end at
  // 1.5, 3, 4.5 and 6, rounded 2, 3, 5 and 6, which gives 2, 1, 2, 1. With 60 as c5, 127 and 120
  // drop two octaves to g8 and c8, while 107 (b8) and 0 (c0) stay.
  const Case cases[] = {
      {"real seconds to units: a quarter at 120 is 0.5 s, 64 units",
       Smf0(SmfTrack().Note(0, 1, 60, 96).Note(0, 1, 61, 48).End()), "c5/64 c#5/32", ""},
      {"velocity 100 and up is loud", UnitFile(SmfTrack().Note(0, 1, 69, 10, 100).Note(0, 1, 69, 10, 99)),
       "A5/10 a5/10", ""},
      {"a note over 255 units becomes a note and tied repeats", UnitFile(SmfTrack().Note(0, 1, 60, 600)),
       "c5/255 c5/255 c5/90", "note 1 (c5, 4.7 s) is longer than a ringtone note can be; it became 3 notes in a row"},
      {"a long gap becomes pauses in a row", UnitFile(SmfTrack().Note(0, 1, 60, 10).Note(300, 1, 62, 10)),
       "c5/10 p/255 p/45 d5/10",
       "note 2 (pause, 2.3 s) is longer than a ringtone note can be; it became 2 pauses in a row"},
      {"a gap under one unit merges into the note before",
       Smf0(SmfTrack().Tempo(0, 7500).Note(0, 1, 60, 1000).Note(80, 1, 62, 1000).End()), "c5/11 d5/10", ""},
      {"a gap under one unit at the start merges into the first note",
       Smf0(SmfTrack().Tempo(0, 7500).Note(80, 1, 60, 1000).End()), "c5/11", ""},
      {"rounding on the time line: no drift over many short notes",
       Smf0(SmfTrack().Tempo(0, 7500).Note(0, 1, 60, 150).Note(0, 1, 62, 150).Note(0, 1, 64, 150).Note(0, 1, 65, 150)),
       "c5/2 d5/1 e5/2 f5/1", ""},
      {"notes above octave 8 move down by whole octaves, counted",
       UnitFile(SmfTrack().Note(0, 1, 127, 8).Note(0, 1, 120, 8).Note(0, 1, 107, 8).Note(0, 1, 0, 8)),
       "g8/8 c8/8 b8/8 c0/8", "2 notes were above the ringtone range (octaves 0 to 8) and moved down by whole octaves"},
      // One tick is one unit below. A sounding piece under 3 units joins the
      // piece before it (at the start, the one after it), as a gap under a unit does.
      {"a chord's lower tone, shown when the upper one ends 2 ticks early, joins the note before",
       UnitFile(SmfTrack().On(0, 1, 60).On(0, 1, 64).Off(100, 1, 64).Off(2, 1, 60).Note(0, 1, 67, 50)), "e5/102 g5/50",
       "1 very short note was joined to its neighbour"},
      {"between two notes of a melody, 1 unit of a lower tone",
       UnitFile(SmfTrack().On(0, 1, 55).On(0, 1, 72).Off(40, 1, 72).Off(1, 1, 55).On(0, 1, 55).On(0, 1, 74)
                    .Off(40, 1, 74).Off(1, 1, 55).Note(0, 1, 76, 40)),
       "c6/41 d6/41 e6/40", "2 very short notes were joined to their neighbours"},
      {"a strum: the first strings show 1 unit each, then join the top note",
       UnitFile(SmfTrack().On(0, 1, 60).On(1, 1, 64).On(1, 1, 67).Off(58, 1, 60).Off(0, 1, 64).Off(0, 1, 67)), "g5/60",
       "2 very short notes were joined to their neighbours"},
      {"a short note after a pause joins the pause",
       UnitFile(SmfTrack().Note(0, 1, 60, 20).Note(10, 1, 62, 2).Note(0, 1, 64, 20)), "c5/20 p/12 e5/20",
       "1 very short note was joined to its neighbour"},
      {"3 units are a note", UnitFile(SmfTrack().Note(0, 1, 60, 3).Note(0, 1, 62, 50)), "c5/3 d5/50", ""},
      {"a gap of 1 unit stays a pause", UnitFile(SmfTrack().Note(0, 1, 60, 20).Note(1, 1, 62, 20)), "c5/20 p/1 d5/20", ""},
      {"a long note is split so that no part is a click", UnitFile(SmfTrack().Note(0, 1, 60, 256)), "c5/253 c5/3",
       "note 1 (c5, 2.0 s) is longer than a ringtone note can be; it became 2 notes in a row"},
      {"nothing long enough to join to: kept as it is", UnitFile(SmfTrack().Note(0, 1, 60, 2)), "c5/2", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    const Loaded loaded = Load(c.file);
    EXPECT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.notes, c.notes);
    EXPECT_EQ(Joined(loaded.warnings), c.warnings);
  }

  const Loaded tooMany = Load(UnitFile(many));
  EXPECT_EQ(tooMany.error,
            "the MIDI melody has more than 4096 notes and pauses once reduced to one line; a ringtone holds at most 4096");
  // The only note starts and ends on the same tick, so nothing lasts a unit, even though the track
  // runs on for 10 ticks.
  const Loaded silent = Load(Smf0(SmfTrack().On(0, 1, 60).Off(0, 1, 60).End(10)));
  EXPECT_EQ(silent.error, "the MIDI melody has no note that lasts a unit (1/128 second)");
}

TEST(MidiImport, RefusalChangesNothingAndMcuGetsItsPrefix) {
  Ringtone ringtone;
  ringtone.name = "Old";
  // A small stored ringtone, decoded first so that its notes can be compared after the refused
  // load.
  ringtone.data = {0x0A, 0x01, 0x5A, 0x10, 0x07, 0x0B};
  ASSERT_EQ(DecodeTone(ringtone), 0);
  const Ringtone before = ringtone;
  RingtoneWarnings warnings;
  // A note on channel 10, loaded with the default options, is refused, and neither the data nor
  // the notes change.
  EXPECT_FALSE(LoadRingtoneBytes(ringtone, Smf0(SmfTrack().Note(0, 10, 36, 96).End()), RingtoneFileKind::Midi, true,
                                 warnings));
  EXPECT_EQ(ringtone.data, before.data);
  EXPECT_EQ(Render(ringtone.notes), Render(before.notes));
  // Asked for explicitly, the drums load.
  ASSERT_TRUE(LoadRingtoneBytes(ringtone, Smf0(SmfTrack().Note(0, 10, 36, 96).End()), RingtoneFileKind::Midi, false,
                                warnings, {.channel = 10}));
  EXPECT_EQ(Render(ringtone.notes), "c3/64");
  EXPECT_EQ(ringtone.data.front(), kMcuPrefix);
}

TEST(MidiImport, EveryDemoRingtoneComesBackThroughItsMidiExport) {
  std::size_t checked = 0;
  std::size_t loud = 0;
  for (const PhoneModelEntry& model : PhoneModels()) {
    auto made = MakeDemoImage({.model = std::string(model.model)});
    ASSERT_TRUE(made);
    FlashImage& image = made.value();
    RingtoneTable table;
    ASSERT_TRUE(Reparse(image, table));
    DecodeAllRingtones(table);
    for (std::size_t i = 0; i < table.ringtones.size(); ++i) {
      const Ringtone& original = table.ringtones[i];
      SCOPED_TRACE(std::string(model.model) + " ringtone " + std::to_string(i) + " " + original.name);
      IgnoreErrors errors;
      const Bytes midi = RingtoneMidi(original, errors);
      ASSERT_EQ(errors.last, "");
      Ringtone back = original;
      RingtoneWarnings warnings;
      // The ppm flag is true for the first `ppmRingtoneCount` ringtones of the table and false for
      // the rest.
      ASSERT_TRUE(LoadRingtoneBytes(back, midi, RingtoneFileKind::Midi,
                                    i < static_cast<std::size_t>(table.ppmRingtoneCount), warnings));
      EXPECT_TRUE(warnings.empty());
      // The notes the export loads back to are the originals after MergedPauses.
      const std::vector<ToneNote> expected = MergedPauses(original.notes);
      ASSERT_EQ(back.notes.size(), expected.size()) << Render(back.notes) << " vs " << Render(original.notes);
      for (std::size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(back.notes[n].IsPause(), expected[n].IsPause());
        // Pitch is compared as one number, 12 * octave + semitone, so only the sounding pitch
        // counts, and durations may differ by one unit.
        EXPECT_EQ(12 * back.notes[n].octave + back.notes[n].semitone, 12 * expected[n].octave + expected[n].semitone);
        EXPECT_LE(std::abs(back.notes[n].duration - expected[n].duration), 1);
        EXPECT_EQ(back.notes[n].loud, expected[n].loud) << "note " << n;
      }
      loud += static_cast<std::size_t>(std::count_if(expected.begin(), expected.end(),
                                                     [](const ToneNote& note) { return note.loud != 0; }));
      ++checked;
    }
  }
  // More than 20 ringtones must have been checked, so that an empty model list cannot pass
  // unnoticed.
  EXPECT_GT(checked, 20u);
  EXPECT_GT(loud, 0u);  // the demos hold loud notes, so the flag is tried
}

TEST(MidiExport, PlaysTheStoredDurationsAsTheWavDoes) {
  // 5.3 s asked for, 255 units stored: MIDI and WAV both last 255/128 s.
  Ringtone ringtone;
  RingtoneWarnings warnings;
  // A whole note at 45 beats lasts 4 * 60 / 45 = 5.33 s, which is 682 units, so both the note and
  // the pause are stored as 255.
  ASSERT_TRUE(ParseNokringText(ringtone, "t:d=1,o=5,b=45:c,p", true, warnings));
  EXPECT_EQ(Render(ringtone.notes), "c5/255 p/255");
  IgnoreErrors errors;
  const Bytes midi = RingtoneMidi(ringtone, errors);
  // The note: on at 0, off 255 ticks later (81 7F), the pause as a note off
  // 255 ticks after that, then the end of the track.
  const Bytes tail{0x00, 0x92, 60, 96, 0x81, 0x7F, 0x82, 60, 64, 0x81, 0x7F, 0x82, 0, 0, 0x00, 0xFF, 0x2F, 0x00};
  ASSERT_GE(midi.size(), tail.size());
  // Only the end of the file is compared, the note events and the end of the track, so the header
  // bytes before them do not matter.
  EXPECT_EQ(Bytes(midi.end() - static_cast<std::ptrdiff_t>(tail.size()), midi.end()), tail);
}

TEST(ParseNokringText, Dialects) {
  struct Case {
    const char* dialect;
    const char* text;
    const char* name;
    const char* notes;
  };
  // Lengths at b=120: a quarter is 64 units, an eighth 32, and a dotted eighth 48. Without a
  // defaults section, notes are read in octave 6 with a quarter at 63 beats: 128 * 60 / 63 is
  // about 121.9, stored as 121. In "notes right after the header" no second colon follows, and
  // "8c6" is read after the last default.
  const Case cases[] = {
      {"own form", "Own:d=4,o=5,b=120,l=15:8c6.,16a#,b,p", "Own", "c6/48 a#5/16 b5/64 p/64"},
      {"dot before the octave", "D:d=4,o=5,b=120:8c.6,4g.", "D", "c6/48 g5/96"},
      {"underscore as a sharp", "U:d=16,o=5,b=120:a_5,8c_6", "U", "a#5/16 c#6/32"},
      {"sharp before the letter", "S:d=8,o=5,b=120:#g4,8.#g4", "S", "g#4/32 g#4/48"},
      {"h as b", "H:d=4,o=5,b=120:h,16h.,h6", "H", "b5/64 b5/24 b6/64"},
      {"spaces around tokens and in the header", " Sp : d = 4 , o = 5 , b = 120 : c , 2  a , 8 p ", " Sp ",
       "c5/64 a5/128 p/32"},
      {"a trailing comma and empty pieces", "T:d=4,o=5,b=120:c,,d,", "T", "c5/64 d5/64"},
      {"header keys in any order and case", "K:B=120,O=4,D=8:c,D", "K", "c4/32 d4/32"},
      {"no defaults section", "N:c,d", "N", "c6/121 d6/121"},
      {"a name with colons", "Bullet me: :d=4,o=5,b=120:c", "Bullet me: ", "c5/64"},
      {"a name with a comma and a colon", "Artist, Song: Intro:d=4,o=5,b=120:e", "Artist, Song: Intro", "e5/64"},
      {"notes right after the header", "A - B : d=4,o=5,b=120,8c6,d", "A - B ", "c6/32 d5/64"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialect);
    Ringtone ringtone;
    RingtoneWarnings warnings;
    ASSERT_TRUE(ParseNokringText(ringtone, c.text, true, warnings));
    EXPECT_EQ(ringtone.name, c.name);
    EXPECT_EQ(Render(ringtone.notes), c.notes);
    EXPECT_EQ(Joined(warnings), "");
  }
}

TEST(ParseNokringText, OwnTextsReadBackTheSame) {
  // Every demo ringtone's Nokring text, and texts with every length, dot,
  // sharp and octave the writer can put out, read back to the same text.
  std::vector<std::string> texts;
  for (const PhoneModelEntry& model : PhoneModels()) {
    auto made = MakeDemoImage({.model = std::string(model.model)});
    ASSERT_TRUE(made);
    RingtoneTable madeTable;
    ASSERT_TRUE(Reparse(made.value(), madeTable));
    DecodeAllRingtones(madeTable);
    for (const Ringtone& ringtone : madeTable.ringtones) texts.push_back(NokringText(ringtone));
  }
  std::string all = "All:d=4,o=5,b=240,l=15:";
  for (int length : {1, 2, 4, 8, 16, 32}) {
    for (const char* note : {"c", "c#", "d#", "p", "b"}) {
      for (const char* octave : {"", "4", "7"}) {
        for (const char* dot : {"", "."}) {
          // Pauses take no octave, so those combinations are left out.
          if (std::string(note) == "p" && *octave != 0) continue;
          all += std::to_string(length) + note + octave + dot + ",";
        }
      }
    }
  }
  // Drops the trailing comma the loop leaves.
  all.pop_back();
  texts.push_back(all);
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    Ringtone ringtone;
    RingtoneWarnings warnings;
    ASSERT_TRUE(ParseNokringText(ringtone, text, true, warnings));
    EXPECT_TRUE(warnings.empty());
    Ringtone again;
    // For every text, the writer's own output must parse back to the same notes.
    ASSERT_TRUE(ParseNokringText(again, NokringText(ringtone), true));
    EXPECT_EQ(Render(again.notes), Render(ringtone.notes));
    // Each demo text must also come back character for character, while for the generated line
    // only the notes must match.
    if (text != all) {
      EXPECT_EQ(NokringText(ringtone), text);
    }
  }
}

TEST(ParseNokringText, WarnsOfReplacedTokensAndShortenedNotes) {
  Ringtone ringtone;
  RingtoneWarnings warnings;
  // The unreadable "zz" becomes a pause of the default length, and the warning names its position
  // and text.
  ASSERT_TRUE(ParseNokringText(ringtone, "Fanfare:d=4,o=5,b=120:c,e,g,zz", true, warnings));
  EXPECT_EQ(Render(ringtone.notes), "c5/64 e5/64 g5/64 p/64");
  EXPECT_EQ(Joined(warnings), "note 4 \"zz\" is not a note; it became a pause");

  warnings.clear();
  // An eighth at 45 is 0.667 s, which is 85 units. The whole c (5.3 s) and the dotted whole pause
  // (8.0 s) are both cut to 255 units.
  ASSERT_TRUE(ParseNokringText(ringtone, "t:d=1,o=5,b=45:c,8d,1p.", true, warnings));
  EXPECT_EQ(Render(ringtone.notes), "c5/255 d5/85 p/255");
  EXPECT_EQ(Joined(warnings),
            "note 1 (c5, 5.3 s) is longer than a ringtone note can be; it was shortened to 2.0 s | "
            "note 3 (pause, 8.0 s) is longer than a ringtone note can be; it was shortened to 2.0 s");

  // The same through a Nokring file, as Load and the command line read it.
  const std::string text = "x:d=4,o=5,b=63:c,?,1c";
  RingtoneWarnings loaded;
  // At b=63 the whole "1c" lasts 3.8 s, so the "?" and that note give the two warnings.
  ASSERT_TRUE(LoadRingtoneBytes(ringtone, Bytes(text.begin(), text.end()), RingtoneFileKind::Nokring, true, loaded));
  EXPECT_EQ(loaded.size(), 2u);
}

TEST(ParseNokringText, ReadsOrSaysEverythingItChanged) {
  struct Case {
    const char* rule;
    const char* text;
    const char* name;
    const char* notes;
    const char* warnings;
  };
  // At b=112 a quarter is 128 * 60 / 112 = 68.6 units, stored as 68, with 17 for a sixteenth and
  // 34 for an eighth. A length of 255 becomes 64, which at b=120 is 4 units.
  const Case cases[] = {
      {"a note glued to the last default is read", "G:d=4,o=5,b=112b6,16b6,8g6", "G", "b6/68 b6/17 g6/34", ""},
      {"glued to the last default before the colon", "G:d=8,o=5,b=120c:d", "G", "c5/32 d5/32", ""},
      {"what follows an earlier default's number is said", "G:d=4x,o=5,b=120:c", "G", "c5/64",
       "the default \"d=4x\" has \"x\" after its number, which was not read"},
      {"a last default with a unit is said, not read as a note", "G:d=4,o=5,b=120bpm:c", "G", "c5/64",
       "the default \"b=120bpm\" has \"bpm\" after its number, which was not read"},
      {"tempo 0", "Z:d=4,o=5,b=0:c", "Z", "c5/121", "the tempo b=0 cannot be played; it became 63"},
      {"length 0", "Z:d=0,o=5,b=63:c", "Z", "c5/121", "the default length d=0 is no length; it became 4"},
      {"octave 99", "O:d=4,o=5,b=120:c99,d,e9", "O", "c8/64 d5/64 e8/64",
       "2 notes were above the ringtone range (octaves 0 to 8) and became octave 8"},
      {"lengths 3 and 255", "L:d=3,o=5,b=120:c,d,255e", "L", "c5/64 d5/64 e5/4",
       "the length 3 is no note length (1, 2, 4, 8, 16, 32 or 64); 2 notes got the length 4 | "
       "the length 255 is no note length (1, 2, 4, 8, 16, 32 or 64); 1 note got the length 64"},
      {"control characters in the name", "A\x1b[31m\tB:d=4,o=5,b=120:c", "A_[31m_B", "c5/64",
       "the name \"A\x1b[31m\tB\" holds control characters; they became \"_\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Ringtone ringtone;
    RingtoneWarnings warnings;
    ASSERT_TRUE(ParseNokringText(ringtone, c.text, true, warnings));
    EXPECT_EQ(ringtone.name, c.name);
    EXPECT_EQ(Render(ringtone.notes), c.notes);
    EXPECT_EQ(Joined(warnings), c.warnings);
  }
}

TEST(NokringText, NamesAreWrittenSoThatTheyReadBackTheSame) {
  struct Case {
    const char* name;
    const char* written;
    const char* warning;
  };
  const Case cases[] = {
      {"Song: Intro", "Song: Intro", ""},
      {"Bullet me: ", "Bullet me: ", ""},
      {"Song: d=4,x", "Song_ d=4,x",
       "the name \"Song: d=4,x\" holds \":\", which a Nokring text cannot hold there; it was written as \"Song_ d=4,x\""},
      {"a:b=1:c", "a_b=1:c", "the name \"a:b=1:c\" holds \":\", which a Nokring text cannot hold there; it was written as "
                             "\"a_b=1:c\""},
      {"Two\r\nLines", "Two__Lines",
       "the name \"Two\r\nLines\" holds control characters, which a Nokring text cannot hold there; it was written as "
       "\"Two__Lines\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ringtone ringtone;
    ringtone.name = c.name;
    ringtone.notes = testing::Notes("c5/64 p/32 e5/64");
    QuantizeNotes(ringtone);
    // The written text holds no carriage return or line feed, whatever the name held.
    const std::string text = NokringText(ringtone);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    Ringtone back;
    ASSERT_TRUE(ParseNokringText(back, text, true));
    EXPECT_EQ(back.name, c.written);
    EXPECT_EQ(Render(back.notes), Render(ringtone.notes));
    // Names that are written unchanged get no warning, so an empty optional becomes "".
    EXPECT_EQ(NokringNameWarning(c.name).value_or(""), c.warning);
  }
}

TEST(LoadRingtoneBytes, RefusesNokringFilesWithoutNotesOrText) {
  Bytes binary;
  // 300 bytes stepping by 37 and wrapping at 256, which gives the count of control or 8-bit bytes
  // the expected error gives.
  for (int i = 0; i < 300; ++i) binary.push_back(static_cast<std::uint8_t>(i * 37));
  Bytes mostlyText;  // a Nokring line in Windows-1250 with a few 8-bit letters
  for (const char c : std::string("P\xf8\xed\xb9" "ern\xfd k\xf9\xf2:d=4,o=5,b=120:c,d,e,f,g")) {
    mostlyText.push_back(static_cast<std::uint8_t>(c));
  }
  struct Case {
    const char* what;
    Bytes bytes;
    const char* error;
  };
  const Case cases[] = {
      {"a header without notes", Bytes{'a', ':', 'd', '=', '4', ',', 'o', '=', '5', ',', 'b', '=', '9', ':'},
       "the text has no notes"},
      {"an empty file", {}, "the text has no notes"},
      {"a binary file", binary, "the file is no ringtone text: 182 of its 300 bytes are control characters or 8-bit bytes"},
      {"a text with 8-bit letters", mostlyText, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ringtone ringtone;
    ringtone.name = "Keep";
    ringtone.data = {0x0A, 0x01, 0x5A, 0x10, 0x07, 0x0B};
    const Ringtone before = ringtone;
    RingtoneWarnings warnings;
    const Status loaded = LoadRingtoneBytes(ringtone, c.bytes, RingtoneFileKind::Nokring, true, warnings);
    // An empty expected error means the load must succeed, as it does for the text with 8-bit
    // letters.
    EXPECT_EQ(loaded.ok() ? std::string() : loaded.message(), c.error);
    // A refused load leaves the name, the data and the warnings as they were.
    if (!loaded) {
      EXPECT_EQ(ringtone.name, before.name);
      EXPECT_EQ(ringtone.data, before.data);
      EXPECT_TRUE(warnings.empty());
    }
  }
}

TEST(LoadRingtoneBytes, MidiFilesAreKnownByTheirHeaderWhateverTheirName) {
  const Bytes midi = UnitFile(SmfTrack().Note(0, 1, 60, 40));
  EXPECT_TRUE(IsMidiFile(midi));
  // Bytes that carry a MIDI header are loaded as MIDI whatever kind was asked for.
  EXPECT_EQ(LoadKindOfBytes(RingtoneFileKind::Chunk, midi), RingtoneFileKind::Midi);
  EXPECT_EQ(LoadKindOfBytes(RingtoneFileKind::Nokring, midi), RingtoneFileKind::Midi);
  // A Nokring text that starts with the four letters is still text.
  const std::string named = "MThd:d=4,o=5,b=120:c";
  // A text that merely starts with the four header letters stays Nokring, so more than those
  // letters decides the kind.
  EXPECT_EQ(LoadKindOfBytes(RingtoneFileKind::Nokring, Bytes(named.begin(), named.end())), RingtoneFileKind::Nokring);
}

}  // namespace
}  // namespace kestrix
