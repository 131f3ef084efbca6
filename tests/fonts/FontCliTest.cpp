// kestrix-cli's fonts commands and the "fonts" table of dump and apply, run
// as a black box on demo images.

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "../cli/CliHarness.h"
#include "PositionalFontReader.h"
#include "core/PhoneModel.h"

namespace kestrix::clitest {
namespace {

using Json = nlohmann::json;

// The fixture adds two helpers to CliTest: reading the "fonts" table out of an image as JSON, and
// writing an edited table back as a model file for apply.
class FontCli : public CliTest {
 protected:
  // A nonzero dump status is recorded as a failure, but parsing still runs on whatever was
  // printed. An empty output makes Json::parse throw.
  Json DumpFonts(const std::string& image) const {
    const RunResult dumped = Cli({"dump", image, "--only", "fonts"});
    EXPECT_EQ(dumped.status, 0) << dumped.err;
    return Json::parse(dumped.out)["fonts"];
  }
  // The table is wrapped in the document apply reads, format "kestrix-model" version 1. The
  // temporary stream closes at the end of the statement, so the file is complete before the next
  // Cli call.
  void WriteJson(const std::string& name, const Json& fonts) const {
    std::ofstream(dir / name) << Json{{"format", "kestrix-model"}, {"version", 1}, {"fonts", fonts}}.dump();
  }
};

// For every phone model's demo, rebuilding the unchanged font table must give byte for byte what a
// plain save gives. The test also needs info to report the fonts editor as available.
TEST_F(FontCli, RebuildEqualsSaveOnEveryModelsDemo) {
  for (const PhoneModelEntry& entry : PhoneModels()) {
    const std::string model(entry.model);
    SCOPED_TRACE(model);
    Demo("demo.fls", model);
    EXPECT_TRUE(InfoJson("demo.fls")["editors"]["fonts"].get<bool>());
    ASSERT_EQ(Cli({"save", "demo.fls", "saved.fls"}).status, 0);
    const RunResult rebuilt = Cli({"rebuild", "demo.fls", "rebuilt.fls"});
    ASSERT_EQ(rebuilt.status, 0) << rebuilt.err;
    EXPECT_EQ(ReadBytes(dir / "rebuilt.fls"), ReadBytes(dir / "saved.fls"));
  }
}

TEST_F(FontCli, ApplyChangesXSizesAndRowsAndRefusesOtherChanges) {
  Demo("demo.fls");
  Json fonts = DumpFonts("demo.fls");
  ASSERT_EQ(fonts.size(), 4u);
  EXPECT_EQ(fonts[0]["size"], "Small");
  Json& ch = fonts[0]["chars"][33];
  ch["x"] = 13;
  // 0x1FFF sets the low 13 bits, one per column of the new X size 13.
  ch["rows"][0] = 0x1FFF;
  WriteJson("model.json", fonts);
  const RunResult applied = Cli({"apply", "demo.fls", "model.json", "out.fls"});
  ASSERT_EQ(applied.status, 0) << applied.err;
  // The new image's dump must equal the edited table exactly, so apply changed nothing else.
  EXPECT_EQ(DumpFonts("out.fls"), fonts);
  EXPECT_EQ(Cli({"verify", "out.fls"}).status, 0);

  // Each case spoils a fresh dump in one way. apply must then exit with 1, name the spoiled place
  // or field on stderr, and write no output file.
  struct Case {
    const char* what;
    void (*spoil)(Json&);
    const char* message;
  };
  // X sizes outside 1 to 16 are refused by their location. Changed ids, Y sizes or row counts are
  // refused by field name, and a set or character count differing from the image's is refused as
  // well.
  const Case cases[] = {
      {"x 0", [](Json& f) { f[0]["chars"][1]["x"] = 0; }, "fonts[0].chars[1]"},
      {"x 17", [](Json& f) { f[1]["chars"][0]["x"] = 17; }, "fonts[1].chars[0]"},
      {"another id", [](Json& f) { f[0]["chars"][2]["id"] = 1; }, "\"id\""},
      {"another y", [](Json& f) { f[0]["chars"][2]["y"] = 8; }, "\"y\""},
      {"a row too many", [](Json& f) { f[0]["chars"][2]["rows"].push_back(0); }, "\"rows\""},
      {"a set dropped", [](Json& f) { f.erase(f.size() - 1); }, "font sets"},
      {"a character dropped", [](Json& f) { f[2]["chars"].erase(0); }, "fonts[2]"},
  };
  for (const Case& c : cases) {
    Json spoiled = DumpFonts("demo.fls");
    c.spoil(spoiled);
    WriteJson("bad.json", spoiled);
    const RunResult run = Cli({"apply", "demo.fls", "bad.json", "bad.fls"});
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    EXPECT_FALSE(fs::exists(dir / "bad.fls")) << c.what;
  }
}

// A font section that cannot be read: every fonts command refuses, naming
// the reason the parse gave, as `info` does.
TEST_F(FontCli, CommandsOnAnUnreadableFontSectionSayWhy) {
  Demo("demo.fls");
  // Section 2's offset comes from info. Zeroing four bytes at offset 36 inside it yields the parse
  // reason "the font section has no font sets", which info prints under "fonts:".
  const std::size_t section = InfoJson("demo.fls")["ppm"]["sections"][2]["offset"].get<std::size_t>();
  auto bytes = ReadBytes(dir / "demo.fls");
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(section + 36), 4, std::uint8_t{0});  // no font sets
  WriteBytes(dir / "bad.fls", bytes);
  const RunResult info = Cli({"info", "bad.fls"});
  EXPECT_NE(info.out.find("fonts: the font section has no font sets"), std::string::npos) << info.out;
  // All four fonts subcommands must fail with status 1 and one identical stderr line that carries
  // the parse reason in parentheses. None may leave out.fls behind.
  const std::vector<std::vector<std::string>> runs = {
      {"fonts", "export", "bad.fls", "out.kxf"},
      {"fonts", "import", "bad.fls", "out.kxf", "out.fls"},
      {"fonts", "export-bmp", "bad.fls", "0", "out.bmp"},
      {"fonts", "import-bmp", "bad.fls", "0", "out.bmp", "out.fls"},
  };
  for (const auto& run : runs) {
    const RunResult refused = Cli(run);
    EXPECT_EQ(refused.status, 1) << run[1];
    EXPECT_EQ(refused.err, "kestrix-cli: bad.fls: no font section that can be read (the font section has no font sets)\n")
        << run[1];
    EXPECT_FALSE(fs::exists(dir / "out.fls")) << run[1];
  }
}

TEST_F(FontCli, AFontFileSavedFromOneDemoLoadsIntoAnother) {
  Demo("a.fls", "3310");
  Demo("b.fls", "6210");
  Json fonts = DumpFonts("a.fls");
  // Set 3 of the 3310 demo gets character 0 widened to 16 with a new row 2. The edit goes in by
  // apply and is saved as a .kxf font file.
  fonts[3]["chars"][0]["x"] = 16;
  fonts[3]["chars"][0]["rows"][2] = 0xF00F;
  WriteJson("model.json", fonts);
  ASSERT_EQ(Cli({"apply", "a.fls", "model.json", "a2.fls"}).status, 0);
  ASSERT_EQ(Cli({"fonts", "export", "a2.fls", "fonts.kxf"}).status, 0);

  // With --set only the named set is imported. b1's table is therefore b's own with index 3
  // replaced by the file's set 3.
  const RunResult one = Cli({"fonts", "import", "b.fls", "fonts.kxf", "b1.fls", "--set", "Large/Normal"});
  ASSERT_EQ(one.status, 0) << one.err;
  Json expected = DumpFonts("b.fls");
  expected[3] = fonts[3];
  EXPECT_EQ(DumpFonts("b1.fls"), expected);

  // Without --set every set comes from the file, so b2's table equals the edited 3310 table whole.
  ASSERT_EQ(Cli({"fonts", "import", "b.fls", "fonts.kxf", "b2.fls"}).status, 0);
  EXPECT_EQ(DumpFonts("b2.fls"), fonts);

  // Every refusal names the font file it is about.
  WriteBytes(dir / "cut.kxf", {'K', 'X', 'F'});
  // The cases are a set the file lacks, a file of just three bytes "KXF", and a file that does not
  // exist. Each must exit with 1, and the message must contain its own text and the font file
  // argument. None may create b3.fls.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } refusals[] = {
      {{"fonts", "import", "b.fls", "fonts.kxf", "b3.fls", "--set", "Tiny/Normal"},
       "fonts.kxf: the font file has no font set Tiny/Normal that the image has"},
      {{"fonts", "import", "b.fls", "cut.kxf", "b3.fls"}, "cut.kxf: the font file has no header of version 1"},
      {{"fonts", "import", "b.fls", "none.kxf", "b3.fls"}, "cannot open the font file "},
  };
  for (const auto& refusal : refusals) {
    const RunResult refused = Cli(refusal.arguments);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find(refusal.message), std::string::npos) << refused.err;
    // arguments[3] is the font file in every case. This also holds for the open failure, whose
    // expected text ends right before the name.
    EXPECT_NE(refused.err.find(refusal.arguments[3]), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(dir / "b3.fls"));
  }
}

