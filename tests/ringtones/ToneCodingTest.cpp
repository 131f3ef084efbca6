// DecodeTone and EncodeTone: the instruction set, repeats, replay, limits.

#include <gtest/gtest.h>

#include <random>

#include "ringtones/ToneCoding.h"
#include "ToneNotes.h"

namespace kestrix {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::Notes;
using testing::Render;

// Decodes the bytes into a fresh Ringtone and renders its notes as text. A nonzero return is
// recorded as a test failure, but whatever notes the ringtone holds are still rendered and
// compared.
std::string Decoded(const Bytes& data) {
  Ringtone ringtone;
  ringtone.data = data;
  EXPECT_EQ(DecodeTone(ringtone), 0);
  return Render(ringtone.notes);
}

TEST(DecodeTone, InstructionSet) {
  struct Case {
    const char* what;
    Bytes data;
    const char* notes;
  };
  // Read each case against its notes. 0A 01 turns the loud flag off and 0A FE turns it on. A note
  // byte is followed by its duration (5A 10 is c1/16). 05 n ... 06 plays the enclosed part n
  // times. 0A 0A marks where a replay stops, and a final 07 or 07 0B replays the tune up to that
  // marker. A leading 80 is skipped, 07 with any other byte is a two-byte instruction, and 0B or
  // FF stops decoding.
  const Case cases[] = {
      {"one quiet note", {0x0A, 0x01, 0x5A, 0x10, 0x07, 0x0B}, "c1/16"},
      {"repeat", {0x05, 0x03, 0x5A, 0x10, 0x06, 0x5C, 0x10}, "c1/16 c1/16 c1/16 d1/16"},
      {"empty repeat adds nothing", {0x05, 0x03, 0x06, 0x5C, 0x10}, "d1/16"},
      {"replay marker", {0x0A, 0x01, 0x5A, 0x10, 0x5C, 0x10, 0x0A, 0x0A, 0x5E, 0x10, 0x07, 0x0B},
       "c1/16 d1/16 e1/16 c1/16 d1/16"},
      {"marker without end does not replay", {0x0A, 0x01, 0x5A, 0x10, 0x0A, 0x0A, 0x5C, 0x10}, "c1/16 d1/16"},
      {"lone 07 at the end replays", {0x0A, 0x01, 0x5A, 0x10, 0x0A, 0x0A, 0x5C, 0x10, 0x07}, "c1/16 d1/16 c1/16"},
      {"MCU prefix, also when replaying", {0x80, 0x0A, 0x01, 0x5A, 0x10, 0x0A, 0x0A, 0x5C, 0x10, 0x07, 0x0B},
       "c1/16 d1/16 c1/16"},
      {"loud flag, pause, sharp", {0x0A, 0xFE, 0x5B, 0x08, 0x40, 0x20, 0x0A, 0x01, 0x80, 0x04}, "C#1/8 p/32 d4/4"},
      {"07 with another byte is skipped", {0x07, 0x01, 0x5A, 0x10}, "c1/16"},
      {"0B and FF end", {0x5A, 0x10, 0x0B, 0x5C, 0x10}, "c1/16"},
      {"FF ends", {0x5A, 0x10, 0xFF, 0x5C, 0x10}, "c1/16"},
      {"ignored one- and two-byte instructions", {0x00, 0x26, 0x04, 0x5A, 0x41, 0x07, 0x5C, 0x10}, "d1/16"},
      {"truncated two-byte instruction ends decoding", {0x5A, 0x10, 0x5C}, "c1/16"},
      {"highest note byte", {0xFE, 0x01}, "g#14/1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Decoded(c.data), c.notes);
  }
}

// Each first byte meets sixteen second bytes and is closed by 07 0B, so the replay marker and
// every short instruction reach the end of a tune. None may fail or give more than one note.
TEST(DecodeTone, EveryByteValueAloneOrPairedNeverFails) {
  // Small domain: every first byte with every second byte.
  for (int a = 0; a < 256; ++a) {
    // Steps of 17 reach 0, 17, ..., 255: sixteen values including both ends, since 15 × 17 = 255.
    for (int b = 0; b < 256; b += 17) {
      Ringtone ringtone;
      ringtone.data = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), 0x07, 0x0B};
      ASSERT_EQ(DecodeTone(ringtone), 0) << a << " " << b;
      EXPECT_LE(ringtone.notes.size(), 1u);
    }
  }
}

// Notes and seconds are filled in beforehand, so the test can show that the failing decode leaves
// them untouched.
TEST(DecodeTone, MoreThan4096NotesFailAndKeepTheEarlierNotes) {
  Ringtone ringtone;
  ringtone.notes = Notes("c1/16");
  ringtone.seconds = 9;
  // 17 repeats of 255 = 4335 notes.
  for (int i = 0; i < 17; ++i) ringtone.data.insert(ringtone.data.end(), {0x05, 0xFF, 0x5A, 0x01, 0x06});
  // Over the 4096-note limit DecodeTone returns -1 and stores nothing of what it decoded.
  EXPECT_EQ(DecodeTone(ringtone), -1);
  EXPECT_EQ(Render(ringtone.notes), "c1/16");
  EXPECT_EQ(ringtone.seconds, 9);

  ringtone.data.resize(16 * 5);  // 4080 notes
  EXPECT_EQ(DecodeTone(ringtone), 0);
  EXPECT_EQ(ringtone.notes.size(), 4080u);
  // Each note lasts one unit of 1/128 s, and seconds is the integer quotient: 4080 / 128 = 31,
  // with the fraction dropped.
  EXPECT_EQ(ringtone.seconds, 4080 / 128);
}

