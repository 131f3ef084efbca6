// languages and operators: the file commands, their part of dump and apply,
// and rebuild, as a black box over demo images.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CliHarness.h"
#include "SyntheticImages.h"
#include "core/PhoneModel.h"

namespace kestrix::clitest {
namespace {

using Json = nlohmann::ordered_json;

// Binary mode writes the text with no newline translation. The temporary stream is flushed and
// closed at the end of the statement.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Each test starts from a default demo in.fls and from saved.fls, the output of save on it, which
// the round-trip tests compare against.
class TextCommands : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    Demo("in.fls");
    ASSERT_EQ(Cli({"save", "in.fls", "saved.fls"}).status, 0);
  }

  // Parses dump's stdout, limited to languages and operators, as ordered_json so key order follows
  // the output. A failing dump is recorded, but parsing still runs on whatever stdout holds and
  // may throw.
  Json Dump(const std::string& image) const {
    const RunResult dumped = Cli({"dump", image, "--only", "languages,operators"});
    EXPECT_EQ(dumped.status, 0) << dumped.err;
    return Json::parse(dumped.out);
  }
};

// For every model, rebuild and save of the same demo must give byte-identical files. Each model's
// save overwrites the saved.fls made in SetUp.
TEST_F(TextCommands, RebuildEqualsSaveOnEveryModelsDemoImage) {
  for (const PhoneModelEntry& entry : PhoneModels()) {
    const std::string model(entry.model);
    SCOPED_TRACE(model);
    Demo(model + ".fls", model);
    ASSERT_EQ(Cli({"rebuild", model + ".fls", "rebuilt.fls"}).status, 0);
    ASSERT_EQ(Cli({"save", model + ".fls", "saved.fls"}).status, 0);
    EXPECT_EQ(ReadBytes(dir / "rebuilt.fls"), ReadBytes(dir / "saved.fls"));
  }
}

// First checks known values in the demo's dump. It then edits the model, applies it, and requires
// verify to pass and the new dump to equal the edited JSON exactly.
TEST_F(TextCommands, DumpShowsDisplayTextsAsUtf8AndApplyTakesTranslations) {
  Json model = Dump("in.fls");
  const Json& deut = model.at("languages").at(1);
  EXPECT_EQ(deut.at("name"), "DEUT");
  EXPECT_EQ(deut.at("id"), 2);
  EXPECT_EQ(deut.at("flags"), "00020000");
  EXPECT_EQ(deut.at("texts").at(4), "Gr\u0151\u00DFe \u00C4nderung");
  EXPECT_EQ(model.at("languages").at(0).at("texts").at(2), "Call\r\nregister");
  EXPECT_EQ(model.at("languages").at(0).at("texts").at(4), "Price \\x7B5\\x7D a\\x5Cb");
  const Json& hungary = model.at("operators").at(1);
  EXPECT_EQ(hungary.at("name"), "H");
  EXPECT_EQ(hungary.at("code"), 216);
  EXPECT_EQ(hungary.at("operators").at(1), (Json{{"name", "Westel 900"}, {"code", 30}}));

  // A translator's changes: accented letters, a new language, a new country.
  model["languages"][1]["texts"][0] = "Gr\u00F6\u00DFere \u00DCbersicht";
  model["languages"][2]["texts"][5] = "Be\u00E1ll\u00EDt\u00E1sok \u0151\u0171";
  // The new language is a copy of the first one, renamed, with one text changed.
  Json copy = model["languages"][0];
  copy["name"] = "ENG0";
  copy["texts"][1] = "Texts";
  model["languages"].push_back(copy);
  // A whole new country entry with a single operator and carried set to 0.
  model["operators"].push_back({{"name", "PL"}, {"code", 260}, {"carried", 0},
                                {"operators", {{{"name", "Era GSM \u0141\u00F3d\u017A"}, {"code", 2}}}}});
  WriteText(dir / "model.json", model.dump());
  const RunResult applied = Cli({"apply", "in.fls", "model.json", "out.fls"});
  ASSERT_EQ(applied.status, 0) << applied.err;
  EXPECT_EQ(Cli({"verify", "out.fls"}).status, 0);
  EXPECT_EQ(Dump("out.fls"), model);
}

