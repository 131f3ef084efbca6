// kestrix-cli's bitmaps commands and the "bitmaps" table of dump and apply,
// run as a black box on demo images.

#include <algorithm>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "../cli/CliHarness.h"
#include "core/PhoneModel.h"

namespace kestrix::clitest {
namespace {

using Json = nlohmann::json;

class BitmapCli : public CliTest {
 protected:
  Json DumpBitmaps(const std::string& image) const {
    const RunResult dumped = Cli({"dump", image, "--only", "bitmaps"});
    EXPECT_EQ(dumped.status, 0) << dumped.err;
    return Json::parse(dumped.out)["bitmaps"];
  }
  void ExpectFailureWithoutOut(const RunResult& run, const std::string& out, const std::string& text) const {
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir / out));
  }
};

TEST_F(BitmapCli, RebuildEqualsSaveOnEveryModelsDemo) {
  for (const PhoneModelEntry& entry : PhoneModels()) {
    const std::string model(entry.model);
    SCOPED_TRACE(model);
    Demo("demo.fls", model);
    const Json info = InfoJson("demo.fls");
    EXPECT_TRUE(info["editors"]["bitmaps"].get<bool>());
    EXPECT_TRUE(info["editors"]["screen"].get<bool>());
    ASSERT_EQ(Cli({"save", "demo.fls", "saved.fls"}).status, 0);
    const RunResult rebuilt = Cli({"rebuild", "demo.fls", "rebuilt.fls"});
    ASSERT_EQ(rebuilt.status, 0) << rebuilt.err;
    EXPECT_EQ(ReadBytes(dir / "rebuilt.fls"), ReadBytes(dir / "saved.fls"));
  }
}

