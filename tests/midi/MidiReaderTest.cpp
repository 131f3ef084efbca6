// The MIDI reader: a hand-made table of tiny files, one per rule (timing,
// running status, skipped events, tempo changes, SMPTE, chords, overlaps,
// gaps), the choice of the melody, and the bad files with their messages.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "midi/MidiReader.h"
#include "midi/SmfBuilder.h"

namespace kestrix {
namespace {

using testing::Smf;
using testing::Smf0;
using testing::SmfBytes;
using testing::SmfTrack;

// The line as "key@start-end" in milliseconds, "-" for a gap.
std::string LineOf(const std::vector<MidiLinePiece>& line) {
  // Builds the text one piece at a time: a negative key prints as "-" for a gap, and times in
  // seconds become whole milliseconds, so a piece with key 60 from 0.25 to 0.5 reads "60@250-500".
  std::string out;
  for (const MidiLinePiece& piece : line) {
    // A space goes before every piece but the first, so an empty line gives an empty string, which
    // the "no notes, no time" case expects.
    if (!out.empty()) out += ' ';
    // Negative times keep their minus sign, so a note from -0.5 to 0.5 prints as "60@-500-500".
    out += (piece.key < 0 ? std::string("-") : std::to_string(piece.key)) + "@" +
           std::to_string(std::lround(piece.start * 1000)) + "-" + std::to_string(std::lround(piece.end * 1000));
  }
  return out;
}

// Runs the path an importer takes: read the bytes, let ChooseMidiVoice pick a voice with nothing
// asked for, then flatten that voice. Each failure returns its message with "error: " in front, so
// a broken case shows its reason in the mismatch instead of calling value() on a failure.
std::string ReadLine(const SmfBytes& bytes) {
  const auto content = ReadMidi(bytes);
  if (!content) return "error: " + content.message();
  // The empty choice names no track and no channel; the result is an index into
  // content.value().voices.
  const auto voice = ChooseMidiVoice(content.value(), {});
  if (!voice) return "error: " + voice.message();
  return LineOf(MonophonicLine(content.value().voices[voice.value()]));
}

TEST(MidiReader, EachTimingAndEventRule) {
  // rule names the case in failure output, file is built with the SmfBuilder helpers, and line is
  // the expected LineOf text.
  struct Case {
    const char* rule;
    SmfBytes file;
    const char* line;
  };
  // At 96 ticks a quarter and 120 beats a minute, 96 ticks are 500 ms.
  const Case cases[] = {
      {"plain notes", Smf0(SmfTrack().Note(0, 1, 60, 96).Note(0, 1, 62, 96).End()), "60@0-500 62@500-1000"},
      {"running status, and note on with velocity 0 as note off",
       Smf0(SmfTrack().Raw(0, {0x90, 60, 96}).Raw(96, {60, 0}).Raw(0, {62, 90}).Raw(96, {62, 0}).End()),
       "60@0-500 62@500-1000"},
      {"meta, SysEx and escape events skipped, their lengths honoured",
       Smf0(SmfTrack()
                .Raw(0, {0xFF, 0x03, 0x04, 'S', 'o', 'n', 'g'})
                .Raw(0, {0xF0, 0x03, 0x7E, 0x7F, 0xF7})
                .Raw(0, {0xF7, 0x02, 0x90, 0x30})
                .Raw(0, {0xB0, 7, 100})
                .Raw(0, {0xC0, 5})
                .Note(0, 1, 60, 96)
                .End()),
       "60@0-500"},
      {"a tempo change halfway", Smf0(SmfTrack().Note(0, 1, 60, 96).Tempo(0, 250000).Note(0, 1, 62, 96).End()),
       "60@0-500 62@500-750"},
      {"a tempo set once at the start rules every tick",
       Smf0(SmfTrack().Tempo(0, 1000000).Note(0, 1, 60, 96).Note(96, 1, 62, 48).End()), "60@0-1000 -@1000-2000 62@2000-2500"},
      {"format 1: the tempo of the first track rules the others",
       Smf(1, 96, {SmfTrack().Tempo(0, 1000000).Tempo(192, 500000).End(), SmfTrack().Note(0, 1, 60, 96).Note(96, 1, 62, 96).End()}),
       "60@0-1000 -@1000-2000 62@2000-2500"},
      {"SMPTE: 25 frames of 40 ticks, a tick is a millisecond",
       Smf(0, static_cast<std::uint16_t>(0xE728), {SmfTrack().Tempo(0, 250000).Note(0, 1, 60, 500).End()}), "60@0-500"},
      {"29.97 frames a second", Smf(0, static_cast<std::uint16_t>(0xE302), {SmfTrack().Note(0, 1, 60, 5994).End()}),
       "60@0-100000"},
      {"a chord sounds its highest note",
       Smf0(SmfTrack().On(0, 1, 60).On(0, 1, 67).On(0, 1, 64).Off(96, 1, 60).Off(0, 1, 67).Off(0, 1, 64).End()),
       "67@0-500"},
      {"a lower note comes back when the higher one ends",
       Smf0(SmfTrack().On(0, 1, 60).On(48, 1, 72).Off(48, 1, 72).Off(96, 1, 60).End()),
       "60@0-250 72@250-500 60@500-1000"},
      {"the same key struck again is a new note",
       Smf0(SmfTrack().On(0, 1, 60).On(48, 1, 60).Off(48, 1, 60).Off(0, 1, 60).End()), "60@0-250 60@250-500"},
      {"silence is a gap, up to the end of the track",
       Smf0(SmfTrack().Note(0, 1, 60, 48).Note(48, 1, 62, 48).End(96)), "60@0-250 -@250-500 62@500-750 -@750-1250"},
      {"a note never switched off lasts to the end of its track", Smf0(SmfTrack().On(0, 1, 60).End(192)), "60@0-1000"},
      {"a track without end-of-track ends with its chunk", Smf0(SmfTrack().Note(0, 1, 60, 96)), "60@0-500"},
  };
  // SCOPED_TRACE adds the rule to any failure in this pass; since EXPECT_EQ does not stop the
  // test, one failing case still lets the others run.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(ReadLine(c.file), c.line);
  }
}

// The voice is built by hand without ReadMidi, so MonophonicLine cannot rely on the notes being
// sorted and must order them itself.
TEST(MidiReader, TheLineOfAVoiceWhoseNotesAreInNoOrder) {
  // The reader gives notes by start; another caller may not. Ends out of
  // order, a note of no length and a moment shared by a start and an end.
  MidiVoice voice;
  // trackEnd is in seconds like the note times; past the last note's end it adds a trailing gap,
  // here from 2.5 to 3.
  voice.trackEnd = 3;
  // Each note lists key, a second field that plays no part in the line, then start and end in
  // seconds.
  voice.notes = {{64, 90, 0.5, 1.0}, {60, 90, 0.0, 2.0}, {67, 90, 0.5, 0.5}, {62, 90, 1.5, 2.5}};
  // Trace: 60 alone sounds from 0. At 0.5, 64 is the highest sounding key and 67 never sounds
  // because it has no length. At 1.0, 64 ends and 60 comes back. At 1.5, the higher 62 takes over
  // until 2.5, and the gap runs to trackEnd.
  EXPECT_EQ(LineOf(MonophonicLine(voice)), "60@0-500 64@500-1000 60@1000-1500 62@1500-2500 -@2500-3000");
}

TEST(MidiReader, TheLineOfAVoiceWhoseNotesComeInTurn) {
  // Notes that never overlap make their line without the sweep over every
  // moment; the first cases take that way, the last two (a start before 0,
  // a small overlap) the sweep, and each line is the sweep's.
  struct Case {
    const char* rule;
    // trackEnd may lie inside the last note or before 0. As the expected lines show, the line runs
    // from the earliest of 0, trackEnd and the first start to the latest of trackEnd and the last
    // end.
    double trackEnd;
    std::vector<MidiNote> notes;
    const char* line;
  };
  // In "a small overlap", 62 is higher than 60 and starts at 0.5, so the last 0.1 s of 60 is
  // hidden. In "a note of no length joins its gap", the note at 0.75 does not split the gap from
  // 0.5 to 1.0.
  const std::vector<Case> cases = {
      {"one key twice, touching", 2, {{60, 90, 0, 0.5}, {60, 100, 0.5, 1.0}}, "60@0-500 60@500-1000 -@1000-2000"},
      {"a note of no length joins its gap",
       1.5,
       {{60, 90, 0, 0.5}, {62, 90, 0.75, 0.75}, {64, 90, 1, 1.5}},
       "60@0-500 -@500-1000 64@1000-1500"},
      {"the track ends within the last note", 0.5, {{60, 90, 0.25, 1.0}}, "-@0-250 60@250-1000"},
      {"the track ends before 0", -0.5, {{60, 90, 0, 0.5}}, "-@-500-0 60@0-500"},
      {"only a note of no length", 0, {{60, 90, 0.5, 0.5}}, "-@0-500"},
      {"no notes, a track end", 1, {}, "-@0-1000"},
      {"no notes, no time", 0, {}, ""},
      {"a note from before 0", 1, {{60, 90, -0.5, 0.5}}, "60@-500-500 -@500-1000"},
      {"a small overlap", 1, {{60, 90, 0, 0.6}, {62, 90, 0.5, 1.0}}, "60@0-500 62@500-1000"},
  };
  // Every case gets a fresh voice, so no notes or track end carry over from the one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    MidiVoice voice;
    voice.trackEnd = c.trackEnd;
    voice.notes = c.notes;
    EXPECT_EQ(LineOf(MonophonicLine(voice)), c.line);
  }
}