// Returns only the encoded bytes. The cases below show that mcu adds a leading 80 only when there
// is a note.
Bytes Encoded(const std::string& notes, bool mcu = false) {
  Ringtone ringtone;
  ringtone.notes = Notes(notes);
  EncodeTone(ringtone, mcu);
  return ringtone.data;
}

TEST(EncodeTone, Compressions) {
  struct Case {
    const char* what;
    const char* notes;
    bool mcu;
    Bytes data;
  };
  // The leading loud switch stays outside any repeat, and a run played again at once is wrapped in
  // 05 n ... 06. In c1 d1 e1 c1 d1 the tail c1 d1 is left to the replay marker, while in c1 d1 c1
  // d1 the whole tune becomes 05 02 around c1 d1.
  const Case cases[] = {
      {"replay marker", "c1/16 d1/16 e1/16 c1/16 d1/16", false,
       {0x0A, 0x01, 0x5A, 0x10, 0x5C, 0x10, 0x0A, 0x0A, 0x5E, 0x10, 0x07, 0x0B}},
      {"repeat", "c1/16 c1/16 c1/16 d1/16", false, {0x0A, 0x01, 0x05, 0x03, 0x5A, 0x10, 0x06, 0x5C, 0x10, 0x07, 0x0B}},
      {"tail too short for a replay, so a repeat", "c1/16 d1/16 c1/16 d1/16", false,
       {0x0A, 0x01, 0x05, 0x02, 0x5A, 0x10, 0x5C, 0x10, 0x06, 0x07, 0x0B}},
      {"no notes", "", false, {0x07, 0x0B}},
      {"no notes, MCU: no prefix", "", true, {0x07, 0x0B}},
      {"loud switches", "C1/16 d1/16", false, {0x0A, 0xFE, 0x5A, 0x10, 0x0A, 0x01, 0x5C, 0x10, 0x07, 0x0B}},
      {"MCU prefix", "c1/16", true, {0x80, 0x0A, 0x01, 0x5A, 0x10, 0x07, 0x0B}},
      {"a leading pause switches the loud flag off", "p/8 C1/8", false,
       {0x0A, 0x01, 0x40, 0x08, 0x0A, 0xFE, 0x5A, 0x08, 0x07, 0x0B}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Encoded(c.notes, c.mcu), c.data);
  }
}

TEST(EncodeTone, ReplayTriesEvenTailLengthsOnly) {
  // c1 lasting 90 is the byte pair 5A 5A: every byte equal, so a tail of odd
  // length matches too and would put the marker between a note and its
  // duration (the first tune would then decode as c1/90 c1/10 ...). Only
  // whole instructions may be replayed.
  for (const std::string notes : {"c1/90 c1/90 c1/90 c1/90", "c1/90 c1/90 c1/90 c1/90 c1/90 c1/90 c1/90",
                                  "d1/92 c1/90 d1/92 c1/90 d1/92 c1/90 d1/92"}) {
    SCOPED_TRACE(notes);
    Ringtone ringtone;
    ringtone.notes = Notes(notes);
    // No clear is needed here: a successful decode replaces the notes, as the 4080-note case shows
    // by dropping its earlier note.
    EncodeTone(ringtone, false);
    ASSERT_EQ(DecodeTone(ringtone), 0);
    EXPECT_EQ(Render(ringtone.notes), notes);
  }
}

TEST(EncodeTone, RepeatsNeverSwallowTheLeadingSwitch) {
  // Wrapping 0A 01 into the repeat would make the replay start without it
  // and play the replayed part with the loud flag of the end.
  const std::string notes = "c1/16 c1/16 D1/16 c1/16 c1/16";
  const Bytes data = Encoded(notes);
  // The quiet switch must open the data itself rather than sit inside the repeat of c1/16 c1/16.
  ASSERT_GE(data.size(), 2u);
  EXPECT_EQ(data[0], 0x0A);
  EXPECT_EQ(data[1], 0x01);
  Ringtone ringtone;
  ringtone.data = data;
  ASSERT_EQ(DecodeTone(ringtone), 0);
  EXPECT_EQ(Render(ringtone.notes), notes);
}

TEST(EncodeTone, DecodingAnEncodingGivesTheNotesBack) {
  // Seeded random tunes from a small alphabet, so that repeats and replay
  // tails occur often.
  std::mt19937 random(20261213);
  const std::vector<std::string> alphabet{"c1/16", "d1/16", "E1/16", "p/16", "c5/8", "G#6/32", "a3/255", "b0/0"};
  for (int round = 0; round < 3000; ++round) {
    const int count = static_cast<int>(random() % 24);
    std::string notes;
    for (int i = 0; i < count; ++i) {
      if (!notes.empty()) notes += ' ';
      // Even rounds draw only the first three entries, which makes runs and repeated tails
      // frequent. Odd rounds add the pause, sharp, 255-long and zero-length notes.
      notes += alphabet[random() % (round % 2 == 0 ? 3 : alphabet.size())];
    }
    for (bool mcu : {false, true}) {
      Ringtone ringtone;
      ringtone.notes = Notes(notes);
      EncodeTone(ringtone, mcu);
      // Cleared so that the rendered notes can only come from decoding.
      ringtone.notes.clear();
      ASSERT_EQ(DecodeTone(ringtone), 0);
      ASSERT_EQ(Render(ringtone.notes), Render(Notes(notes))) << "mcu " << mcu;
    }
  }
}

}  // namespace
}  // namespace kestrix
