// Ringtone files: kinds and names, chunk files of PPM and MCU ringtones,
// the MIDI export and WAV files.

#include <gtest/gtest.h>

#include "core/ByteOrder.h"
#include "features/Feature.h"
#include "../core/TempDir.h"
#include "ringtones/RingtoneEntry.h"
#include "ringtones/RingtoneFiles.h"
#include "ringtones/RingtoneTexts.h"
#include "ringtones/ToneCoding.h"
#include "ParsedRingtones.h"
#include "ToneNotes.h"

namespace kestrix {
namespace {

using Bytes = std::vector<std::uint8_t>;
using kestrix::testing::ReadAll;
using kestrix::testing::TempDir;
using kestrix::testing::Notes;
using kestrix::testing::Render;

// Keeps only the most recent macro error, since each report overwrites `last`; a test can check
// that `last` is still empty to show that nothing was reported.
class IgnoreErrors : public MacroErrorSink {
 public:
  void ReportMacroError(const std::string& message) override { last = message; }
  std::string last;
};

// A demo image with its ringtones read, decoded and quantized, as the dialog holds them.
struct DemoTones {
  FlashImage image;
  RingtoneTable table;
};

// Builds the demo image for a model, parses its ringtones into the table and decodes them so that
// `notes` are filled. It uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in
// functions returning void, so a failure is recorded and the test goes on.
DemoTones DemoWithRingtones(const std::string& model = "3310") {
  auto made = MakeDemoImage({.model = model});
  EXPECT_TRUE(made);
  DemoTones demo{std::move(made.value()), {}};
  EXPECT_TRUE(Reparse(demo.image, demo.table));
  // Decoding comes after Reparse because it works on the ringtones Reparse put in the table; the
  // Render checks below read the notes it fills.
  DecodeAllRingtones(demo.table);
  return demo;
}

// Each row holds a path, the kind expected when saving and the kind expected when loading. A
// ".wav" path saves as Wav but loads as Chunk. Extensions are matched with case, so ".TXT" falls
// to Chunk. A dot inside a folder name gives no extension, so "my.tones/b" is Chunk.
TEST(RingtoneFiles, KindsByExtension) {
  const std::tuple<const char*, RingtoneFileKind, std::optional<RingtoneFileKind>> cases[] = {
      {"a/b.txt", RingtoneFileKind::Nokring, RingtoneFileKind::Nokring},
      {"b.rttf", RingtoneFileKind::Nokring, RingtoneFileKind::Nokring},
      {"b.mid", RingtoneFileKind::Midi, RingtoneFileKind::Midi},
      {"b.wav", RingtoneFileKind::Wav, RingtoneFileKind::Chunk},
      {"b.TXT", RingtoneFileKind::Chunk, RingtoneFileKind::Chunk},  // case matters
      {"b.re", RingtoneFileKind::Chunk, RingtoneFileKind::Chunk},
      {"my.tones/b", RingtoneFileKind::Chunk, RingtoneFileKind::Chunk},
  };
  for (const auto& [path, save, load] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(SaveKindForExtension(FileExtension(path)), save);
    EXPECT_EQ(LoadKindForExtension(FileExtension(path)), load);
  }
}

// A single ringtone's default name is the model, "_" and the ringtone's name. The save-all default
// is the model alone.
TEST(RingtoneFiles, DefaultNamesAndSaveAllPaths) {
  auto [image, table] = DemoWithRingtones();
  EXPECT_EQ(RingtoneDefaultName(image, table, 0), "3310_Ring");
  EXPECT_EQ(SaveAllDefaultName(image), "3310");

  // These steps leave one PPM ringtone followed by the first MCU one. With 6 PPM and 3 MCU
  // ringtones, resizing to 7 keeps indices 0 to 6, and the erase removes 1 to 5, which leaves
  // [Ring, MCU_Ringtone0].
  table.ringtones.resize(static_cast<std::size_t>(table.ppmRingtoneCount) + 1);
  table.ringtones.erase(table.ringtones.begin() + 1, table.ringtones.begin() + table.ppmRingtoneCount);
  table.ringtones[0].name = "A";
  table.ppmRingtoneCount = 1;
  table.mcuRingtoneCount = 1;
  // Save all puts "_" and each ringtone's name before the extension of the chosen path. PPM
  // ringtones come first, then MCU ones.
  EXPECT_EQ(SaveAllPaths(table, "tones/x.mid"), (std::vector<std::string>{"tones/x_A.mid", "tones/x_MCU_Ringtone0.mid"}));
  // A "." in a folder name does not cut the base: the files stay in the
  // chosen folder.
  EXPECT_EQ(SaveAllPaths(table, "my.tones/x.txt"),
            (std::vector<std::string>{"my.tones/x_A.txt", "my.tones/x_MCU_Ringtone0.txt"}));
  // Save all writes both ".bin" and ".rttf" as chunk files with the ".re" extension.
  EXPECT_EQ(SaveAllPaths(table, "x.bin")[0], "x_A.re");
  EXPECT_EQ(SaveAllPaths(table, "x.rttf")[0], "x_A.re");  // Save all writes Nokring files for "txt" only

  // Names that no file system takes, and repeated names, never overwrite another ringtone.
  Ringtone slash = table.ringtones[0];
  slash.name = "AC/DC";
  // The list becomes [AC/DC, A, A, A, MCU_Ringtone0], with four PPM ringtones. The slash becomes
  // "_". The first "A" keeps its plain name and the later ones get "_2" and "_3".
  table.ringtones.insert(table.ringtones.begin(), {slash, table.ringtones[0], table.ringtones[0]});
  table.ppmRingtoneCount = 4;
  EXPECT_EQ(SaveAllPaths(table, "x.wav"),
            (std::vector<std::string>{"x_AC_DC.wav", "x_A.wav", "x_A_2.wav", "x_A_3.wav", "x_MCU_Ringtone0.wav"}));
}

TEST(ChunkFiles, PpmChunkLoadedIntoAnotherPpmRingtone) {
  auto [image, table] = DemoWithRingtones();
  IgnoreErrors errors;
  // The outer result says whether the call worked, and the inner value holds the bytes. Both are
  // checked before the bytes are read.
  auto chunk = RingtoneFileBytes(image, table, 2, RingtoneFileKind::Chunk, errors);  // "Message", SMS
  ASSERT_TRUE(chunk);
  ASSERT_TRUE(chunk.value());
  // Bytes 4 to 7 hold the entry length as big-endian. For a single exported entry it equals the
  // size of the whole file.
  ASSERT_EQ(ReadBE32(&(*chunk.value())[4]), chunk.value()->size());

  Ringtone& target = table.ringtones[0];  // "Ring", Ringtone
  // Loading a chunk takes the file's name, ID, short name and tones but keeps the target's type.
  ASSERT_TRUE(LoadRingtoneBytes(target, *chunk.value(), RingtoneFileKind::Chunk, true));
  EXPECT_EQ(target.name, "Message");
  EXPECT_EQ(target.id, 3u);
  EXPECT_EQ(std::string(target.shortName.begin(), target.shortName.end()), "SMS1");
  EXPECT_EQ(target.type, kTypeRingtone);  // the type stays
  EXPECT_EQ(Render(target.notes), "g#1/12 g#1/12 g#1/12");
}

TEST(ChunkFiles, A16BitPpmChunkLoadsBackWithItsName) {
  auto [image, table] = DemoWithRingtones("7110");
  IgnoreErrors errors;
  auto chunk = RingtoneFileBytes(image, table, 3, RingtoneFileKind::Chunk, errors);
  ASSERT_TRUE(chunk && chunk.value());
  // In the 16-bit name form, byte 16 is the high byte of the name count, and it is 0 for a short
  // name. In the 8-bit form that byte is the count itself.
  EXPECT_EQ((*chunk.value())[16], 0);  // 16-bit count
  Ringtone target;
  ASSERT_TRUE(LoadRingtoneBytes(target, *chunk.value(), RingtoneFileKind::Chunk, true));
  EXPECT_EQ(target.name, "Wake up");
  EXPECT_EQ(target.data, table.ringtones[3].data);
}

TEST(ChunkFiles, ShortEightBitChunksOfEveryTypeComeBackWhole) {
  // A "Call tone" named Ring with six data bytes: its name form must be
  // decided as the tone section decides it, whatever the type.
  for (std::uint32_t type : {kTypeRingtone, kTypeCallTone, kTypeSms, kTypeAlarmClock, kTypeYouWin}) {
    SCOPED_TRACE(type);
    Ringtone saved;
    saved.name = "Ring";
    saved.type = type;
    saved.data = {0x0A, 0x01, 0x5A, 0x10, 0x07, 0x0B};
    auto chunk = ChunkOfRingtone(saved);
    ASSERT_TRUE(chunk);
    // The 8-bit form is 16 fixed bytes, a count byte, the name, a 0, a 4-byte type and the data:
    // 16+1+4+1+4+6 = 32. That is already a multiple of 4, so no padding is added.
    ASSERT_EQ(chunk.value().size(), 32u);
    Ringtone loaded;
    ASSERT_TRUE(LoadRingtoneBytes(loaded, chunk.value(), RingtoneFileKind::Chunk, true));
    EXPECT_EQ(loaded.name, "Ring");
    EXPECT_EQ(loaded.data, saved.data);
  }
}

TEST(ChunkFiles, McuChunkIsEightBitAndLoadsBackUnchanged) {
  auto [image, table] = DemoWithRingtones();
  // MCU ringtones follow the PPM ones in the list, so index ppmRingtoneCount is the first MCU
  // ringtone.
  const std::size_t mcu = static_cast<std::size_t>(table.ppmRingtoneCount);
  IgnoreErrors errors;
  auto chunk = RingtoneFileBytes(image, table, mcu, RingtoneFileKind::Chunk, errors);
  ASSERT_TRUE(chunk && chunk.value());
  const Bytes& bytes = *chunk.value();
  EXPECT_EQ(bytes[16], 14);  // "MCU_Ringtone0" + 1
  EXPECT_EQ(std::string(bytes.begin() + 17, bytes.begin() + 30), "MCU_Ringtone0");
  EXPECT_EQ(Bytes(bytes.begin() + 8, bytes.begin() + 12), Bytes(4, 0));
  // The count of 14 puts the name at 17 to 29 and its 0 at 30. The type takes 31 to 34, so the
  // data starts at 35 with its 0x80.
  EXPECT_EQ(bytes[35], 0x80);  // the tone data as stored, prefix included

  const Ringtone before = table.ringtones[mcu];
  // The last argument is false for an MCU target. The data already starts with 0x80, so loading it
  // must not add a second one, and the padding of the entry is not taken in.
  ASSERT_TRUE(LoadRingtoneBytes(table.ringtones[mcu], bytes, RingtoneFileKind::Chunk, false));
  EXPECT_EQ(table.ringtones[mcu].data, before.data);  // no second prefix, no padding taken in
  EXPECT_EQ(table.ringtones[mcu].name, "MCU_Ringtone0");
  EXPECT_EQ(table.ringtones[mcu].id, before.id);

  // A PPM chunk (no prefix) loaded into an MCU ringtone gets one.
  auto ppmChunk = RingtoneFileBytes(image, table, 0, RingtoneFileKind::Chunk, errors);
  ASSERT_TRUE(ppmChunk && ppmChunk.value());
  // The PPM data has no 0x80, so loading it into an MCU ringtone puts 0x80 in front of its first
  // byte, 0x0A.
  ASSERT_TRUE(LoadRingtoneBytes(table.ringtones[mcu], *ppmChunk.value(), RingtoneFileKind::Chunk, false));
  EXPECT_EQ(table.ringtones[mcu].data[0], 0x80);
  EXPECT_EQ(table.ringtones[mcu].data[1], 0x0A);
}

TEST(ChunkFiles, LengthsThatDoNotFitAreRefusedChangingNothing) {
  Ringtone saved;
  saved.name = "Ring";
  saved.data = {0x0A, 0x01, 0x5A, 0x10, 0x07, 0x0B};
  // This is the 32-byte chunk of the eight-bit test above. Each case below changes only its length
  // field at bytes 4 to 7, or cuts the file.
  const Bytes good = ChunkOfRingtone(saved).value();
  struct Case {
    const char* what;
    Bytes bytes;
  };
  Bytes tooLong = good;
  WriteBE32(&tooLong[4], 33);
  Bytes tooShort = good;
  WriteBE32(&tooShort[4], 7);
  Bytes huge = good;
  WriteBE32(&huge[4], 0xFFFFFFF0);
  const Case cases[] = {
      {"entry longer than the file", tooLong},
      {"entry shorter than its fields", tooShort},
      {"length with the top bit set", huge},
      {"file of 5 bytes", Bytes(good.begin(), good.begin() + 5)},
      {"empty file", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ringtone target = saved;
    target.name = "Keep";
    // Each refusal reports BadInput and leaves the target's name as it was, so a failed load
    // changes nothing.
    const Status loaded = LoadRingtoneBytes(target, c.bytes, RingtoneFileKind::Chunk, true);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().code, ErrorCode::BadInput);  // the file is wrong, not the image
    EXPECT_EQ(target.name, "Keep");
  }
  // A shorter file end inside the entry's own bounds is fine: trailing bytes are ignored.
  Bytes longer = good;
  // The entry's own length is still 32, so the three extra bytes after it are ignored.
  longer.insert(longer.end(), {1, 2, 3});
  Ringtone target;
  EXPECT_TRUE(LoadRingtoneBytes(target, longer, RingtoneFileKind::Chunk, true));
  EXPECT_EQ(target.name, "Ring");
}

TEST(NokringFiles, LoadParsesAndEncodes) {
  Ringtone ppm;
  // A note without a length takes d=8 and one without an octave takes o=5. That gives "c6" and "p"
  // 30 units each, while the quarter "4e" gets 61.
  const std::string text = "Melody:d=8,o=5,b=125:c6,p,4e\n";
  ASSERT_TRUE(LoadRingtoneBytes(ppm, Bytes(text.begin(), text.end()), RingtoneFileKind::Nokring, true));
  EXPECT_EQ(ppm.name, "Melody");
  EXPECT_EQ(Render(ppm.notes), "c6/30 p/30 e5/61");
  EXPECT_EQ(ppm.data, (Bytes{0x0A, 0x01, 0x96, 30, 0x40, 30, 0x8E, 61, 0x07, 0x0B}));
  Ringtone mcu;
  mcu.name = "MCU_Ringtone1";
  // Loading into an MCU ringtone keeps its name, not "Melody", and the encoded data gets the 0x80
  // in front.
  ASSERT_TRUE(LoadRingtoneBytes(mcu, Bytes(text.begin(), text.end()), RingtoneFileKind::Nokring, false));
  EXPECT_EQ(mcu.name, "MCU_Ringtone1");
  EXPECT_EQ(mcu.data[0], 0x80);
}

TEST(MidiExport, MacroStringTempoAndNotice) {
  Ringtone ringtone;
  ringtone.notes = Notes("c5/0 d5/0 p/0 e6/0");
  // All four notes get length 4, then the last becomes a dotted 8. The string writes an octave or
  // a length only when it changes, and the pause as "P" with its length.
  for (ToneNote& note : ringtone.notes) note.length = 4;
  ringtone.notes[3].length = 8;
  ringtone.notes[3].dotted = 1;
  EXPECT_EQ(MidiMacroString(ringtone), "MBO5l4cdP4O6l8e.");

  EXPECT_EQ(kMidiCopyright.size(), 33u);
  ringtone.tempo = 100;
  IgnoreErrors errors;
  const MidiBytes midi = RingtoneMidi(ringtone, errors);
  EXPECT_TRUE(errors.last.empty());
  // Header, then MTrk; the copyright first, then the time signature, then
  // the tempo: 750000 microseconds per quarter of 96 ticks, so that a tick
  // lasts one duration unit (1/128 second) whatever the ringtone's tempo.
  ASSERT_GT(midi.size(), 22u + 4 + 33 + 8 + 7);
  EXPECT_EQ(std::string(midi.begin() + 26, midi.begin() + 59), kMidiCopyright);
  const std::size_t tempo = 22 + 4 + 33 + 8;
  EXPECT_EQ(Bytes(midi.begin() + static_cast<std::ptrdiff_t>(tempo), midi.begin() + static_cast<std::ptrdiff_t>(tempo) + 7),
            (Bytes{0x00, 0xFF, 0x51, 0x03, 0x0B, 0x71, 0xB0}));
  EXPECT_EQ(Bytes(midi.begin() + static_cast<std::ptrdiff_t>(tempo) + 7, midi.begin() + static_cast<std::ptrdiff_t>(tempo) + 10),
            (Bytes{0x00, 0xC2, 70}));

  ringtone.tempo = 0;  // the ringtone's tempo takes no part
  const MidiBytes fallback = RingtoneMidi(ringtone, errors);
  const std::uint32_t microseconds = (std::uint32_t{fallback[tempo + 4]} << 16) |
                                     (std::uint32_t{fallback[tempo + 5]} << 8) | std::uint32_t{fallback[tempo + 6]};
  EXPECT_EQ(microseconds, 750000u);
}

// A ringtone without notes gives a successful call that returns false and writes no file. Ringtone
// 1 still has notes and is written.
TEST(WavFiles, NoNotesNoFile) {
  auto [image, table] = DemoWithRingtones();
  table.ringtones[0].notes.clear();
  TempDir dir;
  IgnoreErrors errors;
  auto written = WriteRingtoneFile(image, table, dir.File("a.wav"), 0, RingtoneFileKind::Wav, errors);
  ASSERT_TRUE(written);
  EXPECT_FALSE(written.value());
  EXPECT_TRUE(dir.Names().empty());
  written = WriteRingtoneFile(image, table, dir.File("b.wav"), 1, RingtoneFileKind::Wav, errors);
  ASSERT_TRUE(written);
  EXPECT_TRUE(written.value());
  // The expected size is the 44-byte WAV header plus 2*3*(44100*8/128) bytes. With integer
  // division 44100*8/128 is 2756, so the file is 44 + 16536 = 16580 bytes.
  EXPECT_EQ(ReadAll(dir.File("b.wav")).size(), 44u + 2 * 3 * (44100 * 8 / 128));
}

}  // namespace
}  // namespace kestrix