// Compares two ways of getting the same line: MonophonicLine returns it whole, and
// VisitMonophonicLine hands it to a callback.
TEST(MidiReader, TheLinePieceByPieceIsTheStoredLine) {
  // The import takes the line piece by piece; it must be the stored line,
  // whether the notes come in turn or take the sweep, and a visit that
  // stops gets no piece after it.
  struct Case {
    const char* rule;
    double trackEnd;
    std::vector<MidiNote> notes;
  };
  const std::vector<Case> cases = {
      {"notes in turn with gaps", 2, {{60, 90, 0.25, 0.5}, {62, 90, 0.5, 1.0}, {64, 90, 1.5, 1.75}}},
      {"a note of no length and a track ending within the last note", 1, {{60, 90, 0, 0.5}, {62, 90, 0.75, 0.75}, {64, 90, 1, 1.5}}},
      {"overlapping notes take the sweep", 3, {{60, 90, 0, 2}, {64, 90, 0.5, 1}, {62, 90, 1.5, 2.5}}},
      {"no notes", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    MidiVoice voice;
    voice.trackEnd = c.trackEnd;
    voice.notes = c.notes;
    // The stored line is the reference. Both sides go through LineOf, so a mismatch prints as
    // readable text.
    const std::vector<MidiLinePiece> stored = MonophonicLine(voice);
    std::vector<MidiLinePiece> visited;
    // A visitor that always returns true sees every piece, and the visit then reports true.
    EXPECT_TRUE(VisitMonophonicLine(voice, [&](const MidiLinePiece& piece) {
      visited.push_back(piece);
      return true;
    }));
    EXPECT_EQ(LineOf(visited), LineOf(stored));
    // A line of fewer than two pieces cannot show a stop after the second piece, so only longer
    // lines go on to the early-stop check.
    if (stored.size() < 2) continue;
    visited.clear();
    // The visitor returns false on its second piece, when visited.size() has become 2. The visit
    // must then report false and deliver no third piece.
    EXPECT_FALSE(VisitMonophonicLine(voice, [&](const MidiLinePiece& piece) {
      visited.push_back(piece);
      return visited.size() < 2;
    }));
    EXPECT_EQ(LineOf(visited), LineOf({stored[0], stored[1]}));
  }
}

TEST(MidiReader, NoteOffsOfOneKeyEndItsOpenNotesInTheOrderStruck) {
  // Three strikes of one key before any release, on two channels and in
  // two tracks: each note off ends the earliest open note of its track,
  // channel and key; what is left open lasts to the end of its track.
  SmfTrack first;
  // At the default tempo, 96 ticks are 500 ms. Channel 1 strikes at 0, 0.5 and 1.0 s and channel 2
  // at 0.5 s. The releases at 1.5 and 2.0 s end the channel-1 notes from 0 and 0.5. The channel-2
  // release at 2.0 ends its note. End(96) puts the track's end at 2.5 s, which closes the note
  // from 1.0.
  first.On(0, 1, 60).On(96, 1, 60).On(0, 2, 60).On(96, 1, 60).Off(96, 1, 60).Off(96, 1, 60).Off(0, 2, 60).End(96);
  SmfTrack second;
  second.On(0, 1, 60).Off(192, 1, 60).End();
  // Format 1 with two tracks and no tempo event, so both use the default tempo.
  const auto content = ReadMidi(Smf(1, 96, {first, second}));
  ASSERT_TRUE(content);
  std::string notes;
  // The expected string shows voices ordered by track and then channel, both counted from 1, with
  // each voice's notes in order of start.
  for (const MidiVoice& voice : content.value().voices) {
    notes += std::to_string(voice.track) + "/" + std::to_string(voice.channel) + ":";
    for (const MidiNote& note : voice.notes) {
      notes += " " + std::to_string(std::lround(note.start * 1000)) + "-" + std::to_string(std::lround(note.end * 1000));
    }
    notes += "; ";
  }
  EXPECT_EQ(notes, "1/1: 0-1500 500-2000 1000-2500; 1/2: 500-2000; 2/1: 0-1000; ");
}

// The first track gives channel 1 three notes. The second gives channel 2 five notes and channel
// 10 nine drum notes.
TEST(MidiReader, ChoosesTheMelodyByNoteOnsLeavingOutDrums) {
  SmfTrack first;
  for (int i = 0; i < 3; ++i) first.Note(0, 1, 60 + i, 10);
  SmfTrack second;
  for (int i = 0; i < 5; ++i) second.Note(0, 2, 70, 10);
  for (int i = 0; i < 9; ++i) second.Note(0, 10, 36, 10);
  const auto content = ReadMidi(Smf(1, 96, {first.End(), second.End()}));
  ASSERT_TRUE(content);
  // pick returns either the error message or "track/channel/noteOns" of the chosen voice.
  const auto pick = [&](MidiVoiceChoice choice) {
    const auto voice = ChooseMidiVoice(content.value(), choice);
    if (!voice) return voice.message();
    const MidiVoice& v = content.value().voices[voice.value()];
    return std::to_string(v.track) + "/" + std::to_string(v.channel) + "/" + std::to_string(v.noteOns);
  };
  // With nothing asked for, 2/2 wins with 5 note ons over 1/1 with 3; the 9 notes on channel 10
  // are passed over.
  EXPECT_EQ(pick({}), "2/2/5");
  EXPECT_EQ(pick({.track = 1}), "1/1/3");
  EXPECT_EQ(pick({.channel = 10}), "2/10/9");  // the drums only when asked for
  EXPECT_EQ(pick({.track = 2, .channel = 2}), "2/2/5");
  // A track past the file's count is refused with a message that names that count.
  EXPECT_EQ(pick({.track = 3}), "the MIDI file has 2 tracks, so there is no track 3");
  EXPECT_EQ(pick({.track = 99}), "the MIDI file has 2 tracks, so there is no track 99");
  EXPECT_EQ(pick({.track = 1, .channel = 2}), "the MIDI file has no notes in track 1 on channel 2");
  // The file has three voices but two candidates, so channel 10 is left out while other channels
  // have notes.
  EXPECT_EQ(MidiVoiceCandidates(content.value()).size(), 2u);

  const auto drums = ReadMidi(Smf0(SmfTrack().Note(0, 10, 36, 10).End()));
  ASSERT_TRUE(drums);
  // With only drums, the drum voice is the one candidate, yet ChooseMidiVoice with no choice still
  // refuses it.
  EXPECT_EQ(MidiVoiceCandidates(drums.value()).size(), 1u);
  const auto refused = ChooseMidiVoice(drums.value(), {});
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.message().find("only drum notes (channel 10)"), std::string::npos) << refused.message();
}