// Tools in the field map strips to X sizes by position: an imported font
// that leaves an X size in between unused must still get its empty strip,
// or the characters behind it are read at a wrong size.
TEST_F(FontCli, ImportLeavesAStripForEveryXSizeInBetween) {
  struct Case {
    const char* what;
    void (*edit)(Json& fonts);
  };
  // The first case puts a size above the widest strip. The second leaves X size 11 unused between
  // 10 and wider sizes, so the import must still write empty strips at those places.
  const Case cases[] = {
      {"a Small character 15 wide, beyond the widest strip", [](Json& f) { f[0]["chars"][33]["x"] = 15; }},
      {"the only X-11 characters of Large narrowed to 10",
       [](Json& f) {
         ASSERT_EQ(f[3]["size"], "Large");
         int narrowed = 0;
         for (Json& ch : f[3]["chars"]) {
           if (ch["x"] != 11) continue;
           ch["x"] = 10;
           // 0x3FF keeps the low 10 bits, so the pixels in column 10 are dropped together with the
           // width.
           for (Json& row : ch["rows"]) row = row.get<int>() & 0x3FF;
           ++narrowed;
         }
         ASSERT_EQ(narrowed, 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Demo("demo.fls");
    Json fonts = DumpFonts("demo.fls");
    c.edit(fonts);
    WriteJson("model.json", fonts);
    // The font file comes from an image that holds the edit ...
    ASSERT_EQ(Cli({"apply", "demo.fls", "model.json", "edited.fls"}).status, 0);
    ASSERT_EQ(Cli({"fonts", "export", "edited.fls", "fonts.kxf"}).status, 0);
    // ... and goes into the unedited demo.
    const RunResult imported = Cli({"fonts", "import", "demo.fls", "fonts.kxf", "out.fls"});
    ASSERT_EQ(imported.status, 0) << imported.err;

    // The expected glyphs follow the edited table's order: id, X, Y and rows for each character,
    // set after set.
    testing::PositionalGlyphs expected;
    for (const Json& set : fonts) {
      for (const Json& ch : set["chars"]) {
        expected.emplace_back(ch["id"].get<std::uint16_t>(), ch["x"].get<int>(), ch["y"].get<int>(),
                              ch["rows"].get<std::vector<std::uint16_t>>());
      }
    }
    const auto section = InfoJson("out.fls")["ppm"]["sections"][2]["offset"].get<std::size_t>();
    // The written section is read at section 2's offset by position. Equality shows that no
    // character behind an unused size was shifted to a wrong X size.
    const auto read = testing::ReadGlyphsByPosition(ReadBytes(dir / "out.fls"), section);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, expected);
  }
}

TEST_F(FontCli, CharacterPictureRoundTripsThroughTheBaseName) {
  Demo("demo.fls");
  fs::create_directories(dir / "pics.v1");
  // Characters 0041 and 004D of set 1 go into one picture. Besides the .bmp, an .ids file listing
  // them is written.
  const RunResult exported =
      Cli({"fonts", "export-bmp", "demo.fls", "1", "pics.v1/normal.v2.bmp", "--id", "0041", "--id", "004D"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  // The file name is cut at its first "."; the folder's "." does not cut.
  ASSERT_TRUE(fs::exists(dir / "pics.v1" / "normal.bmp"));
  ASSERT_TRUE(fs::exists(dir / "pics.v1" / "normal.ids"));
  EXPECT_FALSE(fs::exists(dir / "pics.bmp"));
  // Both files are renamed to the same base, pics, because import-bmp looks for the .ids file next
  // to the picture under that base.
  fs::rename(dir / "pics.v1" / "normal.bmp", dir / "pics.bmp");
  fs::rename(dir / "pics.v1" / "normal.ids", dir / "pics.ids");
  const auto ids = ReadBytes(dir / "pics.ids");
  // Each id is written as four hex digits with a CRLF ending, in the order the --id options gave.
  EXPECT_EQ(std::string(ids.begin(), ids.end()), "0041\r\n004D\r\n");

  // Loading into a copy whose characters were cleared brings the pixels back.
  Json fonts = DumpFonts("demo.fls");
  const Json original = fonts;
  // Every row of set 1 is cleared and then applied. After importing the picture only 'A' (0x41)
  // and 'M' (0x4D) match the original again, and every other character stays blank.
  for (auto& ch : fonts[1]["chars"]) {
    for (auto& row : ch["rows"]) row = 0;
  }
  WriteJson("cleared.json", fonts);
  ASSERT_EQ(Cli({"apply", "demo.fls", "cleared.json", "cleared.fls"}).status, 0);
  const RunResult imported = Cli({"fonts", "import-bmp", "cleared.fls", "1", "pics.bmp", "back.fls"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.err, "") << "a picture of the characters' size is taken without a word";
  const Json back = DumpFonts("back.fls");
  for (std::size_t k = 0; k < back[1]["chars"].size(); ++k) {
    const int id = back[1]["chars"][k]["id"];
    EXPECT_EQ(back[1]["chars"][k], id == 'A' || id == 'M' ? original[1]["chars"][k] : fonts[1]["chars"][k]) << id;
  }

  fs::remove(dir / "pics.ids");
  // Without the matching .ids file import-bmp refuses with status 1.
  const RunResult noIds = Cli({"fonts", "import-bmp", "cleared.fls", "1", "pics.bmp", "x.fls"});
  EXPECT_EQ(noIds.status, 1);
  EXPECT_NE(noIds.err.find(".ids file isn't exist"), std::string::npos) << noIds.err;
  // Set 4 lies past the demo's four sets. An --id of 0040 for set 0 also ends with status 1.
  EXPECT_EQ(Cli({"fonts", "export-bmp", "demo.fls", "4", "y.bmp"}).status, 1);
  EXPECT_EQ(Cli({"fonts", "export-bmp", "demo.fls", "0", "y.bmp", "--id", "0040"}).status, 1);
}

// A picture that is not what its .ids file describes is still read as
// the editor reads it, and a line on stderr says what did not match: its
// size, or rows the file lacks.
TEST_F(FontCli, APictureThatDoesNotMatchItsIdsFileIsTakenWithAWarning) {
  Demo("demo.fls");
  ASSERT_EQ(Cli({"fonts", "export-bmp", "demo.fls", "1", "chars.bmp", "--id", "0041", "--id", "004D"}).status, 0);
  ASSERT_EQ(Cli({"bitmaps", "export", "demo.fls", "0", "other.bmp"}).status, 0);  // 72 x 28
  const auto chars = ReadBytes(dir / "chars.bmp");
  // Width and height are the low two bytes of the little-endian BMP header fields at offsets 18
  // and 22. Each row is padded to 32 bits at one bit per pixel, so a width of 72 gives
  // (72+31)/32·4 = 12 bytes.
  const std::uint32_t width = chars[18] + 256u * chars[19];
  const std::uint32_t height = chars[22] + 256u * chars[23];
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  const std::uint32_t stride = (width + 31) / 32 * 4;

  fs::copy_file(dir / "other.bmp", dir / "wrong.bmp");
  fs::copy_file(dir / "chars.ids", dir / "wrong.ids");
  // The 62 bytes are the 14-byte file header, the 40-byte info header and two 4-byte palette
  // entries of a 1-bit BMP. Keeping one stride after them leaves the bottom row only, since BMP
  // rows run bottom-up, and the message calls the missing rows the top.
  WriteBytes(dir / "short.bmp", std::vector<std::uint8_t>(chars.begin(), chars.begin() + 62 + stride));
  fs::copy_file(dir / "chars.ids", dir / "short.ids");
  const struct {
    std::string picture;
    std::string warning;
  } cases[] = {
      {"wrong.bmp", "kestrix-cli: wrong.bmp: the picture is 72 x 28 pixels, but the characters of " +
                        (dir / "wrong.ids").string() + " take " + size + "; "},
      {"short.bmp", "kestrix-cli: short.bmp: the file holds " + std::to_string(stride) + " of its " +
                        std::to_string(stride * height) +
                        " row bytes, 1 of the picture's " + std::to_string(height) +
                        " rows whole; the missing bytes, at the top of the picture, read as blank"},
  };
  // Each mismatch is still imported with status 0. stderr has exactly one line, and rfind at 0
  // checks it starts with the warning. out.fls is removed before the next case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    const RunResult run = Cli({"fonts", "import-bmp", "demo.fls", "1", c.picture, "out.fls"});
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
    EXPECT_EQ(run.ErrLines()[0].rfind(c.warning, 0), 0u) << run.err;
    EXPECT_TRUE(fs::exists(dir / "out.fls"));
    fs::remove(dir / "out.fls");
  }
}

}  // namespace
}  // namespace kestrix::clitest
