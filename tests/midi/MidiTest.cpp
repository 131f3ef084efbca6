// The MIDI writer and the music macro parser.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi/MidiFile.h"

namespace kestrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Keeps every reported macro error in order, so a case can check that none came or compare the
// exact text of the one that did.
class CollectErrors : public MacroErrorSink {
 public:
  void ReportMacroError(const std::string& message) override { messages.push_back(message); }
  std::vector<std::string> messages;
};

// Writes the whole chunk into an empty vector and drops its first eight bytes, the chunk tag and
// its four-byte length, so cases compare only the event stream.
Bytes TrackBytes(const MidiTrack& track) {
  Bytes out;
  track.Write(out);
  return Bytes(out.begin() + 8, out.end());  // without "MTrk" and the length
}

TEST(MidiSong, TheFortyFiveByteFile) {
  // Division 96, format 0, one track: AddTempo 120, Play(2, "L4C", 96, 64), end.
  MidiSong song(96, 0, 1);
  auto track = std::make_unique<MidiTrack>();
  track->AddTempo(120);
  CollectErrors errors;
  track->Play(2, "L4C", 96, 64, errors);
  track->AddEndOfTrack();
  song.Add(std::move(track));
  // The file is the 14-byte header chunk, then the track chunk's 8-byte head, whose length field
  // counts the 23 event bytes after it: 14 + 8 + 23 = 45.
  const Bytes expected{0x4D, 0x54, 0x68, 0x64, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x01, 0x00, 0x60,
                       0x4D, 0x54, 0x72, 0x6B, 0x00, 0x00, 0x00, 0x17, 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1,
                       0x20, 0x00, 0x92, 0x30, 0x60, 0x6D, 0x82, 0x30, 0x40, 0x0F, 0x82, 0x30, 0x40, 0x00,
                       0xFF, 0x2F, 0x00};
  EXPECT_EQ(song.Bytes(), expected);
  EXPECT_TRUE(errors.messages.empty());
}

// The format follows the track count, not the constructor's 0, so two tracks give format 1. Format
// and count are big-endian 16-bit fields at bytes 8–9 and 10–11, so their low bytes sit at 9 and
// 11.
TEST(MidiSong, TwoTracksMakeFormatOne) {
  MidiSong song(96, 0, 1);
  song.Add(std::make_unique<MidiTrack>());
  song.Add(std::make_unique<MidiTrack>());
  const Bytes bytes = song.Bytes();
  EXPECT_EQ(bytes[9], 1);   // format
  EXPECT_EQ(bytes[11], 2);  // tracks
}

