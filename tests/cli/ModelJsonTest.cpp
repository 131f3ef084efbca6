// dump and apply: the document's frame and the all-or-nothing rule. The
// features' tables are tested where each feature adds its key.

#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CliHarness.h"

namespace kestrix::clitest {
namespace {

using ModelJson = CliTest;

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// before the next Cli run reads it.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

TEST_F(ModelJson, DumpPrintsAVersionedDocument) {
  Demo("demo.fls");
  const RunResult dumped = Cli({"dump", "demo.fls", "--only", "fonts,languages"});
  ASSERT_EQ(dumped.status, 0) << dumped.err;
  const auto document = nlohmann::json::parse(dumped.out);
  EXPECT_EQ(document.at("format"), "kestrix-model");
  EXPECT_EQ(document.at("version"), 1);

  // An unknown key in --only, here "pictures", fails the whole dump with status 1.
  EXPECT_EQ(Cli({"dump", "demo.fls", "--only", "pictures"}).status, 1);
}

TEST_F(ModelJson, ApplyOfItsOwnDumpSavesAnImageThatVerifies) {
  Demo("demo.fls");
  // The full dump, with no --only, becomes the model, so applying it must give back the demo byte
  // for byte.
  WriteText(dir / "model.json", Cli({"dump", "demo.fls"}).out);
  const RunResult applied = Cli({"apply", "demo.fls", "model.json", "out.fls"});
  ASSERT_EQ(applied.status, 0) << applied.err;
  EXPECT_EQ(Cli({"verify", "out.fls"}).status, 0);
  EXPECT_EQ(ReadBytes(dir / "out.fls"), ReadBytes(dir / "demo.fls"));
}

TEST_F(ModelJson, ApplyRefusesDocumentsThatAreNotModelsAndWritesNothing) {
  Demo("demo.fls");
  // Each case must be refused before anything is written: truncated JSON, a foreign format, an
  // unknown version, and JSON that is not an object.
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"not-json", "{\"format\": "},
      {"wrong-format", R"({"format": "something-else", "version": 1})"},
      {"wrong-version", R"({"format": "kestrix-model", "version": 2})"},
      {"array", "[]"},
  };
  for (const auto& c : cases) {
    WriteText(dir / "model.json", c.text);
    const RunResult applied = Cli({"apply", "demo.fls", "model.json", "out.fls"});
    EXPECT_EQ(applied.status, 1) << c.name;
    ASSERT_FALSE(applied.ErrLines().empty()) << c.name;
    // rfind at position 0 is a prefix test: the last error line must start with the program's
    // prefix.
    EXPECT_EQ(applied.ErrLines().back().rfind("kestrix-cli: ", 0), 0u) << c.name;
    // The loop never removes out.fls, so one case that wrote it would fail every later case too.
    EXPECT_FALSE(fs::exists(dir / "out.fls")) << c.name;
  }
  EXPECT_EQ(Cli({"apply", "demo.fls", "missing.json", "out.fls"}).status, 1);
}

}  // namespace
}  // namespace kestrix::clitest
