// `info`, `info --json` and `demo`: the report's documented shape for every
// kind of image, and the demo of every phone model as verify sees it.

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CliHarness.h"
#include "SyntheticImages.h"
#include "core/ModelCases.h"
#include "core/PhoneModel.h"

namespace kestrix::clitest {
namespace {

using nlohmann::json;

// The kinds a documented key may have. Integer matches only integer JSON numbers, so a floating
// value where an integer is documented fails.
enum class Kind { String, Integer, Boolean, Array, Object, Null };

// Maps each Kind onto nlohmann's type predicate. The trailing return false runs only for a value
// outside the enum.
bool HasKind(const json& value, Kind kind) {
  switch (kind) {
    case Kind::String:
      return value.is_string();
    case Kind::Integer:
      return value.is_number_integer();
    case Kind::Boolean:
      return value.is_boolean();
    case Kind::Array:
      return value.is_array();
    case Kind::Object:
      return value.is_object();
    case Kind::Null:
      return value.is_null();
  }
  return false;
}

// One documented entry: a JSON pointer such as "/checks/crc/stored" and the kind its value must
// have.
struct Key {
  std::string pointer;
  Kind kind;
};

// What an image has decides which parts of the report are null.
struct Contents {
  // Each flag makes a part of the report an object or string instead of null, as Shape reads them.
  // Having both mcu and ppm also turns on mcuChecksumCopy and crc.
  bool mcu = false;
  bool ppm = false;
  bool ppmProblem = false;
  // Matters only when both mcu and ppm are set: it makes /checks/crc/computed an integer instead
  // of null.
  bool crcKnown = false;
};

// Every key of the documented `info --json` shape, array elements aside.
std::vector<Key> Shape(const Contents& has) {
  // The MCU checksum copy and the CRC are documented only when both areas exist. For example,
  // {mcu=true, ppm=false} requires null for both.
  const bool both = has.mcu && has.ppm;
  std::vector<Key> keys{
      {"/file", Kind::String},
      {"/size", Kind::Integer},
      {"/model", Kind::String},
      {"/mcu", has.mcu ? Kind::Object : Kind::Null},
      {"/ppm", has.ppm ? Kind::Object : Kind::Null},
      {"/checks", Kind::Object},
      {"/checks/sectionSums", Kind::Array},
      {"/checks/mcuChecksum", has.mcu ? Kind::Object : Kind::Null},
      {"/checks/mcuChecksumCopy", both ? Kind::Integer : Kind::Null},
      {"/checks/crc", both ? Kind::Object : Kind::Null},
      {"/editors", Kind::Object},
      {"/unavailableEditors", Kind::Object},
      {"/ppmProblem", has.ppmProblem ? Kind::String : Kind::Null},
  };
  // Appends one key per name under parent, all of the same kind. It captures keys by reference, so
  // it must run before keys is returned.
  auto add = [&](const std::string& parent, std::initializer_list<const char*> names, Kind kind) {
    for (const char* name : names) keys.push_back({parent + "/" + name, kind});
  };
  // The six editor flags are always present. Which of them are false is checked against
  // unavailableEditors in ExpectShape, so that object's keys are not listed here.
  add("/editors", {"fonts", "languages", "ringtones", "operators", "bitmaps", "screen"}, Kind::Boolean);
  // Children of a part are listed only when the part is an object. Under a null part nothing may
  // exist, and the undocumented-key walk in ExpectShape flags anything that does.
  if (has.mcu) {
    add("/mcu", {"version", "release", "productCode", "model"}, Kind::String);
    add("/mcu", {"start", "end", "textOffset", "signatureOffset"}, Kind::Integer);
    add("/checks/mcuChecksum", {"stored", "computed"}, Kind::Integer);
  }
  if (has.ppm) {
    add("/ppm", {"version", "release", "productCode", "model", "language"}, Kind::String);
    add("/ppm", {"offset", "checkEnd"}, Kind::Integer);
    add("/ppm", {"sections"}, Kind::Array);
  }
  if (both) {
    add("/checks/crc", {"stored"}, Kind::Integer);
    add("/checks/crc", {"computed"}, has.crcKnown ? Kind::Integer : Kind::Null);
  }
  return keys;
}

// Requires exactly count objects, each with exactly the given keys, every value an integer, and
// "index" equal to the element's position. A missing index reads as -1, so it fails at every
// position. ASSERT_EQ returns only from this helper, so ExpectShape still runs on after a size
// mismatch.
void ExpectArrayOf(const json& array, std::size_t count, const std::set<std::string>& keys) {
  ASSERT_EQ(array.size(), count) << array.dump();
  for (std::size_t i = 0; i < array.size(); ++i) {
    const json& element = array[i];
    std::set<std::string> present;
    for (const auto& [key, value] : element.items()) {
      present.insert(key);
      EXPECT_TRUE(value.is_number_integer()) << key << " of " << element.dump();
    }
    EXPECT_EQ(present, keys);
    EXPECT_EQ(element.value("index", -1), static_cast<int>(i));
  }
}

// Every key there with its kind, no object with an undocumented key, and the
// arrays' elements as documented.
void ExpectShape(const json& report, const Contents& has) {
  // Collects every pointer the report may contain. The walk below rejects any other key, so
  // unavailableEditors entries must be added here before that walk runs.
  std::set<std::string> documented;
  for (const Key& key : Shape(has)) {
    documented.insert(key.pointer);
    const json::json_pointer pointer(key.pointer);
    // A missing key counts as one failure and skips the kind check, because at() would throw for
    // it.
    if (!report.contains(pointer)) {
      ADD_FAILURE() << "missing " << key.pointer;
      continue;
    }
    EXPECT_TRUE(HasKind(report.at(pointer), key.kind)) << key.pointer << " is " << report.at(pointer).dump();
  }
  // Each editor that is not offered says why, and only those.
  for (const auto& [name, offered] : report["editors"].items()) {
    // told must be the inverse of offered: a false editor needs a non-empty reason string, and a
    // true one must have no entry. get<bool> throws if an editor value is not a boolean.
    const bool told = report["unavailableEditors"].contains(name);
    EXPECT_EQ(told, !offered.get<bool>()) << name;
    if (told) {
      EXPECT_TRUE(report["unavailableEditors"][name].is_string());
      EXPECT_FALSE(report["unavailableEditors"][name].get<std::string>().empty()) << name;
      documented.insert("/unavailableEditors/" + name);
    }
  }
  // Depth-first walk over nested objects using an explicit stack of (pointer prefix, object). The
  // root's empty prefix makes its keys "/file", "/mcu" and so on. Arrays are not descended into;
  // their elements are checked by ExpectArrayOf.
  std::vector<std::pair<std::string, const json*>> objects{{"", &report}};
  while (!objects.empty()) {
    const auto [path, object] = objects.back();
    objects.pop_back();
    for (const auto& [key, value] : object->items()) {
      EXPECT_TRUE(documented.count(path + "/" + key)) << "undocumented key " << path << "/" << key;
      if (value.is_object()) objects.emplace_back(path + "/" + key, &value);
    }
  }
  // With a PPM the report has 7 section sums and 9 section entries. Without one, sectionSums is
  // empty and /ppm is null, so sections is not checked.
  ExpectArrayOf(report["checks"]["sectionSums"], has.ppm ? 7 : 0, {"index", "stored", "computed"});
  if (has.ppm) ExpectArrayOf(report["ppm"]["sections"], 9, {"index", "offset", "length"});
}

// Parameters for the suite: one model name per PhoneModels entry, in that order.
std::vector<std::string> ModelNames() {
  std::vector<std::string> names;
  for (const PhoneModelEntry& entry : PhoneModels()) names.emplace_back(entry.model);
  return names;
}

class DemoOfEveryModel : public CliTest, public ::testing::WithParamInterface<std::string> {};

// Builds each model's demo and requires verify to pass with an empty stderr. It then checks the
// report's shape with every part present and that each stored check value equals its computed one.
TEST_P(DemoOfEveryModel, VerifiesAndReportsItsModelInTheDocumentedShape) {
  const std::string& model = GetParam();
  Demo("demo.fls", model);
  const RunResult verify = Cli({"verify", "demo.fls"});
  EXPECT_EQ(verify.status, 0) << verify.err;
  EXPECT_EQ(verify.err, "");

  const json report = InfoJson("demo.fls");
  ExpectShape(report, {.mcu = true, .ppm = true, .ppmProblem = false, .crcKnown = true});
  EXPECT_EQ(report["file"], "demo.fls");  // the path as given, not made absolute
  EXPECT_EQ(report["model"], model);
  EXPECT_EQ(report["mcu"]["model"], model);
  EXPECT_EQ(report["ppm"]["model"], model);
  // The MCU area must end exactly at the PPM's offset.
  EXPECT_EQ(report["mcu"]["end"], report["ppm"]["offset"]);

  const json& checks = report["checks"];
  for (const json& sum : checks["sectionSums"]) EXPECT_EQ(sum["stored"], sum["computed"]) << sum.dump();
  EXPECT_EQ(checks["mcuChecksum"]["stored"], checks["mcuChecksum"]["computed"]);
  // The copy must hold the same value as the stored MCU checksum.
  EXPECT_EQ(checks["mcuChecksumCopy"], checks["mcuChecksum"]["stored"]);
  EXPECT_EQ(checks["crc"]["stored"], checks["crc"]["computed"]);

  // The entry behind an eight-section PPM reads the erased bytes there, which
  // a signed length shows as -1.
  const json& ninth = report["ppm"]["sections"][8];
  if (PhoneModelFacts(model).ppmLastSection == 7) {
    EXPECT_EQ(ninth["length"], -1);
  } else {
    // A model whose PPM has a ninth section reports it with a length of at least 8.
    EXPECT_GE(ninth["length"].get<int>(), 8);
  }
}

// Instances are named by ModelCaseName instead of by their index.
INSTANTIATE_TEST_SUITE_P(PhoneModels, DemoOfEveryModel, ::testing::ValuesIn(ModelNames()),
                         kestrix::testing::ModelCaseName());

// Each kind of image, made from a demo, with what its report, verify and
// save must say about it.
struct ImageKind {
  const char* what;
  // Turns the demo bytes into this kind of image, using the demo's report to locate its parts. The
  // bytes are taken by value, so each row starts from an unchanged copy.
  Bytes (*make)(Bytes demo, const json& demoReport);
  Contents contents;
  const char* verifyNote;  // on stdout of a verify that succeeds, on stderr of one that fails
  // Expected exit status of save. A status of 0 also means out.fls must exist afterwards, and any
  // other status means it must not.
  int saveStatus;
  // Defaults to success. A nonzero value makes the test look for verifyNote on stderr instead of
  // stdout.
  int verifyStatus = 0;
};

Bytes AsMade(Bytes demo, const json& /*report*/) { return demo; }
// Moves the check block to kCheckEndOffTable. Its row expects the CRC to be stored but its
// computed value to be null.
Bytes CheckBlockOffTable(Bytes demo, const json& report) {
  return WithCheckBlockAt(std::move(demo), report, kCheckEndOffTable);
}

// For example, "damaged PPM" leaves ppm false but sets ppmProblem, so /ppm is null and /ppmProblem
// is a string, yet verify and save still exit 0.
const ImageKind kImageKinds[] = {
    {"demo", AsMade, {.mcu = true, .ppm = true, .crcKnown = true}, "all 10 check values match", 0},
    {"check block off the CRC table", CheckBlockOffTable, {.mcu = true, .ppm = true}, "PPM CRC not checked", 0},
    {"damaged PPM", WithDamagedPpm, {.mcu = true, .ppmProblem = true}, "PPM not checked: PPM at 0x", 0},
    {"PPM without MCU text", WithoutMcuText, {.ppm = true}, "all 7 check values match", 0},
    // The Save button is not offered for a file with neither area, nor is save.
    // Nor is it a flash image that verify could pass.
    {"no area at all", Blank, {}, "no MCU area and no PPM area found", 1, 1},
};

class InfoReport : public CliTest {};

// Runs every row against one demo. It checks the shape of info --json, verify's status and note,
// that text info still succeeds, and that save writes out.fls exactly when its status is 0.
TEST_F(InfoReport, NullsFollowWhatTheImageHas) {
  Demo("demo.fls");
  const Bytes demo = ReadBytes(dir / "demo.fls");
  const json demoReport = InfoJson("demo.fls");
  for (const ImageKind& kind : kImageKinds) {
    SCOPED_TRACE(kind.what);
    // image.fls is overwritten for each row, and make gets its own copy of demo, so rows cannot
    // affect one another.
    WriteBytes(dir / "image.fls", kind.make(demo, demoReport));
    const json report = InfoJson("image.fls");
    ExpectShape(report, kind.contents);

    const RunResult verify = Cli({"verify", "image.fls"});
    EXPECT_EQ(verify.status, kind.verifyStatus) << verify.err;
    const std::string& note = kind.verifyStatus == 0 ? verify.out : verify.err;
    EXPECT_NE(note.find(kind.verifyNote), std::string::npos) << note;

    const RunResult text = Cli({"info", "image.fls"});
    EXPECT_EQ(text.status, 0) << text.err;
    if (kind.contents.ppmProblem) {
      EXPECT_NE(text.out.find(report["ppmProblem"].get<std::string>()), std::string::npos) << text.out;
      // Even when the PPM is rejected, the MCU end still equals the demo's PPM offset.
      EXPECT_EQ(report["mcu"]["end"], demoReport["ppm"]["offset"]);  // the rejected marker still ends the MCU
    }

    const RunResult save = Cli({"save", "image.fls", "out.fls"});
    EXPECT_EQ(save.status, kind.saveStatus) << save.err;
    EXPECT_EQ(fs::exists(dir / "out.fls"), kind.saveStatus == 0);
    // Removing out.fls keeps the next row's existence check from seeing this row's output.
    fs::remove(dir / "out.fls");
  }
}

// Formats an integer as uppercase hex padded to at least six digits; for example, 4096 gives
// "001000". Wider values are printed in full, not cut.
std::string Hex6(const json& value) {
  char text[16];
  std::snprintf(text, sizeof text, "%06llX", value.get<unsigned long long>());
  return text;
}

// The lines of the group that starts with heading, up to the next blank line.
std::vector<std::string> Group(const std::string& text, const std::string& heading) {
  // Splits the text from the heading up to the first blank line after it. Worked example: "A\n
  // x\n\nB" with heading "A" gives {"A", "  x"}. With no blank line, end is npos and substr takes
  // the rest of the text. The appended "\n" makes sure the last line is pushed too.
  std::vector<std::string> lines;
  const auto start = text.find(heading + "\n");
  if (start == std::string::npos) return lines;
  const auto end = text.find("\n\n", start);
  std::string line;
  for (char c : text.substr(start, end - start) + "\n") {
    if (c != '\n') {
      line += c;
      continue;
    }
    lines.push_back(line);
    line.clear();
  }
  return lines;
}

// Uses the 6210 demo. Each main-window field in the text's "MCU info" and "PPM info" groups must
// equal the matching JSON value, with addresses shown as six-digit hex ranges.
TEST_F(InfoReport, TextShowsTheMainWindowFieldsAsTheJsonHasThem) {
  Demo("demo.fls", "6210");
  const json report = InfoJson("demo.fls");
  const RunResult text = Cli({"info", "demo.fls"});
  ASSERT_EQ(text.status, 0) << text.err;
  const json& mcu = report["mcu"];
  const json& ppm = report["ppm"];
  const struct {
    const char* group;
    const char* label;
    std::string value;
  } fields[] = {
      {"MCU info", "Version:", mcu["version"].get<std::string>()},
      {"MCU info", "Phone type:", mcu["model"].get<std::string>()},
      {"MCU info", "SW-Type:", mcu["productCode"].get<std::string>()},
      {"MCU info", "Release:", mcu["release"].get<std::string>()},
      {"MCU info", "MCU's address in the file:", "000000-" + Hex6(mcu["end"])},
      {"PPM info", "Version:", ppm["version"].get<std::string>()},
      {"PPM info", "Phone type:", ppm["model"].get<std::string>()},
      {"PPM info", "SW-Type:", ppm["productCode"].get<std::string>()},
      {"PPM info", "Release:", ppm["release"].get<std::string>()},
      {"PPM info", "Lang.:", ppm["language"].get<std::string>()},
      {"PPM info", "PPM's address in the file:", Hex6(ppm["offset"]) + "-" + Hex6(ppm["checkEnd"])},
  };
  for (const auto& field : fields) {
    SCOPED_TRACE(std::string(field.group) + " " + field.label);
    // The JSON must give each field a value before the text is compared with it.
    ASSERT_FALSE(field.value.empty());
    bool shown = false;
    for (const std::string& line : Group(text.out, field.group)) {
      // A field line is two spaces, the label, padding spaces, then the value, which must match
      // the rest of the line exactly. If a label appears twice in a group, its last line decides
      // shown.
      const std::string prefix = std::string("  ") + field.label;
      if (line.rfind(prefix, 0) != 0) continue;
      const auto value = line.find_first_not_of(' ', prefix.size());
      shown = value != std::string::npos && line.substr(value) == field.value;
    }
    EXPECT_TRUE(shown) << text.out;
  }
}

}  // namespace
}  // namespace kestrix::clitest
