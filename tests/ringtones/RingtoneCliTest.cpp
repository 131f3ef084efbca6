// kestrix-cli's ringtone commands as a black box: rebuild, export, import,
// dump and apply, convert and mml.

#include <fstream>

#include "../cli/CliHarness.h"
#include "core/PhoneModel.h"
#include "midi/SmfBuilder.h"

namespace kestrix::clitest {
namespace {

// Reads the whole file in binary mode, so bytes come back without newline translation; a file that
// cannot be opened yields an empty string rather than an error.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Binary mode writes the text byte for byte, which the escape test relies on to put raw control
// bytes and 0xFF into its input file.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

class RingtoneCli : public CliTest {
 protected:
  // Runs "dump" limited to the ringtones and returns only the "ringtones" array of the printed
  // JSON; a non-zero status is reported with the tool's stderr.
  nlohmann::ordered_json DumpRingtones(const std::string& image) const {
    const RunResult dumped = Cli({"dump", image, "--only", "ringtones"});
    EXPECT_EQ(dumped.status, 0) << dumped.err;
    return nlohmann::ordered_json::parse(dumped.out)["ringtones"];
  }
};

// For every known phone model, rebuilding the ringtone tables must give exactly the same bytes as
// a plain save, so an untouched table round-trips without change.
TEST_F(RingtoneCli, RebuildEqualsSaveForEveryModel) {
  for (const PhoneModelEntry& entry : PhoneModels()) {
    const std::string model(entry.model);
    SCOPED_TRACE(model);
    const fs::path image = Demo(model + ".fls", model);
    // The model must report a ringtone editor; otherwise the comparison below would test nothing.
    ASSERT_EQ(InfoJson(image.string())["editors"]["ringtones"], true);
    ASSERT_EQ(Cli({"rebuild", image.string(), "rebuilt.fls"}).status, 0);
    ASSERT_EQ(Cli({"save", image.string(), "saved.fls"}).status, 0);
    EXPECT_EQ(ReadBytes(dir / "rebuilt.fls"), ReadBytes(dir / "saved.fls"));
  }
}

// The output extension selects the format: .txt gives Nokring text, .re the raw 40-byte chunk,
// .mid a file starting with the MIDI header tag "MThd", and .wav audio.
TEST_F(RingtoneCli, ExportEachKind) {
  const fs::path image = Demo("demo.fls");
  ASSERT_EQ(Cli({"ringtones", "export", image.string(), "0", "ring.txt"}).status, 0);
  EXPECT_EQ(ReadText(dir / "ring.txt"), "Ring:d=32,o=1,b=60,l=15:c,d,e,c,d");
  ASSERT_EQ(Cli({"ringtones", "export", image.string(), "0", "ring.re"}).status, 0);
  EXPECT_EQ(ReadBytes(dir / "ring.re").size(), 40u);
  ASSERT_EQ(Cli({"ringtones", "export", image.string(), "0", "ring.mid"}).status, 0);
  EXPECT_EQ(ReadText(dir / "ring.mid").substr(0, 4), "MThd");
  ASSERT_EQ(Cli({"ringtones", "export", image.string(), "6", "mcu.wav"}).status, 0);
  // 44 bytes is the WAV header; the data part is 2 * 3 * (705600 / 128) with integer division,
  // that is 2 * 3 * 5512 = 33072 bytes, 33116 in all.
  EXPECT_EQ(ReadBytes(dir / "mcu.wav").size(), 44u + 2 * 3 * (44100 * 16 / 128));

  // The demo holds nine ringtones, indexes 0 to 8, so index 9 must fail with an "out of range"
  // message.
  const RunResult outOfRange = Cli({"ringtones", "export", image.string(), "9", "x.txt"});
  EXPECT_EQ(outOfRange.status, 1);
  EXPECT_NE(outOfRange.err.find("out of range"), std::string::npos);
  // A non-numeric index fails too, and neither failed export may leave x.txt behind.
  EXPECT_EQ(Cli({"ringtones", "export", image.string(), "one", "x.txt"}).status, 1);
  EXPECT_FALSE(fs::exists(dir / "x.txt"));
}

// export-all writes one file per ringtone, named stem + "_" + ringtone name, with the extension
// taken from the given path; all nine names are checked.
TEST_F(RingtoneCli, ExportAllNamesFilesAfterThePathStem) {
  const fs::path image = Demo("demo.fls");
  fs::create_directories(dir / "tones");
  ASSERT_EQ(Cli({"ringtones", "export-all", image.string(), "tones/x.mid"}).status, 0);
  for (const char* name : {"Ring", "Beep", "Message", "Wake up", "Snake", "Fanfare", "MCU_Ringtone0", "MCU_Ringtone2"}) {
    EXPECT_TRUE(fs::exists(dir / "tones" / (std::string("x_") + name + ".mid"))) << name;
  }
  // A path with no extension falls back to raw chunks, as the 40-byte "y_Ring.re" shows.
  ASSERT_EQ(Cli({"ringtones", "export-all", image.string(), "tones/y"}).status, 0);
  EXPECT_EQ(ReadBytes(dir / "tones" / "y_Ring.re").size(), 40u);
}

TEST_F(RingtoneCli, ImportLoadsWritesAndVerifies) {
  const fs::path image = Demo("demo.fls");
  WriteText(dir / "tune.txt", "Tune:d=8,o=5,b=125:c6,p,4e");
  // Importing into slot 1 writes a new image; "verify" must accept it before the dump checks what
  // was stored.
  ASSERT_EQ(Cli({"ringtones", "import", image.string(), "1", "tune.txt", "out.fls"}).status, 0);
  EXPECT_EQ(Cli({"verify", "out.fls"}).status, 0);
  auto tones = DumpRingtones("out.fls");
  EXPECT_EQ(tones[1]["name"], "Tune");
  EXPECT_EQ(tones[1]["tones"], "1E 6c\t1E p\t3D 5e");
  EXPECT_EQ(tones[1]["type"], 0x0002FC0A);  // the type stays

  // A chunk of an MCU ringtone loads back into it without change.
  ASSERT_EQ(Cli({"ringtones", "export", image.string(), "7", "mcu.re"}).status, 0);
  // Exporting slot 7's chunk and importing it back must give the same bytes as a plain save, so an
  // unchanged chunk passes through import untouched.
  ASSERT_EQ(Cli({"ringtones", "import", image.string(), "7", "mcu.re", "same.fls"}).status, 0);
  ASSERT_EQ(Cli({"save", image.string(), "saved.fls"}).status, 0);
  EXPECT_EQ(ReadBytes(dir / "same.fls"), ReadBytes(dir / "saved.fls"));

  const RunResult midi = Cli({"ringtones", "import", image.string(), "0", "ring.mid", "no.fls"});
  EXPECT_EQ(midi.status, 1);  // there is no such file
  EXPECT_FALSE(fs::exists(dir / "no.fls"));
}

TEST_F(RingtoneCli, MidiFilesImportAndConvert) {
  using kestrix::testing::Smf;
  using kestrix::testing::SmfTrack;
  // Track 1 plays three notes on channel 1, track 2 two notes on channel 3
  // and five drum notes; at 120 beats a minute 96 ticks are 64 units.
  SmfTrack one;
  // The fifth argument is the velocity; 60, 64 and 67 are the MIDI keys for C, E and G, which come
  // out as c, e, g at octave 5.
  one.Note(0, 1, 60, 96).Note(0, 1, 64, 96).Note(0, 1, 67, 96, 110).End();
  SmfTrack two;
  // 1200 ticks at 96 per quarter note is 12.5 quarters, and at 120 beats a minute that is 6.25 s,
  // which the warning below rounds to "6.3 s".
  two.Note(0, 3, 72, 96).Note(0, 3, 74, 1200);
  // Five drum notes on channel 10 share track 2 with the melody; "--channel 10" below converts
  // them on their own.
  for (int i = 0; i < 5; ++i) two.Note(0, 10, 36, 10);
  WriteBytes(dir / "song.mid", Smf(1, 96, {one, two.End()}));

  // Without --track the first track is used and the name comes from the file stem, giving "song"
  // with c, e, g.
  ASSERT_EQ(Cli({"ringtone", "convert", "song.mid", "song.txt"}).status, 0);
  EXPECT_EQ(ReadText(dir / "song.txt"), "song:d=32,o=5,b=15,l=15:c,e,g");
  // Track 2's long note is split rather than refused: the run succeeds but warns on stderr.
  const RunResult second = Cli({"ringtone", "convert", "song.mid", "two.txt", "--track", "2"});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.err,
            "kestrix-cli: song.mid: note 2 (d6, 6.3 s) is longer than a ringtone note can be; it became 4 notes in a row\n");
  ASSERT_EQ(Cli({"ringtone", "convert", "song.mid", "drums.txt", "--channel", "10"}).status, 0);