TEST(MidiReader, BadFilesGetOneClearMessage) {
  const SmfBytes good = Smf0(SmfTrack().Note(0, 1, 60, 96).End());
  SmfBytes truncated = good;
  // Dropping the last five bytes leaves the track's chunk length claiming more bytes than follow.
  truncated.resize(truncated.size() - 5);
  SmfBytes shortChunk = good;  // the chunk length cuts the note off in the middle
  // The big-endian track length sits in bytes 18 to 21, so byte 21 is its low byte.
  shortChunk[21] = 6;
  SmfBytes header5 = good;
  // The header length sits in bytes 4 to 7, and its low byte is normally 6.
  header5[7] = 5;
  struct Case {
    const char* what;
    SmfBytes file;
    const char* message;
  };
  // Each message here is a substring that must appear in the full text.
  const Case cases[] = {
      {"empty", {}, "does not start with a MIDI header"},
      {"a WAV file", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 0, 0}, "does not start with a MIDI header"},
      {"a header length below 6", header5, "header's length (5) is below 6"},
      {"format 2", Smf(2, 96, {SmfTrack().Note(0, 1, 60, 96).End()}), "format 2 (independent songs)"},
      {"zero PPQN", Smf(0, 0, {SmfTrack().Note(0, 1, 60, 96).End()}), "0 ticks per quarter note"},
      {"SMPTE with 23 frames", Smf(0, static_cast<std::uint16_t>(0xE928), {SmfTrack().End()}), "SMPTE time division"},
      {"a truncated chunk", truncated, "but only"},
      {"a chunk length that cuts an event", shortChunk, "ends in the middle of a channel event"},
      {"a data byte with no status before it", Smf0(SmfTrack().Raw(0, {60, 96}).End()),
       "running status with no status before it"},
      {"running status cut off at the chunk's end", Smf0(SmfTrack().Raw(0, {0x90, 60, 96}).Raw(96, {60})),
       "ends in the middle of a channel event"},
      {"running status cancelled by a meta event",
       Smf0(SmfTrack().Raw(0, {0x90, 60, 96}).Raw(0, {0xFF, 0x01, 0x00}).Raw(96, {60, 0}).End()),
       "running status with no status before it"},
      {"a status byte inside an event", Smf0(SmfTrack().Raw(0, {0x90, 0x90, 96}).End()), "where a data byte"},
      {"a system status", Smf0(SmfTrack().Raw(0, {0xF1, 0x00}).End()), "which a MIDI file cannot hold"},
      {"format 0 with two tracks", Smf(0, 96, {SmfTrack().End(), SmfTrack().End()}), "more than one track"},
      {"no track", Smf(1, 96, {}), "has no track"},
  };
  // Every refusal must carry ErrorCode::BadInput and begin with "the MIDI file". rfind with
  // position 0 only matches at the start, so it tests a prefix.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto read = ReadMidi(c.file);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().code, ErrorCode::BadInput);
    EXPECT_EQ(read.message().rfind("the MIDI file", 0), 0u) << read.message();
    EXPECT_NE(read.message().find(c.message), std::string::npos) << read.message();
  }

  // Four continuation bytes never end a delta time.
  SmfBytes endless = Smf0(SmfTrack().Raw(0, {0xFF, 0x2F, 0x00}));
  // The inserted bytes go at byte 22, where the track data starts, before the end-of-track's own
  // delta. All four have the top bit set, so the variable-length delta never ends.
  endless.insert(endless.begin() + 22, {0x81, 0x80, 0x80, 0x80});
  // The chunk length grows by 4 to cover the new bytes. Without this, the reader would report a
  // cut-off chunk before it reached the delta.
  endless[21] = static_cast<std::uint8_t>(endless[21] + 4);
  const auto read = ReadMidi(endless);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.message(), "the MIDI file's track 1 at byte 22 has a delta time that does not end within four bytes");

  // Files the reader takes but that hold nothing to play.
  const auto none = ReadMidi(Smf0(SmfTrack().Raw(0, {0xC0, 5}).End()));
  ASSERT_TRUE(none);
  EXPECT_EQ(ChooseMidiVoice(none.value(), {}).message(), "the MIDI file has no notes");
}

