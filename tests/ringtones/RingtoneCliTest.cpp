// kestrix-cli's ringtone commands as a black box: rebuild, export, import,
// dump and apply, convert and mml.

#include <fstream>

#include "../cli/CliHarness.h"
#include "core/PhoneModel.h"

namespace kestrix::clitest {
namespace {

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

class RingtoneCli : public CliTest {
 protected:
  nlohmann::ordered_json DumpRingtones(const std::string& image) const {
    const RunResult dumped = Cli({"dump", image, "--only", "ringtones"});
    EXPECT_EQ(dumped.status, 0) << dumped.err;
    return nlohmann::ordered_json::parse(dumped.out)["ringtones"];
  }
};

TEST_F(RingtoneCli, RebuildEqualsSaveForEveryModel) {
  for (const PhoneModelEntry& entry : PhoneModels()) {
    const std::string model(entry.model);
    SCOPED_TRACE(model);
    const fs::path image = Demo(model + ".fls", model);
    ASSERT_EQ(InfoJson(image.string())["editors"]["ringtones"], true);
    ASSERT_EQ(Cli({"rebuild", image.string(), "rebuilt.fls"}).status, 0);
    ASSERT_EQ(Cli({"save", image.string(), "saved.fls"}).status, 0);
    EXPECT_EQ(ReadBytes(dir / "rebuilt.fls"), ReadBytes(dir / "saved.fls"));
  }
}

TEST_F(RingtoneCli, ExportEachKind) {
  const fs::path image = Demo("demo.fls");
  ASSERT_EQ(Cli({"ringtones", "export", image.string(), "0", "ring.txt"}).status, 0);
  EXPECT_EQ(ReadText(dir / "ring.txt"), "Ring:d=32,o=1,b=60,l=15:c,d,e,c,d");
  ASSERT_EQ(Cli({"ringtones", "export", image.string(), "0", "ring.re"}).status, 0);
  EXPECT_EQ(ReadBytes(dir / "ring.re").size(), 40u);
  ASSERT_EQ(Cli({"ringtones", "export", image.string(), "0", "ring.mid"}).status, 0);
  EXPECT_EQ(ReadText(dir / "ring.mid").substr(0, 4), "MThd");
  ASSERT_EQ(Cli({"ringtones", "export", image.string(), "6", "mcu.wav"}).status, 0);
  EXPECT_EQ(ReadBytes(dir / "mcu.wav").size(), 44u + 2 * 3 * (44100 * 16 / 128));

  const RunResult outOfRange = Cli({"ringtones", "export", image.string(), "9", "x.txt"});
  EXPECT_EQ(outOfRange.status, 1);
  EXPECT_NE(outOfRange.err.find("out of range"), std::string::npos);
  EXPECT_EQ(Cli({"ringtones", "export", image.string(), "one", "x.txt"}).status, 1);
  EXPECT_FALSE(fs::exists(dir / "x.txt"));
}

TEST_F(RingtoneCli, ExportAllNamesFilesAfterThePathStem) {
  const fs::path image = Demo("demo.fls");
  fs::create_directories(dir / "tones");
  ASSERT_EQ(Cli({"ringtones", "export-all", image.string(), "tones/x.mid"}).status, 0);
  for (const char* name : {"Ring", "Beep", "Message", "Wake up", "Snake", "Fanfare", "MCU_Ringtone0", "MCU_Ringtone2"}) {
    EXPECT_TRUE(fs::exists(dir / "tones" / (std::string("x_") + name + ".mid"))) << name;
  }
  ASSERT_EQ(Cli({"ringtones", "export-all", image.string(), "tones/y"}).status, 0);
  EXPECT_EQ(ReadBytes(dir / "tones" / "y_Ring.re").size(), 40u);
}

TEST_F(RingtoneCli, ImportLoadsWritesAndVerifies) {
  const fs::path image = Demo("demo.fls");
  WriteText(dir / "tune.txt", "Tune:d=8,o=5,b=125:c6,p,4e");
  ASSERT_EQ(Cli({"ringtones", "import", image.string(), "1", "tune.txt", "out.fls"}).status, 0);
  EXPECT_EQ(Cli({"verify", "out.fls"}).status, 0);
  auto tones = DumpRingtones("out.fls");
  EXPECT_EQ(tones[1]["name"], "Tune");
  EXPECT_EQ(tones[1]["tones"], "1E 6c\t1E p\t3D 5e");
  EXPECT_EQ(tones[1]["type"], 0x0002FC0A);  // the type stays

  // A chunk of an MCU ringtone loads back into it without change.
  ASSERT_EQ(Cli({"ringtones", "export", image.string(), "7", "mcu.re"}).status, 0);
  ASSERT_EQ(Cli({"ringtones", "import", image.string(), "7", "mcu.re", "same.fls"}).status, 0);
  ASSERT_EQ(Cli({"save", image.string(), "saved.fls"}).status, 0);
  EXPECT_EQ(ReadBytes(dir / "same.fls"), ReadBytes(dir / "saved.fls"));

  const RunResult midi = Cli({"ringtones", "import", image.string(), "0", "ring.mid", "no.fls"});
  EXPECT_EQ(midi.status, 1);
  EXPECT_FALSE(fs::exists(dir / "no.fls"));
}

TEST_F(RingtoneCli, DumpApplyRoundTripAndEdits) {
  const fs::path image = Demo("demo.fls");
  const RunResult dumped = Cli({"dump", image.string(), "--only", "ringtones"});
  ASSERT_EQ(dumped.status, 0);
  WriteText(dir / "model.json", dumped.out);
  ASSERT_EQ(Cli({"apply", image.string(), "model.json", "applied.fls"}).status, 0);
  ASSERT_EQ(Cli({"rebuild", image.string(), "rebuilt.fls"}).status, 0);
  EXPECT_EQ(ReadBytes(dir / "applied.fls"), ReadBytes(dir / "rebuilt.fls"));

  // Drop the first PPM ringtone, add one from Nokring text, rename one.
  auto document = nlohmann::ordered_json::parse(dumped.out);
  auto& list = document["ringtones"];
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
  missingMcu["ringtones"].erase(missingMcu["ringtones"].size() - 1);
  WriteText(dir / "bad.json", missingMcu.dump());
  EXPECT_EQ(Cli({"apply", image.string(), "bad.json", "bad.fls"}).status, 1);
}

TEST_F(RingtoneCli, ConvertWithoutAnImage) {
  WriteText(dir / "in.txt", "Melody:d=8,o=5,b=125:c6,p,4e");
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

  WriteText(dir / "empty.txt", "Nothing:d=4,o=5,b=63:");
  const RunResult noNotes = Cli({"ringtone", "convert", "empty.txt", "empty.wav"});
  EXPECT_EQ(noNotes.status, 1);
  EXPECT_NE(noNotes.err.find("no notes"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "empty.wav"));
  EXPECT_EQ(Cli({"ringtone", "convert", "missing.txt", "x.mid"}).status, 1);
}

TEST_F(RingtoneCli, MmlWritesEvenAfterAMacroError) {
  ASSERT_EQ(Cli({"mml", "L4C", "a.mid", "--channel", "2", "--tempo", "120"}).status, 0);
  const auto bytes = ReadBytes(dir / "a.mid");
  ASSERT_EQ(bytes.size(), 45u);
  EXPECT_EQ(bytes[30], 0x92);

  const RunResult failed = Cli({"mml", "CD H", "b.mid"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, "kestrix-cli: An der folgenden Stelle ist ein Fehler aufgetreten:  H\n");
  EXPECT_TRUE(fs::exists(dir / "b.mid"));
  EXPECT_EQ(Cli({"mml", "C", "c.mid", "--channel", "16"}).status, 1);
  EXPECT_FALSE(fs::exists(dir / "c.mid"));
}

}  // namespace
}  // namespace kestrix::clitest
