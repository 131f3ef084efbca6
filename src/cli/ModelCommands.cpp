// dump and apply: the whole-model JSON round trip.

#include "cli/ModelCommands.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ImageSave.h"
#include "cli/ModelJson.h"
#include "core/FlashFile.h"

namespace kestrix::cli {
namespace {

constexpr std::string_view kFormat = "kestrix-model";
constexpr int kFormatVersion = 1;

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream stream(text);
  for (std::string item; std::getline(stream, item, ',');) {
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

// The tables a kestrix-model document may hold, whether or not this build
// or this image has them yet.
constexpr std::string_view kTableKeys[] = {"fonts", "languages", "operators", "ringtones", "bitmaps"};

bool IsTableKey(std::string_view key) {
  return std::find(std::begin(kTableKeys), std::end(kTableKeys), key) != std::end(kTableKeys);
}

}  // namespace

Outcome RunDump(const Arguments& arguments, Console& console) {
  const std::vector<std::string> only = SplitList(arguments.Value("--only"));
  for (const std::string& key : only) {
    if (!IsTableKey(key)) return Outcome::Failure("unknown table \"" + key + "\" for --only");
  }
  auto opened = OpenFlashImage(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());

  ModelJsonValue document{{"format", kFormat}, {"version", kFormatVersion}};
  for (const ModelTable& table : ModelTables()) {
    if (!only.empty() && std::find(only.begin(), only.end(), table.key) == only.end()) continue;
    if (auto value = table.dump(opened.value())) document[std::string(table.key)] = std::move(*value);
  }
  console.out << document.dump(2) << '\n';
  return Outcome::Success();
}

Outcome RunApply(const Arguments& arguments, Console& console) {
  const std::string& modelPath = arguments.Value("MODEL.json");
  std::ifstream in(modelPath, std::ios::binary);
  if (!in) return Outcome::Failure("cannot open " + modelPath);
  ModelJsonValue document = ModelJsonValue::parse(in, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return Outcome::Failure(modelPath + " is not valid JSON");
  if (!document.is_object() || document.value("format", "") != kFormat ||
      document.value("version", 0) != kFormatVersion) {
    return Outcome::Failure(modelPath + " is not a kestrix-model document of version 1");
  }

  auto opened = OpenFlashImage(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  FlashImage& image = opened.value();
  for (const ModelTable& table : ModelTables()) {
    const auto found = document.find(table.key);
    if (found == document.end()) continue;
    if (Status applied = table.apply(image, *found); !applied) {
      return Outcome::Failure("cannot apply the " + std::string(table.key) + " of " + modelPath + ": " +
                              applied.message());
    }
  }
  return SaveImageLikeTheEditor(image, arguments.Value("OUT"), console);
}

}  // namespace kestrix::cli