// Each case changes one value of a clean dump. apply must then exit 1 with a single error line
// containing the case's mentions text and no out.fls.
TEST_F(TextCommands, ApplyRefusesWhatTheSectionsCannotHoldAndWritesNothing) {
  const Json model = Dump("in.fls");
  const struct {
    const char* pointer;
    Json value;
    std::string mentions;
  } cases[] = {
      {"/languages/0/name", "ENGLISH", "languages[0]"},
      {"/languages/0/name", "EN", "exactly 4"},
      {"/languages/1/texts/3", std::string(256, 'x'), "\"DEUT\""},
      {"/languages/1/texts/3", "\u4E2D", "Windows-1250"},
      {"/languages/2/flags", "88", "flags"},
      {"/languages/0/texts", "not a list", "texts"},
      {"/operators/0/code", 1000, "operators[0]"},
      {"/operators/0/operators/1/code", 100, "operators[0].operators[1]"},
      {"/operators/1/name", "HUNGARY", "4"},
      {"/operators/1/operators/0/name", std::string(121, 'n'), "120"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pointer);
    // Starting from a fresh copy of model gives each case exactly one fault. For
    // "/languages/0/texts" the whole list is replaced by a string.
    Json changed = model;
    changed[Json::json_pointer(c.pointer)] = c.value;
    WriteText(dir / "model.json", changed.dump());
    const RunResult applied = Cli({"apply", "in.fls", "model.json", "out.fls"});
    EXPECT_EQ(applied.status, 1);
    ASSERT_EQ(applied.ErrLines().size(), 1u) << applied.err;
    EXPECT_NE(applied.ErrLines()[0].find(c.mentions), std::string::npos) << applied.ErrLines()[0];
    // A case that fails as expected never creates out.fls, so this check stays valid across
    // iterations without any removal.
    EXPECT_FALSE(fs::exists(dir / "out.fls"));
  }
}

// For each export/import pair, importing the exported file must give a file identical to what save
// produces.
TEST_F(TextCommands, ExportThenImportGivesTheSavedImage) {
  const struct {
    std::vector<std::string> exportCommand;
    std::vector<std::string> importCommand;
  } cases[] = {
      {{"languages", "export", "in.fls", "MAGY", "magy.kxl"}, {"languages", "import", "in.fls", "MAGY", "magy.kxl", "out.fls"}},
      {{"languages", "export-pack", "in.fls", "pack.kxl"}, {"languages", "import-pack", "in.fls", "pack.kxl", "out.fls"}},
      {{"operators", "export", "in.fls", "ops.kxo"}, {"operators", "import", "in.fls", "ops.kxo", "out.fls"}},
  };
  for (const auto& c : cases) {
    // exportCommand[1] is the subcommand, used as the trace label.
    SCOPED_TRACE(c.exportCommand[1]);
    const RunResult exported = Cli(c.exportCommand);
    ASSERT_EQ(exported.status, 0) << exported.err;
    const RunResult imported = Cli(c.importCommand);
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(ReadBytes(dir / "out.fls"), ReadBytes(dir / "saved.fls"));
    fs::remove(dir / "out.fls");
  }
  // A language block is the block as stored: 16 + 6 length bytes + texts.
  const Bytes magy = ReadBytes(dir / "magy.kxl");
  ASSERT_GE(magy.size(), 22u);
  EXPECT_EQ(magy[3], 12);
  // Bytes 8 to 11 of the exported block hold the language's four-character name.
  EXPECT_EQ(std::string(magy.begin() + 8, magy.begin() + 12), "MAGY");
}

// Importing TURK's block under the name ENGL puts it at ENGL's index 0. The count stays 5, and
// index 0 becomes identical to index 3, where TURK already is.
TEST_F(TextCommands, ImportingAnotherLanguageReplacesTheNamedOne) {
  ASSERT_EQ(Cli({"languages", "export", "in.fls", "TURK", "turk.kxl"}).status, 0);
  ASSERT_EQ(Cli({"languages", "import", "in.fls", "ENGL", "turk.kxl", "out.fls"}).status, 0);
  const Json model = Dump("out.fls");
  ASSERT_EQ(model.at("languages").size(), 5u);
  EXPECT_EQ(model.at("languages").at(0).at("name"), "TURK");
  EXPECT_EQ(model.at("languages").at(0), model.at("languages").at(3));
  EXPECT_EQ(Cli({"verify", "out.fls"}).status, 0);
}