// Values are split into 7-bit groups, most significant first, with the high bit set on every byte
// but the last: 128 = 1·128 + 0 gives 0x81 0x00, and 16384 = 1·128² gives 0x81 0x80 0x00.
TEST(MidiWriter, VariableLengthQuantities) {
  const std::pair<std::uint32_t, Bytes> cases[] = {
      {0, {0x00}}, {127, {0x7F}}, {128, {0x81, 0x00}}, {16383, {0xFF, 0x7F}}, {16384, {0x81, 0x80, 0x00}},
      {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
  };
  for (const auto& [value, bytes] : cases) {
    Bytes out;
    WriteVariableLength(out, value);
    EXPECT_EQ(out, bytes) << value;
  }
}

TEST(MidiWriter, EventsAndMetaEvents) {
  MidiTrack track;
  track.AddCopyright(std::string(33, 'k'));
  track.AddCopyright("");
  track.AddCopyright(std::string(300, 'x'));  // cut to 255: the length must fit its byte
  // A rest becomes a note-off with zero data bytes on its channel (status 0x82 for channel 2),
  // whose delta carries the 125 ticks.
  track.AddRest(2, 125);
  // Each note is a note-on and two note-offs whose deltas split its length into sounding and
  // silent ticks: staccato with 62 gives 46 + 15, legato with 62 gives 62 + 0, and normal with 125
  // gives 109 + 15.
  track.AddNote(0, 62, 4, 0, kStaccato, 96, 64);
  track.AddNote(0, 62, 4, 0, kLegato, 96, 64);
  track.AddNote(0, 125, 4, 0, kNormal, 96, 64);
  track.Add(std::make_unique<ProgramChangeEvent>(2, 0, 70));
  track.AddTimeSignature(4, 2, 24, 8);
  const Bytes bytes = TrackBytes(track);

  Bytes expected{0x00, 0xFF, 0x02, 0x21};
  expected.insert(expected.end(), 33, 'k');
  expected.insert(expected.end(), {0x00, 0xFF, 0x02, 0x00});
  expected.insert(expected.end(), {0x00, 0xFF, 0x02, 0x81, 0x7F});
  expected.insert(expected.end(), 255, 'x');
  expected.insert(expected.end(), {0x7D, 0x82, 0x00, 0x00});                                      // rest
  expected.insert(expected.end(), {0x00, 0x90, 0x30, 0x60, 46, 0x80, 0x30, 0x40, 15, 0x80, 0x30, 0x40});  // staccato
  expected.insert(expected.end(), {0x00, 0x90, 0x30, 0x60, 62, 0x80, 0x30, 0x40, 0, 0x80, 0x30, 0x40});   // legato
  expected.insert(expected.end(), {0x00, 0x90, 0x30, 0x60, 109, 0x80, 0x30, 0x40, 15, 0x80, 0x30, 0x40});
  expected.insert(expected.end(), {0x00, 0xC2, 70, 0x00, 0xFF, 0x58, 0x04, 4, 2, 24, 8});
  EXPECT_EQ(bytes, expected);

  Bytes whole;
  track.Write(whole);
  EXPECT_EQ(whole.size(), bytes.size() + 8);
  EXPECT_EQ((whole[4] << 24) | (whole[5] << 16) | (whole[6] << 8) | whole[7], static_cast<int>(bytes.size()));
}

// What Play appended, as "n48/125" for a note (number and sounding +
// silent ticks), "r125" for a rest, "t500000" for a tempo.
std::string Played(const std::string& text, std::vector<std::string>* messages = nullptr) {
  MidiTrack track;
  CollectErrors errors;
  track.Play(0, text, 96, 64, errors);
  if (messages != nullptr) *messages = errors.messages;
  const Bytes bytes = TrackBytes(track);
  std::string out;
  // Each event starts with a variable-length delta, decoded here as the writer encodes it; the
  // status byte after it decides how many bytes the event spans.
  for (std::size_t i = 0; i < bytes.size();) {
    std::uint32_t delta = 0;
    while (bytes[i] & 0x80) delta = (delta << 7) | (bytes[i++] & 0x7F);
    delta = (delta << 7) | bytes[i++];
    const std::uint8_t status = bytes[i];
    if (!out.empty() && status != 0x80) out += ' ';
    if (status == 0xFF) {
      out += "t" + std::to_string((bytes[i + 3] << 16) | (bytes[i + 4] << 8) | bytes[i + 5]);
      i += 6;
    } else if (status == 0x90) {
      const std::uint8_t note = bytes[i + 1];
      i += 3;
      std::uint32_t total = 0;
      // A note-on is followed by its two note-offs, each a delta and three bytes; their deltas add
      // up to the note's whole length in ticks.
      for (int off = 0; off < 2; ++off) {
        std::uint32_t d = 0;
        while (bytes[i] & 0x80) d = (d << 7) | (bytes[i++] & 0x7F);
        d = (d << 7) | bytes[i++];
        total += d;
        i += 3;
      }
      out += "n" + std::to_string(note) + "/" + std::to_string(total);
    } else {
      out += "r" + std::to_string(delta);
      i += 3;
    }
  }
  return out;
}

TEST(MusicMacro, Commands) {
  struct Case {
    const char* text;
    const char* events;
  };
  // Worked values: a plain C lasts 124 ticks, a quarter rest 125, and legato (ML) the full 125. C
  // is 48 in the default octave, so O5C is 60 and each > or < moves 12; B# wraps up to 60, C#-
  // cancels back to 48, and C## stays at 49.
  const Case cases[] = {
      {"", ""},
      {"L8CDE", "n48/61 n50/61 n52/61"},  // 62 ticks: 54 + 7, truncated separately
      {"C8", "n48/61"},
      {"L8C", "n48/61"},
      {"C16", "n48/30"},
      {"C16.", "n48/45"},
      {"C.", "n48/186"},
      {"C", "n48/124"},
      {"C#", "n49/124"},
      {"C+", "n49/124"},
      {"C-", "n47/124"},
      {"C#-", "n48/124"},
      {"C##", "n49/124"},
      {"B#", "n60/124"},
      {"O5C", "n60/124"},
      {">>C", "n72/124"},
      {"<C", "n36/124"},
      {"P4", "r125"},
      {"P16..", "r70"},
      {"L1C", "n48/499"},
      {"mbo5l16c#d.", "n61/30 n62/45"},
      {"MBMFC", "n48/124"},
      {"MLC", "n48/125"},
      {"MSC4", "n48/124"},
      {"T120", "t500000"},
      {"T32T255", "t133333 t1062500"},
      {"C3", "n48/165"},
      {"C64", "n48/6"},
      {"C12", "n48/40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> messages;
    const std::string events = Played(c.text, &messages);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(events, c.events);
  }
}

TEST(MusicMacro, ErrorsReportTheRestAndKeepWhatWasPlayed) {
  const std::string prefix = "An der folgenden Stelle ist ein Fehler aufgetreten: ";
  struct Case {
    const char* text;
    const char* events;
    const char* rest;
  };
  // Each refusal gives one message, the fixed prefix plus the text not yet read, and events before
  // it stay: T31 and T256 lie outside the accepted 32..255, O9>G# would be note 128, and O0C-
  // would be note -1.
  const Case cases[] = {
      {"C D", "n48/124", " D"},
      {"CH", "n48/124", "H"},
      {"M", "", "M"},
      {"MX", "", "MX"},
      {"T31", "", "T31"},
      {"T256", "", "T256"},
      {"L65C", "", "5C"},  // the default length becomes 65 and the 5 is left over
      {"O12C", "", "2C"},
      {"L0C", "", "L0C"},
      {"P", "", "P"},
      {"CC7", "n48/124 n48/70", ""},  // no error: C7 is a note of length 7
      // Notes outside 0..127 are not written: octave 10 and up, below octave 0.
      {"O9GG#", "n115/124 n116/124", ""},
      {"O9>G#", "", "G#"},
      {"O0C-", "", "C-"},
      {"O0<C", "", "C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> messages;
    EXPECT_EQ(Played(c.text, &messages), c.events);
    if (std::string(c.rest).empty()) {
      EXPECT_TRUE(messages.empty());
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0], prefix + c.rest);
    }
  }
}

TEST(MusicMacro, NoDataByteOf0x80OrMore) {
  // Every octave and modifier combination: what is written stays a valid
  // MIDI stream (statuses only where events start).
  for (int octave = 0; octave <= 9; ++octave) {
    for (const char* note : {"C-", "C", "B", "B#", ">B#", "<C-"}) {
      MidiTrack track;
      CollectErrors errors;
      track.Play(0, "O" + std::to_string(octave) + note, 127, 127, errors);
      const Bytes bytes = TrackBytes(track);
      // The stride of 4 reads each event as a one-byte delta, a status and two data bytes; bytes
      // i+2 and i+3 are then the data bytes, which must stay below 0x80.
      for (std::size_t i = 0; i + 2 < bytes.size(); i += 4) {
        EXPECT_LT(bytes[i + 2], 0x80);
        EXPECT_LT(bytes[i + 3], 0x80);
      }
    }
  }
}

}  // namespace
}  // namespace kestrix
