// QuantizeNotes and the Nokring, Tones and hex texts with their parsers.

#include <gtest/gtest.h>

#include "ringtones/RingtoneTexts.h"
#include "ringtones/ToneCoding.h"
#include "ToneNotes.h"

namespace kestrix {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::Notes;
using testing::Render;

// Joins each note's length, with a "." after it when the note is dotted, into one space-separated
// string such as "32 16 16.". This lets a whole quantized sequence be compared in one assertion. A
// ringtone without notes gives "".
std::string Lengths(const Ringtone& ringtone) {
  std::string out;
  for (const ToneNote& note : ringtone.notes) {
    if (!out.empty()) out += ' ';
    out += std::to_string(note.length) + (note.dotted != 0 ? "." : "");
  }
  return out;
}

// Each case builds notes from "pitch/duration" text, lets QuantizeNotes choose a tempo and a
// length per note, and compares both. In the first case the shortest duration, 16, becomes a
// thirty-second, so 32 becomes a sixteenth and 48, three times 16, a dotted sixteenth.
TEST(QuantizeNotes, TempoAndLengths) {
  struct Case {
    const char* what;
    const char* notes;
    int tempo;
    const char* lengths;
  };
  const Case cases[] = {
      {"shortest is a thirty-second", "c1/16 c1/32 c1/48", 60, "32 16 16."},
      {"longest limits the tempo", "c1/121 c1/243", 7, "32 32"},
      // tempo 960/1 = 960: f = 2*((960*d/16)/60) = 2d; 22 is nearer 24, 20 lies midway.
      {"f 22 is a dotted quarter, f 20 a quarter", "c1/1 c1/11 c1/10 c1/47", 960, "32 4. 4 1."},
      {"zero durations", "c1/0 c1/0", 960, "32 32"},
  };
  for (const Case& c : cases) {
    // Adds the case's description to any failure reported inside the loop body.
    SCOPED_TRACE(c.what);
    Ringtone ringtone;
    ringtone.notes = Notes(c.notes);
    QuantizeNotes(ringtone);
    EXPECT_EQ(ringtone.tempo, c.tempo);
    EXPECT_EQ(Lengths(ringtone), c.lengths);
  }
  // A ringtone with no notes still gets a tempo: the 5 set beforehand is replaced by 63, so
  // QuantizeNotes does not keep a caller's tempo when there is nothing to measure.
  Ringtone empty;
  empty.tempo = 5;
  QuantizeNotes(empty);
  EXPECT_EQ(empty.tempo, 63);
}

// The header here takes d=4 and o=5. So the first note, a quarter in octave 5, is written bare as
// "c", the dotted eighth d#5 as "8d#." and the pause as "p".
TEST(NokringText, WritesDefaultsAndNotes) {
  Ringtone ringtone;
  ringtone.name = "Test";
  ringtone.tempo = 100;
  ringtone.notes = Notes("c5/0 d#5/0 p/0");
  // Lengths are set by hand because QuantizeNotes is not called on these zero durations.
  ringtone.notes[0].length = 4;
  ringtone.notes[1].length = 8;
  ringtone.notes[1].dotted = 1;
  ringtone.notes[2].length = 4;
  EXPECT_EQ(NokringText(ringtone), "Test:d=4,o=5,b=100,l=15:c,8d#.,p");

  // A default ringtone with no notes still writes a full header, d=0, o=0, b=63 and l=15, followed
  // by an empty note list.
  Ringtone empty;
  empty.name = "E";
  EXPECT_EQ(NokringText(empty), "E:d=0,o=0,b=63,l=15:");
}

TEST(NokringText, DisplayFormBreaksAfterACommaEvery64Characters) {
  // The header "Long:d=4,o=5,b=100,l=15:" is 24 characters and the 40 c's bring the text to 64, so
  // the first comma at or after position 64 sits exactly at 64.
  const std::string line = "Long:d=4,o=5,b=100,l=15:" + std::string(40, 'c') + ",d,e,f,g,a,b," + std::string(60, 'x') + ",c";
  const std::string shown = NokringDisplayText(line);
  // The break goes right after that comma: find(',', 64) is 64, so "\r\n" must start at 65.
  EXPECT_EQ(shown.find("\r\n"), line.find(',', 64) + 1);
  std::string joined = shown;
  // Deleting every "\r\n" must give the input back, so the display form only inserts breaks and
  // never changes or drops a character.
  for (std::size_t at; (at = joined.find("\r\n")) != std::string::npos;) joined.erase(at, 2);
  EXPECT_EQ(joined, line);
  // A line shorter than 64 characters comes back with no break and no trailing "\r\n".
  EXPECT_EQ(NokringDisplayText("Short:d=4,o=5,b=63,l=15:c"), "Short:d=4,o=5,b=63,l=15:c");
  // No comma behind position 64: the break goes to the end.
  const std::string noComma = "N:" + std::string(70, 'c');
  EXPECT_EQ(NokringDisplayText(noComma), noComma + "\r\n");
  // A long name with commas keeps its line: the first break follows the name.
  Ringtone named;
  // Seventy letters come before the first comma, more than the 64 at which a break would otherwise
  // fall.
  named.name = std::string(70, 'n') + ", part two";
  named.notes = testing::Notes("c5/64 d5/64");
  QuantizeNotes(named);
  const std::string withName = NokringDisplayText(NokringText(named));
  EXPECT_GT(withName.find("\r\n"), named.name.size());
  Ringtone applied;
  RingtoneWarnings warnings;
  // The parser must take the display form with its "\r\n" and return the name whole, without
  // warnings. The true argument selects the PPM reading, under which the name is taken.
  ASSERT_TRUE(ParseNokringText(applied, withName, true, warnings));
  EXPECT_EQ(applied.name, named.name);
  EXPECT_TRUE(warnings.empty());
}

// Each case parses one text and checks the name, the tempo, the rendered notes with their
// durations and the quantized lengths. Unknown keys, unreadable numbers and letters outside the
// note alphabet are read without failing.
TEST(ParseNokringText, Examples) {
  struct Case {
    const char* what;
    const char* text;
    bool ppm;
    const char* name;
    int tempo;
    const char* notes;
    const char* lengths;
  };
  const Case cases[] = {
      {"header, octave and pause", "Melody:d=8,o=5,b=125:c6,p,4e", true, "Melody", 125, "c6/30 p/30 e5/61", "8 8 4"},
      {"MCU names never change", "Melody:d=8,o=5,b=125:c6", false, "Old", 125, "c6/30", "8"},
      {"defaults 6, 4, 63 and upper case", "X:C,D#.", true, "X", 63, "c6/121 d#6/182", "4 4."},
      {"no colon: all text is the name and the notes", "c,d", true, "c,d", 63, "c6/121 d6/121", "4 4"},
      {"tempo 0 and length 0 read as the defaults", "Z:d=0,o=5,b=0:c,0d", true, "Z", 63, "c5/121 d5/121", "4 4"},
      {"durations over 255 are clamped", "Slow:d=1,o=5,b=30:c,1d.", true, "Slow", 30, "c5/255 d5/255", "1 1."},
      {"letters outside the alphabet give a pause", "H:d=4,o=5,b=63:k,8x,c", true, "H", 63, "p/121 p/60 c5/121",
       "4 8 4"},
      {"unknown keys and unreadable numbers", "U:l=15,s=x,b=x:c", true, "U", 63, "c6/121", "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ringtone ringtone;
    // Set beforehand so the case with ppm false can show that the name is kept.
    ringtone.name = "Old";
    // Every case here must parse; refusals are covered by the next test.
    ASSERT_TRUE(ParseNokringText(ringtone, c.text, c.ppm));
    EXPECT_EQ(ringtone.name, c.name);
    EXPECT_EQ(ringtone.tempo, c.tempo);
    EXPECT_EQ(Render(ringtone.notes), c.notes);
    EXPECT_EQ(Lengths(ringtone), c.lengths);
  }
}

TEST(ParseNokringText, RefusesLongNamesAndTooManyNotesChangingNothing) {
  Ringtone ringtone;
  ringtone.name = "Keep";
  ringtone.notes = Notes("c1/16");
  // A name of 127 characters refuses the whole PPM text.
  EXPECT_FALSE(ParseNokringText(ringtone, std::string(127, 'n') + ":c", true));
  EXPECT_TRUE(ParseNokringText(ringtone, std::string(127, 'n') + ":c", false));  // an MCU name is not taken
  // The accepted call above replaced the notes, so they are reset to show that the next refusal
  // keeps them.
  ringtone.notes = Notes("c1/16");
  std::string many = "Many:";
  // 4097 "c," entries give one note more than the parser takes. The trailing comma adds no note,
  // as the passing case below shows.
  for (int i = 0; i < 4097; ++i) many += "c,";
  EXPECT_FALSE(ParseNokringText(ringtone, many, true));
  EXPECT_EQ(ringtone.name, "Keep");
  EXPECT_EQ(Render(ringtone.notes), "c1/16");
  many.resize(many.size() - 2);  // 4096 notes
  // Exactly 4096 notes, the limit itself, are taken.
  EXPECT_TRUE(ParseNokringText(ringtone, many, true));
  EXPECT_EQ(ringtone.notes.size(), 4096u);
}

// Durations print as two hex digits before the octave and the letter: 32 gives "20" and 16 gives
// "10". A pause shows only "p", and entries are separated by tabs.
TEST(TonesText, TextAndDisplayForm) {
  Ringtone ringtone;
  ringtone.notes = Notes("c4/32 D#5/16 p/1");
  EXPECT_EQ(TonesText(ringtone), "20 4c\t10 5D#\t01 p");
  EXPECT_EQ(TonesDisplayText(ringtone), "20 4c\t10 5D#\t01 p\r\n");
  ringtone.notes = Notes("c1/1 c1/1 c1/1 c1/1 c1/1 c1/1 c1/1 c1/1");
  // With eight entries the display form breaks after the seventh, keeping that entry's tab before
  // the "\r\n".
  EXPECT_EQ(TonesDisplayText(ringtone), "01 1c\t01 1c\t01 1c\t01 1c\t01 1c\t01 1c\t01 1c\t\r\n01 1c\r\n");
  ringtone.notes.clear();
  // No notes give an empty display text, not a lone "\r\n".
  EXPECT_EQ(TonesDisplayText(ringtone), "");
}

// Space, tab, comma, semicolon and underscore all separate entries, and "P" reads as a pause. A
// lone trailing duration such as "30" is dropped. A bad entry anywhere else, a three-digit or
// over-long number, an unknown letter or a missing letter fails the whole text with BadInput. An
// empty text succeeds with no notes.
TEST(ParseTonesText, ExamplesAndFailures) {
  struct Case {
    const char* text;
    const char* notes;  // nullptr: a failure
  };
  const Case cases[] = {
      {"20 4c\t10 5D#", "c4/32 D#5/16"},
      {"20 4c 30", "c4/32"},
      {"20,4c;10_P", "c4/32 p/16"},
      {"08 12c", "c12/8"},  // octaves of two digits, as decoding high notes gives
      {"20 4c 30 ZZ", nullptr},
      {"20 4c ZZ 4c", nullptr},
      {"100 4c", nullptr},
      {"20 4h", nullptr},
      {"20 4", nullptr},
      {"100000010 4c", nullptr},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Ringtone ringtone;
    // Set beforehand so a failure can be seen to leave the notes as they were.
    ringtone.notes = Notes("a1/1");
    const Status parsed = ParseTonesText(ringtone, c.text);
    EXPECT_EQ(parsed.ok(), c.notes != nullptr);
    if (!parsed) {
      EXPECT_EQ(parsed.error().code, ErrorCode::BadInput);
    }
    EXPECT_EQ(Render(ringtone.notes), c.notes != nullptr ? c.notes : "a1/1");
  }
}

TEST(TonesText, EveryDecodedNoteAppliesBack) {
  // Every note byte and the pause, loud and quiet: the shown text parses
  // back to the same notes.
  Ringtone ringtone;
  // Each value v from 0x4E to 0xFE goes in as a four-byte group: 0x0A, then 0xFE for odd v or 0x01
  // for even v, then v twice. The two forms named above therefore alternate.
  for (int v = 0x4E; v <= 0xFE; ++v) {
    ringtone.data.insert(ringtone.data.end(), {0x0A, static_cast<std::uint8_t>(v % 2 != 0 ? 0xFE : 0x01),
                                               static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v)});
  }
  // Two closing bytes follow the groups. DecodeTone must return 0 for this data before the round
  // trip is checked.
  ringtone.data.insert(ringtone.data.end(), {0x40, 0x05});
  ASSERT_EQ(DecodeTone(ringtone), 0);
  const std::string before = Render(ringtone.notes);
  // It is the display form, with its "\r\n" breaks, that is parsed back, so the parser must skip
  // those breaks.
  ASSERT_TRUE(ParseTonesText(ringtone, TonesDisplayText(ringtone)));
  EXPECT_EQ(Render(ringtone.notes), before);
}

TEST(HexText, TextAndParser) {
  Ringtone ringtone;
  ringtone.data = Bytes(21, 0xAB);
  const std::string text = HexText(ringtone);
  // Each byte takes three characters, "AB ", so twenty bytes fill the first 60 and the
  // twenty-first starts after a "\r\n" at 60.
  EXPECT_EQ(text.substr(0, 6), "AB AB ");
  EXPECT_EQ(text.substr(60, 5), "\r\nAB ");

  struct Case {
    const char* text;
    bool mcu;
    Bytes data;  // empty: a failure
  };
  // Lower-case digits and comma or semicolon separators are read. With mcu true, 0x80 is put in
  // front of data starting with 0A, while data already starting with 80, and the "07 0B" case,
  // keep their bytes as given. An entry that is not exactly two hex digits is refused.
  const Case cases[] = {
      {"0A 01 5a,10;07 0B", false, {0x0A, 0x01, 0x5A, 0x10, 0x07, 0x0B}},
      {"0A 01 07 0B", true, {0x80, 0x0A, 0x01, 0x07, 0x0B}},
      {"80 0A 01 07 0B", true, {0x80, 0x0A, 0x01, 0x07, 0x0B}},  // the prefix is never doubled
      {"07 0B", true, {0x07, 0x0B}},
      {"1G", false, {}},
      {"100", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Ringtone target;
    // Set beforehand so a refusal can be seen to keep the old data.
    target.data = {0x0B};
    const Status parsed = ParseHexText(target, c.text, c.mcu);
    EXPECT_EQ(parsed.ok(), !c.data.empty());
    EXPECT_EQ(target.data, c.data.empty() ? Bytes{0x0B} : c.data);
  }

  // A refusal says on which line and in which column the entry starts.
  Ringtone located;
  EXPECT_EQ(ParseHexText(located, "0A 01\r\n5A\tZZ 0B", false).message(),
            "\"ZZ\" on line 2, column 4, is not a byte in hex");
  // The two leading spaces put "100" at column 3.
  EXPECT_EQ(ParseHexText(located, "  100", false).message(), "\"100\" on line 1, column 3, is not a byte in hex");

  // The text shown for an MCU ringtone applies back unchanged.
  Ringtone mcu;
  mcu.data = {0x80, 0x0A, 0x01, 0x5A, 0x10, 0x07, 0x0B};
  const Bytes before = mcu.data;
  ASSERT_TRUE(ParseHexText(mcu, HexText(mcu), true));
  EXPECT_EQ(mcu.data, before);

  std::string many;
  // 16385 bytes is one more than is taken. The refusal leaves the MCU data unchanged, and dropping
  // one "00 " gives exactly 16384, which is accepted.
  for (int i = 0; i < 16385; ++i) many += "00 ";
  EXPECT_FALSE(ParseHexText(mcu, many, false));
  EXPECT_EQ(mcu.data, before);
  many.resize(many.size() - 3);
  EXPECT_TRUE(ParseHexText(mcu, many, false));
  EXPECT_EQ(mcu.data.size(), 16384u);
}

}  // namespace
}  // namespace kestrix