TEST_F(BitmapCli, ExportedFilesImportBackUnchanged) {
  Demo("demo.fls", "3410");
  ASSERT_EQ(Cli({"save", "demo.fls", "saved.fls"}).status, 0);
  struct Case {
    std::vector<std::string> exportArgs, importArgs;
  };
  const Case cases[] = {
      {{"bitmaps", "export", "demo.fls", "0x0C", "one.bmp"}, {"bitmaps", "import", "demo.fls", "12", "one.bmp", "out.fls"}},
      {{"bitmaps", "export-sheet", "demo.fls", "sheet.bmp"}, {"bitmaps", "import-sheet", "demo.fls", "sheet.bmp", "out.fls"}},
      {{"bitmaps", "export-all", "demo.fls", "all"}, {"bitmaps", "import-all", "demo.fls", "all", "out.fls"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exportArgs[1]);
    const RunResult exported = Cli(c.exportArgs);
    ASSERT_EQ(exported.status, 0) << exported.err;
    const RunResult imported = Cli(c.importArgs);
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(ReadBytes(dir / "out.fls"), ReadBytes(dir / "saved.fls"));
    fs::remove(dir / "out.fls");
  }
  EXPECT_TRUE(fs::exists(dir / "all_bitmap000.bmp"));
  EXPECT_TRUE(fs::exists(dir / "all_bitmap019.bmp"));
  EXPECT_EQ(ReadBytes(dir / "all_bitmap012.bmp"), ReadBytes(dir / "one.bmp"));
}

TEST_F(BitmapCli, ImportAllTakesTheFilesThereAre) {
  Demo("demo.fls");
  const Json before = DumpBitmaps("demo.fls");
  // Files for IDs 0 and 2 only, holding the pictures of bitmaps 5 and 7.
  ASSERT_EQ(Cli({"bitmaps", "export", "demo.fls", "5", "p_bitmap000.bmp"}).status, 0);
  ASSERT_EQ(Cli({"bitmaps", "export", "demo.fls", "7", "p_bitmap002.bmp"}).status, 0);
  const RunResult imported = Cli({"bitmaps", "import-all", "demo.fls", "p", "out.fls"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  const Json after = DumpBitmaps("out.fls");
  for (const char* key : {"width", "height", "pixels"}) {
    EXPECT_EQ(after["items"][0][key], before["items"][5][key]) << key;
    EXPECT_EQ(after["items"][2][key], before["items"][7][key]) << key;
    EXPECT_EQ(after["items"][1][key], before["items"][1][key]) << key;
  }
  ExpectFailureWithoutOut(Cli({"bitmaps", "import-all", "demo.fls", "nothing", "none.fls"}), "none.fls",
                          "nothing_bitmap000.bmp");
}

TEST_F(BitmapCli, Refusals) {
  Demo("demo.fls", "3310");
  ASSERT_EQ(Cli({"bitmaps", "export", "demo.fls", "0", "big.bmp"}).status, 0);   // 72 x 28
  WriteBytes(dir / "text.bmp", {'h', 'e', 'l', 'l', 'o'});

  struct Case {
    std::vector<std::string> args;
    std::string text;
  };
  const Case cases[] = {
      {{"bitmaps", "import", "demo.fls", "12", "big.bmp", "out.fls"}, "has room for"},
      {{"bitmaps", "import", "demo.fls", "20", "big.bmp", "out.fls"}, "no bitmap 20"},
      {{"bitmaps", "import", "demo.fls", "x", "big.bmp", "out.fls"}, "no bitmap x"},
      {{"bitmaps", "import", "demo.fls", "1", "text.bmp", "out.fls"}, "text.bmp"},
      // A sheet only 72 pixels wide: the first bitmap's cell is already too wide.
      {{"bitmaps", "import-sheet", "demo.fls", "big.bmp", "out.fls"}, "File isn't valid!"},
      {{"bitmaps", "import-sheet", "demo.fls", "missing.bmp", "out.fls"}, "missing.bmp"},
      {{"bitmaps", "export", "demo.fls", "3", "demo.fls"}, "never modified"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args[3]);
    ExpectFailureWithoutOut(Cli(c.args), "out.fls", c.text);
  }

  // An image whose code pattern is gone has no bitmaps for any command.
  auto bytes = ReadBytes(dir / "demo.fls");
  const std::vector<std::uint8_t> code = {0x21, 0x0C, 0x43, 0x41, 0x48, 0x01, 0x18, 0x40, 0x46, 0xF7, 0x46, 0xC0};
  const auto at = std::search(bytes.begin(), bytes.end(), code.begin(), code.end());
  ASSERT_NE(at, bytes.end());
  *at ^= 0xFF;
  WriteBytes(dir / "plain.fls", bytes);
  // The reason is the one `info` gives for the disabled editor.
  ExpectFailureWithoutOut(Cli({"bitmaps", "export-sheet", "plain.fls", "out.bmp"}), "out.bmp",
                          "plain.fls: no menu bitmaps found (the 3310 code that points at the menu bitmaps was not found)");
  EXPECT_FALSE(InfoJson("plain.fls")["editors"]["bitmaps"].get<bool>());
  const RunResult dumped = Cli({"dump", "plain.fls", "--only", "bitmaps"});
  EXPECT_FALSE(Json::parse(dumped.out).contains("bitmaps"));
}

// A BMP cut inside its rows (here 10 row bytes of a 72 x 28 picture) is
// read with its top rows blank, as the editor reads it, and a line on
// stderr says so; a whole file is taken without a word.
TEST_F(BitmapCli, AShortBmpIsTakenWithAWarning) {
  Demo("demo.fls", "3310");
  ASSERT_EQ(Cli({"bitmaps", "export", "demo.fls", "0", "whole.bmp"}).status, 0);  // 72 x 28, 12-byte rows
  const auto whole = ReadBytes(dir / "whole.bmp");
  WriteBytes(dir / "short.bmp", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 62 + 10));

  const RunResult taken = Cli({"bitmaps", "import", "demo.fls", "0", "whole.bmp", "same.fls"});
  EXPECT_EQ(taken.status, 0) << taken.err;
  EXPECT_EQ(taken.err, "");
  const RunResult run = Cli({"bitmaps", "import", "demo.fls", "0", "short.bmp", "out.fls"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.ErrLines(), std::vector<std::string>{"kestrix-cli: short.bmp: the file holds 10 of its 336 row bytes, 0 of the "
                                                     "picture's 28 rows whole; the missing bytes, at the top of the "
                                                     "picture, read as blank"});
  ASSERT_TRUE(fs::exists(dir / "out.fls"));
  // Bottom rows come from the file, the rest is blank.
  ASSERT_EQ(Cli({"bitmaps", "export", "out.fls", "0", "back.bmp"}).status, 0);
  const auto back = ReadBytes(dir / "back.bmp");
  EXPECT_TRUE(std::equal(back.begin() + 62, back.begin() + 72, whole.begin() + 62));
  EXPECT_TRUE(std::all_of(back.begin() + 72, back.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST_F(BitmapCli, DumpAndApply) {
  Demo("demo.fls", "6210");
  ASSERT_EQ(Cli({"save", "demo.fls", "saved.fls"}).status, 0);
  Json document = Json::parse(Cli({"dump", "demo.fls", "--only", "bitmaps"}).out);
  Json& bitmaps = document["bitmaps"];
  EXPECT_EQ(bitmaps["tableCount"], 10);
  ASSERT_EQ(bitmaps["items"].size(), 20u);
  EXPECT_EQ(bitmaps["items"][10]["room"], 8);
  EXPECT_EQ(bitmaps["items"][19]["placements"].size(), 8u);

  const auto apply = [&](const Json& doc, const std::string& out) {
    std::ofstream(dir / "model.json") << doc.dump();
    return Cli({"apply", "demo.fls", "model.json", out});
  };
  ASSERT_EQ(apply(document, "same.fls").status, 0);
  EXPECT_EQ(ReadBytes(dir / "same.fls"), ReadBytes(dir / "saved.fls"));

  // A move, a blank picture and a narrower table bitmap.
  Json edited = document;
  edited["bitmaps"]["items"][12]["placements"][1]["y"] = 3;
  edited["bitmaps"]["items"][13]["pixels"] = std::string(2 * 10, '0');  // 10 x 6: ten bytes
  edited["bitmaps"]["items"][0]["width"] = 40;
  edited["bitmaps"]["items"][0]["pixels"] = std::string(2 * 40 * 4, 'F');
  const RunResult applied = apply(edited, "edited.fls");
  ASSERT_EQ(applied.status, 0) << applied.err;
  const Json after = Json::parse(Cli({"dump", "edited.fls", "--only", "bitmaps"}).out)["bitmaps"];
  EXPECT_EQ(after, edited["bitmaps"]);

  struct Case {
    const char* what;
    std::function<void(Json&)> spoil;
    std::string text;
  };
  const Case cases[] = {
      {"one bitmap fewer", [](Json& b) { b["items"].erase(b["items"].size() - 1); }, "20 bitmaps"},
      {"a placement fewer", [](Json& b) { b["items"][15]["placements"].erase(0); }, "bitmap 15"},
      {"a loose bitmap beyond its room", [](Json& b) { b["items"][11]["width"] = 40; b["items"][11]["pixels"] = std::string(160, '0'); },
       "bitmap 11"},
      {"pixels of the wrong length", [](Json& b) { b["items"][2]["pixels"] = "00"; }, "bitmap 2"},
      {"a width over 255", [](Json& b) { b["items"][2]["width"] = 256; }, "bitmap 2"},
      {"another table count", [](Json& b) { b["tableCount"] = 9; }, "tableCount"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json spoiled = document;
    c.spoil(spoiled["bitmaps"]);
    const RunResult run = apply(spoiled, "bad.fls");
    ExpectFailureWithoutOut(run, "bad.fls", c.text);
  }
}

// The 6250 demo's table, like real ones, holds an entry whose picture
// address is 0 (bitmap 9): the commands over all bitmaps pass it by and say
// so, the commands for it alone refuse, and dump's form of it applies back
// unchanged.
TEST_F(BitmapCli, AnEntryWithoutAPicture) {
  Demo("demo.fls", "6250");
  ASSERT_EQ(Cli({"save", "demo.fls", "saved.fls"}).status, 0);
  const std::string note = "bitmap 9 was left out: its table entry's picture address is 0, so it has no picture\n";

  const Json dumped = DumpBitmaps("demo.fls");
  ASSERT_EQ(dumped["tableCount"], 11);
  const Json& item = dumped["items"][9];
  EXPECT_EQ(item, Json::parse(R"({"width": 0, "height": 0, "room": 0, "pixels": "", "placements": [], "noPicture": true})"));
  EXPECT_FALSE(dumped["items"][8].contains("noPicture"));

  const RunResult all = Cli({"bitmaps", "export-all", "demo.fls", "all"});
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out, note);
  EXPECT_FALSE(fs::exists(dir / "all_bitmap009.bmp"));
  EXPECT_TRUE(fs::exists(dir / "all_bitmap008.bmp"));
  EXPECT_TRUE(fs::exists(dir / "all_bitmap010.bmp"));
  const RunResult sheet = Cli({"bitmaps", "export-sheet", "demo.fls", "sheet.bmp"});
  ASSERT_EQ(sheet.status, 0) << sheet.err;
  EXPECT_EQ(sheet.out, note);
  struct Back {
    std::vector<std::string> args;
  };
  for (const Back& back : {Back{{"bitmaps", "import-all", "demo.fls", "all", "out.fls"}},
                           Back{{"bitmaps", "import-sheet", "demo.fls", "sheet.bmp", "out.fls"}}}) {
    SCOPED_TRACE(back.args[1]);
    const RunResult run = Cli(back.args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, note.size()), note);
    EXPECT_EQ(ReadBytes(dir / "out.fls"), ReadBytes(dir / "saved.fls"));
    fs::remove(dir / "out.fls");
  }

  ExpectFailureWithoutOut(Cli({"bitmaps", "export", "demo.fls", "9", "nine.bmp"}), "nine.bmp",
                          "bitmap 9 cannot be exported: its table entry's picture address is 0");
  ExpectFailureWithoutOut(Cli({"bitmaps", "import", "demo.fls", "9", "all_bitmap008.bmp", "out.fls"}), "out.fls",
                          "into bitmap 9: its table entry's picture address is 0");

  const auto apply = [&](const Json& bitmaps, const std::string& out) {
    std::ofstream(dir / "model.json") << Json{{"format", "kestrix-model"}, {"version", 1}, {"bitmaps", bitmaps}}.dump();
    return Cli({"apply", "demo.fls", "model.json", out});
  };
  const RunResult same = apply(dumped, "same.fls");
  ASSERT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(ReadBytes(dir / "same.fls"), ReadBytes(dir / "saved.fls"));
  for (const auto& [key, value] : std::vector<std::pair<std::string, Json>>{{"pixels", "00"}, {"width", 8}}) {
    SCOPED_TRACE(key);
    Json changed = dumped;
    changed["items"][9][key] = value;
    ExpectFailureWithoutOut(apply(changed, "bad.fls"), "bad.fls", "bitmap 9: its table entry's picture address is 0");
  }
}

}  // namespace
}  // namespace kestrix::clitest