// export-all writes each file in the base path's folder, named by the base up to its first dot,
// then "_" and the language name; for example, "sub/all.v1.kxl" gives "sub/all_CHIN.kxl". stdout
// lists each file's absolute path.
TEST_F(TextCommands, ExportAllNamesAFilePerLanguageAfterTheBase) {
  fs::create_directory(dir / "sub");
  const RunResult all = Cli({"languages", "export-all", "in.fls", "sub/all.v1.kxl"});
  ASSERT_EQ(all.status, 0) << all.err;
  for (const char* name : {"ENGL", "DEUT", "MAGY", "TURK", "CHIN"}) {
    const fs::path file = dir / "sub" / (std::string("all_") + name + ".kxl");
    EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_NE(all.out.find(fs::absolute(file).string()), std::string::npos) << all.out;
  }
  ASSERT_EQ(Cli({"languages", "export", "in.fls", "CHIN", "chin.kxl"}).status, 0);
  // A file written by export-all has the same bytes as a single export of that language.
  EXPECT_EQ(ReadBytes(dir / "sub" / "all_CHIN.kxl"), ReadBytes(dir / "chin.kxl"));
}

// Each failure must exit 1 with an empty stdout and exactly one stderr line that starts with
// "kestrix-cli: " and names the culprit. The directory listing and in.fls must stay unchanged.
TEST_F(TextCommands, FailuresSayWhyInOneLineAndWriteNothing) {
  // blank.bin is all 0xFF bytes, and the two small files are inputs the import commands must
  // reject.
  WriteBytes(dir / "blank.bin", Bytes(4096, 0xFF));
  WriteBytes(dir / "junk.kxl", Bytes{0, 0, 0, 1, 0, 0, 0, 99, 'J', 'U', 'N', 'K'});
  WriteBytes(dir / "tiny.kxo", Bytes(20, 0));
  // A valid ops.kxo is needed for the case whose failure lies only in its output path.
  ASSERT_EQ(Cli({"operators", "export", "in.fls", "ops.kxo"}).status, 0);
  const struct {
    std::vector<std::string> arguments;
    std::string mentions;
  } cases[] = {
      {{"languages", "export", "in.fls", "XXXX", "x.kxl"}, "XXXX"},
      {{"languages", "export", "blank.bin", "ENGL", "x.kxl"}, "blank.bin"},
      {{"languages", "export", "in.fls", "ENGL", "in.fls"}, "in.fls"},
      {{"languages", "export", "in.fls", "ENGL", "no/such/folder/x.kxl"}, "no/such/folder"},
      {{"languages", "import", "in.fls", "ENGL", "missing.kxl", "out.fls"}, "missing.kxl"},
      {{"languages", "import", "in.fls", "ENGL", "junk.kxl", "out.fls"}, "junk.kxl"},
      {{"languages", "import-pack", "in.fls", "junk.kxl", "out.fls"}, "junk.kxl"},
      {{"languages", "import-pack", "in.fls", "missing.kxl", "out.fls"}, "missing.kxl"},
      {{"languages", "export-pack", "in.fls", "./in.fls"}, "in.fls"},
      {{"languages", "export-all", "in.fls", "no/such/folder/all"}, "no/such/folder"},
      {{"operators", "export", "blank.bin", "x.kxo"}, "blank.bin"},
      {{"operators", "export", "in.fls", "in.fls"}, "in.fls"},
      {{"operators", "import", "in.fls", "tiny.kxo", "out.fls"}, "tiny.kxo"},
      {{"operators", "import", "in.fls", "missing.kxo", "out.fls"}, "missing.kxo"},
      {{"operators", "import", "in.fls", "ops.kxo", "in.fls"}, "in.fls"},
  };
  // Taken after the setup files exist, so any file a failing command creates or deletes changes
  // the listing.
  const auto entries = Entries();
  const Bytes image = ReadBytes(dir / "in.fls");
  for (const auto& failure : cases) {
    std::string line;
    // Joins the arguments into one trace line, so a failure shows the command that caused it.
    for (const std::string& word : failure.arguments) line += word + " ";
    SCOPED_TRACE(line);
    const RunResult result = Cli(failure.arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    ASSERT_EQ(result.ErrLines().size(), 1u) << result.err;
    EXPECT_EQ(result.ErrLines()[0].rfind("kestrix-cli: ", 0), 0u);
    EXPECT_NE(result.ErrLines()[0].find(failure.mentions), std::string::npos) << result.ErrLines()[0];
    EXPECT_EQ(Entries(), entries);
    EXPECT_EQ(ReadBytes(dir / "in.fls"), image);
  }
}

}  // namespace
}  // namespace kestrix::clitest