// The messages give file offsets (the track's data starts at byte 22 of a
// format-0 file) and lengths, so each must come from the right place.
TEST(MidiReader, MessagesSayWhereInTheFile) {
  const SmfBytes good = Smf0(SmfTrack().Note(0, 1, 60, 96).End());
  // Writes value big-endian into the four bytes from at, shifting by 24, 16, 8 and 0. The file is
  // taken by value, so each call edits its own copy of good.
  auto withLength = [](SmfBytes file, std::size_t at, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) file[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(value >> (24 - 8 * k));
    return file;
  };
  SmfBytes trailing = good;
  // Three bytes cannot hold an eight-byte chunk header.
  trailing.insert(trailing.end(), {'M', 'T', 'r'});
  // The expected numbers below come from size. Track data holds size - 22 bytes after the 14-byte
  // header and 8-byte chunk header, and the header's length counts from byte 8.
  const auto size = static_cast<std::uint32_t>(good.size());
  struct Case {
    const char* what;
    SmfBytes file;
    std::string message;
  };
  // Offsets start at byte 22 with the delta, so the status byte is at 23 and its data bytes at 24
  // and 25. In the two-track case, End() fills bytes 22 to 25, the second chunk header fills 26 to
  // 33, and the delta sits at 34. That puts the 0xF1 status, printed as 241, at 35.
  const Case cases[] = {
      {"a status byte as an event's second data byte", Smf0(SmfTrack().Raw(0, {0x90, 60, 0x90}).End()),
       "the MIDI file's track 1 at byte 25 has a status byte where a data byte of the event at byte 23 must be"},
      {"a status byte as a program change's data byte", Smf0(SmfTrack().Raw(0, {0xC0, 0x90}).End()),
       "the MIDI file's track 1 at byte 24 has a status byte where a data byte of the event at byte 23 must be"},
      {"a program change cut by the chunk's end", Smf0(SmfTrack().Raw(0, {0xC0})),
       "the MIDI file's track 1 ends in the middle of a channel event (its chunk length is 2 bytes); the file is cut "
       "off or a chunk length is wrong"},
      {"a status byte in an event under running status",
       Smf0(SmfTrack().Raw(0, {0x90, 60, 96}).Raw(0, {61, 0x80}).End()),
       "the MIDI file's track 1 at byte 28 has a status byte where a data byte of the event at byte 27 must be"},
      {"a meta event longer than its chunk", Smf0(SmfTrack().Raw(0, {0xFF, 0x01, 0x05, 'a'})),
       "the MIDI file's track 1 ends in the middle of a meta event (its chunk length is 5 bytes); the file is cut "
       "off or a chunk length is wrong"},
      {"a SysEx event longer than its chunk", Smf0(SmfTrack().Raw(0, {0xF0, 0x03, 0x01})),
       "the MIDI file's track 1 ends in the middle of a SysEx event (its chunk length is 4 bytes); the file is cut "
       "off or a chunk length is wrong"},
      {"a delta time cut by the chunk's end", Smf0(SmfTrack().Raw(0, {0xC0, 5, 0x81})),
       "the MIDI file's track 1 ends in the middle of a delta time (its chunk length is 4 bytes); the file is cut "
       "off or a chunk length is wrong"},
      {"the second track's offsets", Smf(1, 96, {SmfTrack().End(), SmfTrack().Raw(0, {0xF1})}),
       "the MIDI file's track 2 at byte 35 has the status byte 241, which a MIDI file cannot hold"},
      {"three bytes behind the last chunk", trailing,
       "the MIDI file ends with 3 bytes that are no whole chunk header; it is cut off"},
      {"a chunk length one past the file", withLength(good, 18, size - 22 + 1),
       "the MIDI file chunk \"MTrk\" at byte 14 says " + std::to_string(size - 22 + 1) + " bytes, but only " +
           std::to_string(size - 22) + " follow; the file is cut off or the chunk length is wrong"},
      {"a header length one past the file", withLength(good, 4, size - 8 + 1),
       "the MIDI file header's length (" + std::to_string(size - 8 + 1) + ") does not fit the file's " +
           std::to_string(size) + " bytes"},
      {"a header length that takes the whole file", withLength(good, 4, size - 8), "the MIDI file has no track"},
      {"thirteen bytes of a header", SmfBytes(good.begin(), good.begin() + 13),
       "the MIDI file does not start with a MIDI header (\"MThd\"); it is not a MIDI file or it is cut off"},
  };
  // Unlike the substring checks above, these cases demand the whole message word for word.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto read = ReadMidi(c.file);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.message(), c.message);
  }
}

}  // namespace
}  // namespace kestrix