  const fs::path image = Demo("demo.fls");
  const RunResult imported = Cli({"ringtones", "import", image.string(), "1", "song.mid", "out.fls"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(Cli({"verify", "out.fls"}).status, 0);
  auto tones = DumpRingtones("out.fls");
  // Importing a MIDI file replaces the notes only; the slot keeps its own name.
  EXPECT_EQ(tones[1]["tones"], "40 5c\t40 5e\t40 5G");  // velocity 110 is loud
  EXPECT_NE(tones[1]["name"], "song");                   // the name stays

  struct Refusal {
    std::vector<std::string> arguments;
    std::string message;
  };
  // The second argument of Smf is the division, so this file declares 0 ticks per quarter note,
  // which both convert and import must refuse.
  std::vector<std::uint8_t> zeroDivision = Smf(0, 0, {SmfTrack().Note(0, 1, 60, 96).End()});
  WriteBytes(dir / "zero.mid", zeroDivision);
  WriteBytes(dir / "drums.mid", Smf(0, 96, {SmfTrack().Note(0, 10, 36, 96).End()}));
  {
    std::ofstream big(dir / "big.mid", std::ios::binary);
    // Seeking to 4 MiB and writing one byte makes a 4194305-byte file, one byte over the
    // 4194304-byte limit named in the refusal.
    big.seekp(4 * 1024 * 1024);
    big.put('\0');
  }
  // Each entry pairs a command with a part of the error text it must print; "drums" is a marker
  // for the drums.mid case, whose text is checked separately below.
  const Refusal refusals[] = {
      {{"ringtone", "convert", "song.mid", "x.txt", "--track", "3"},
       "song.mid: the MIDI file has 2 tracks, so there is no track 3"},
      {{"ringtone", "convert", "song.mid", "x.txt", "--track", "99"},
       "song.mid: the MIDI file has 2 tracks, so there is no track 99"},
      {{"ringtone", "convert", "song.mid", "x.txt", "--channel", "17"}, "--channel must be a number from 1 to 16"},
      {{"ringtone", "convert", "song.txt", "x.txt", "--track", "1"}, "--track applies to MIDI files only"},
      {{"ringtone", "convert", "zero.mid", "x.txt"}, "zero.mid: the MIDI file gives 0 ticks per quarter note"},
      {{"ringtone", "convert", "drums.mid", "x.txt"}, "drums"},
      {{"ringtone", "convert", "big.mid", "x.txt"}, "big.mid is too large for a MIDI file (4194305 bytes, at most 4194304)"},
      {{"ringtones", "import", image.string(), "1", "zero.mid", "x.fls"}, "0 ticks per quarter note"},
      {{"ringtones", "import", image.string(), "1", "big.mid", "x.fls"}, "is too large for a MIDI file"},
  };
  // Every refusal must exit with 1 and create neither x.txt nor x.fls.
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.arguments[2]);
    const RunResult run = Cli(r.arguments);
    EXPECT_EQ(run.status, 1);
    if (r.message == "drums") {
      EXPECT_NE(run.err.find("only drum notes (channel 10)"), std::string::npos) << run.err;
    } else {
      EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(dir / "x.txt"));
    EXPECT_FALSE(fs::exists(dir / "x.fls"));
  }
}

TEST_F(RingtoneCli, MidiFilesAreReadByTheirHeaderWhateverTheirName) {
  using kestrix::testing::Smf0;
  using kestrix::testing::SmfTrack;
  // A one-track MIDI file with C and E; the loop below writes it under names with other extensions
  // and with none.
  const auto midi = Smf0(SmfTrack().Note(0, 1, 60, 96).Note(0, 1, 64, 96).End());
  const fs::path image = Demo("demo.fls");
  // Each name must still be read as MIDI by its header, so conversion and import give the same
  // notes as a .mid file; out.txt and out.fls are overwritten each round.
  for (const char* name : {"song.midi", "song.kar", "song.MID", "song.txt", "song"}) {
    SCOPED_TRACE(name);
    WriteBytes(dir / name, midi);
    const RunResult converted = Cli({"ringtone", "convert", name, "out.txt", "--track", "1"});
    ASSERT_EQ(converted.status, 0) << converted.err;
    EXPECT_EQ(ReadText(dir / "out.txt"), "song:d=32,o=5,b=15,l=15:c,e");  // named after the file, as .mid files are
    const RunResult imported = Cli({"ringtones", "import", image.string(), "0", name, "out.fls"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(DumpRingtones("out.fls")[0]["tones"], "40 5c\t40 5e");
  }
  // A header length of 5 is said to be too short, whatever the name.
  auto cut = midi;
  // Byte 7 is the low byte of the big-endian header length after "MThd", normally 6; setting it to
  // 5 must be reported as too short.
  cut[7] = 5;
  WriteBytes(dir / "cut.kar", cut);
  const RunResult refused = Cli({"ringtone", "convert", "cut.kar", "x.txt"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("cut.kar: the MIDI file header's length (5) is below 6"), std::string::npos) << refused.err;
}

TEST_F(RingtoneCli, InputNeverReachesTheTerminalRaw) {
  // A token with an escape sequence, a name with a newline and 8-bit bytes
  // that are no UTF-8: every warning and failure shows them escaped.
  WriteText(dir / "esc.txt", "Tune\x1b]0;x\x07:d=4,o=5,b=120:c,\x1b[31mzz\xff");
  // The run succeeds despite the bad name and the bad note; each problem gives one warning with
  // control and non-UTF-8 bytes shown as \x escapes.
  const RunResult converted = Cli({"ringtone", "convert", "esc.txt", "out.txt"});
  ASSERT_EQ(converted.status, 0) << converted.err;
  EXPECT_EQ(converted.err,
            "kestrix-cli: esc.txt: the name \"Tune\\x1B]0;x\\x07\" holds control characters; they became \"_\"\n"
            "kestrix-cli: esc.txt: note 2 \"\\x1B[31mzz\\xFF\" is not a note; it became a pause\n");
  // In the written text the control characters became "_" and the bad note a pause "p".
  EXPECT_EQ(ReadText(dir / "out.txt"), "Tune_]0;x_:d=4,o=5,b=120,l=15:c,p");
  // A binary file read as a Nokring text is refused.
  std::vector<std::uint8_t> binary(4000);
  // Because 131 is odd, each run of 256 bytes takes every byte value once, so the file is plainly
  // not text.
  for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<std::uint8_t>(i * 131 + 7);
  WriteBytes(dir / "bin.txt", binary);
  const RunResult refused = Cli({"ringtone", "convert", "bin.txt", "x.wav"});
  EXPECT_EQ(refused.status, 1);
  // rfind with position 0 is a prefix test: the error must start with this text.
  EXPECT_EQ(refused.err.rfind("kestrix-cli: bin.txt: the file is no ringtone text: ", 0), 0u) << refused.err;
  // The only newline is the last character, so the whole error is one line even though it quotes
  // the binary content.
  EXPECT_EQ(refused.err.find('\n'), refused.err.size() - 1);
  EXPECT_FALSE(fs::exists(dir / "x.wav"));
}

TEST_F(RingtoneCli, NamesANokringTextCannotHoldAreReplacedAndSaid) {
  using kestrix::testing::Smf0;
  using kestrix::testing::SmfTrack;
  // The colon in the file name is the Nokring field separator, so it cannot appear in the name.
  WriteBytes(dir / "Song: d=4,x.mid", Smf0(SmfTrack().Note(0, 1, 60, 96).Note(0, 1, 64, 96).End()));
  const RunResult converted = Cli({"ringtone", "convert", "Song: d=4,x.mid", "out.txt"});
  ASSERT_EQ(converted.status, 0) << converted.err;
  EXPECT_EQ(converted.err, "kestrix-cli: out.txt: the name \"Song: d=4,x\" holds \":\", which a Nokring text cannot "
                           "hold there; it was written as \"Song_ d=4,x\"\n");
  EXPECT_EQ(ReadText(dir / "out.txt"), "Song_ d=4,x:d=32,o=5,b=15,l=15:c,e");
  // Read back, it is the same ringtone: the same name, octave and notes.
  ASSERT_EQ(Cli({"ringtone", "convert", "out.txt", "again.txt"}).status, 0);
  // Converting the written text again must give the same text, proving the "_" replacement is
  // stable.
  EXPECT_EQ(ReadText(dir / "again.txt"), ReadText(dir / "out.txt"));
}

TEST_F(RingtoneCli, AnImageWithoutPpmSaysItsMcuRingtonesAreThere) {
  const fs::path demo = Demo("demo.fls");
  std::vector<std::uint8_t> bytes = ReadBytes(demo);
  // Reads the PPM offset from "info" so that one byte inside the PPM can be damaged.
  const auto ppm = InfoJson("demo.fls")["ppm"]["offset"].get<std::size_t>();
  bytes[ppm + 2] = 'X';  // the PPM is no longer found
  WriteBytes(dir / "noppm.fls", bytes);
  // Without the PPM every ringtone command fails, and the message names the MCU ringtones that are
  // still present.
  const RunResult run = Cli({"ringtones", "export", "noppm.fls", "0", "x.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "kestrix-cli: noppm.fls has no PPM: its MCU holds 3 ringtones (MCU_Ringtone0 to MCU_Ringtone2), "
                     "but the ringtone commands need the PPM's tone section as well\n");
}

TEST_F(RingtoneCli, NokringReadersSayWhatTheyChanged) {
  // The fourth token "zz" is not a note; conversion goes on, turns it into a pause and warns once.
  WriteText(dir / "fanfare.txt", "Fanfare:d=4,o=5,b=120:c,e,g,zz");
  const RunResult converted = Cli({"ringtone", "convert", "fanfare.txt", "out.txt"});
  ASSERT_EQ(converted.status, 0);
  EXPECT_EQ(ReadText(dir / "out.txt"), "Fanfare:d=4,o=5,b=120,l=15:c,e,g,p");
  EXPECT_EQ(converted.err, "kestrix-cli: fanfare.txt: note 4 \"zz\" is not a note; it became a pause\n");

  // A whole note (d=1) at 45 beats a minute lasts 4 * 60 / 45 = 5.33 s, shown as "5.3 s" and cut
  // down to 2.0 s on import.
  WriteText(dir / "slow.txt", "t:d=1,o=5,b=45:c");
  const fs::path image = Demo("demo.fls");
  const RunResult imported = Cli({"ringtones", "import", image.string(), "0", "slow.txt", "out.fls"});
  ASSERT_EQ(imported.status, 0);
  EXPECT_NE(imported.err.find("slow.txt: note 1 (c5, 5.3 s) is longer than a ringtone note can be; it was shortened "
                              "to 2.0 s\n"),
            std::string::npos)
      << imported.err;
}

TEST_F(RingtoneCli, DumpApplyRoundTripAndEdits) {
  const fs::path image = Demo("demo.fls");
  const RunResult dumped = Cli({"dump", image.string(), "--only", "ringtones"});
  ASSERT_EQ(dumped.status, 0);
  WriteText(dir / "model.json", dumped.out);
  // Applying an unedited dump must give the same bytes as a rebuild.
  ASSERT_EQ(Cli({"apply", image.string(), "model.json", "applied.fls"}).status, 0);
  ASSERT_EQ(Cli({"rebuild", image.string(), "rebuilt.fls"}).status, 0);
  EXPECT_EQ(ReadBytes(dir / "applied.fls"), ReadBytes(dir / "rebuilt.fls"));

  // Drop the first PPM ringtone, add one from Nokring text, rename one.
  auto document = nlohmann::ordered_json::parse(dumped.out);
  auto& list = document["ringtones"];
  // After dropping item 0 the PPM ringtones are indexes 0 to 4; inserting at 5 puts "New" last
  // among them, so the list grows back to 9 and index 6 is the first MCU ringtone.
  list.erase(0);
  list[0]["name"] = "Renamed";
  list.insert(list.begin() + 5, nlohmann::ordered_json{{"place", "PPM"}, {"name", "New"}, {"nokring", "X:d=4,o=5,b=63:c,d"}});
  WriteText(dir / "edited.json", document.dump());
  ASSERT_EQ(Cli({"apply", image.string(), "edited.json", "edited.fls"}).status, 0);
  const auto tones = DumpRingtones("edited.fls");
  ASSERT_EQ(tones.size(), 9u);
  EXPECT_EQ(tones[0]["name"], "Renamed");
  EXPECT_EQ(tones[5]["name"], "New");
  EXPECT_EQ(tones[5]["tones"], "79 5c\t79 5d");
  EXPECT_EQ(tones[6]["place"], "MCU");

  // Invalid items fail the whole command, naming the item; nothing is written.
  const std::pair<const char*, nlohmann::ordered_json> bad[] = {
      {"ringtone 0", {{"place", "PPM"}, {"data", "0G"}}},
      {"ringtone 0", {{"place", "PPM"}, {"name", std::string(127, 'n')}}},
      {"ringtone 0", {{"place", "ROM"}}},
  };
  // Each bad item replaces item 0, and the error must name "ringtone 0"; no output image may be
  // written.
  for (const auto& [what, item] : bad) {
    auto broken = document;
    broken["ringtones"][0] = item;
    WriteText(dir / "bad.json", broken.dump());
    const RunResult applied = Cli({"apply", image.string(), "bad.json", "bad.fls"});
    EXPECT_EQ(applied.status, 1) << item;
    EXPECT_NE(applied.err.find(what), std::string::npos) << applied.err;
    EXPECT_FALSE(fs::exists(dir / "bad.fls"));
  }
  auto missingMcu = document;
  // Dropping the last entry, an MCU ringtone, must make apply fail as well.
  missingMcu["ringtones"].erase(missingMcu["ringtones"].size() - 1);
  WriteText(dir / "bad.json", missingMcu.dump());
  EXPECT_EQ(Cli({"apply", image.string(), "bad.json", "bad.fls"}).status, 1);
}

TEST_F(RingtoneCli, ConvertWithoutAnImage) {
  WriteText(dir / "in.txt", "Melody:d=8,o=5,b=125:c6,p,4e");
  // Converting to .re needs no image: the text becomes a raw chunk, checked by byte below.
  ASSERT_EQ(Cli({"ringtone", "convert", "in.txt", "out.re"}).status, 0);
  const auto chunk = ReadBytes(dir / "out.re");
  ASSERT_GE(chunk.size(), 24u);
  EXPECT_EQ(chunk[16], 7);  // 8-bit form, "Melody"
  EXPECT_EQ(std::string(chunk.begin() + 17, chunk.begin() + 23), "Melody");
  ASSERT_EQ(Cli({"ringtone", "convert", "out.re", "back.txt"}).status, 0);
  // A chunk is decoded and quantized: durations 30, 30, 61 give tempo 960 / 30.
  EXPECT_EQ(ReadText(dir / "back.txt"), "Melody:d=32,o=5,b=32,l=15:c6,p,16e");
  ASSERT_EQ(Cli({"ringtone", "convert", "in.txt", "out.rttf"}).status, 0);
  EXPECT_EQ(ReadText(dir / "out.rttf"), "Melody:d=8,o=5,b=125,l=15:c6,p,4e");

  // A header with no notes is refused and leaves no .wav behind.
  WriteText(dir / "empty.txt", "Nothing:d=4,o=5,b=63:");
  const RunResult noNotes = Cli({"ringtone", "convert", "empty.txt", "empty.wav"});
  EXPECT_EQ(noNotes.status, 1);
  EXPECT_NE(noNotes.err.find("no notes"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "empty.wav"));
  // A missing input file fails with status 1.
  EXPECT_EQ(Cli({"ringtone", "convert", "missing.txt", "x.mid"}).status, 1);
}

TEST_F(RingtoneCli, MmlWritesEvenAfterAMacroError) {
  // In the written file, byte 30 is a MIDI note-on status; its low nibble is the channel minus
  // one, so channel 2 gives 0x92.
  ASSERT_EQ(Cli({"mml", "L4C", "a.mid", "--channel", "2", "--tempo", "120"}).status, 0);
  const auto bytes = ReadBytes(dir / "a.mid");
  ASSERT_EQ(bytes.size(), 45u);
  EXPECT_EQ(bytes[30], 0x92);

  // "H" is not a valid MML command: the run exits with 1 and prints the parser's own message, but
  // b.mid is still written.
  const RunResult failed = Cli({"mml", "CD H", "b.mid"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, "kestrix-cli: An der folgenden Stelle ist ein Fehler aufgetreten:  H\n");
  EXPECT_TRUE(fs::exists(dir / "b.mid"));
  // With "--channel 16" the command is refused before anything is written, unlike the macro error
  // above.
  EXPECT_EQ(Cli({"mml", "C", "c.mid", "--channel", "16"}).status, 1);
  EXPECT_FALSE(fs::exists(dir / "c.mid"));
}

}  // namespace
}  // namespace kestrix::clitest
