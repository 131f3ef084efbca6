// `info --json`. Every key is always present; what the image lacks is null
// (or [] for the section sums), so scripts can index without testing.

#include <cstddef>
#include <cstdint>

#include "cli/InfoReport.h"
#include "core/CheckValues.h"
#include "core/PhoneModel.h"
#include "core/Windows1250.h"

namespace kestrix::cli {
namespace {

using Json = nlohmann::ordered_json;

// Null when there is no MCU version text; the MCU area is reported from byte 0 to mcuEnd, and its
// texts are decoded from Windows-1250.
Json McuJson(const FlashImage& image) {
  if (image.mcuTextOffset == -1) return nullptr;
  return Json{
      {"version", DecodeWindows1250(image.McuVersion())},
      {"release", DecodeWindows1250(image.McuRelease())},
      {"productCode", DecodeWindows1250(image.McuProductCode())},
      {"model", ModelForProductCode(image.McuProductCode())},
      {"start", 0},
      {"end", image.mcuEnd},
      {"textOffset", image.mcuTextOffset},
      {"signatureOffset", image.signatureOffset},
  };
}

Json PpmJson(const FlashImage& image) {
  if (image.ppmOffset == -1) return nullptr;
  Json sections = Json::array();
  // sectionOffset and sectionLength are read as parallel arrays under the same index k, which also
  // becomes each entry's "index".
  for (std::size_t k = 0; k < image.sectionOffset.size(); ++k) {
    sections.push_back(Json{{"index", k}, {"offset", image.sectionOffset[k]}, {"length", image.sectionLength[k]}});
  }
  return Json{
      {"version", DecodeWindows1250(image.PpmVersion())},
      {"release", DecodeWindows1250(image.PpmRelease())},
      {"productCode", DecodeWindows1250(image.PpmProductCode())},
      {"model", ModelForProductCode(image.PpmProductCode())},
      {"language", DecodeWindows1250(image.PpmLanguage())},
      {"offset", image.ppmOffset},
      {"checkEnd", image.checkEnd},
      {"sections", std::move(sections)},
  };
}

template <typename T>
Json OrNull(const std::optional<T>& value) {
  // An absent computed value becomes JSON null, so the "computed" key is present even when it
  // could not be worked out.
  return value ? Json(*value) : Json(nullptr);
}

// All four keys are present even with no comparisons: sums stay [] and the others null. Each
// non-sum kind overwrites its slot, so if a kind occurred more than once the last comparison would
// stand.
Json ChecksJson(const FlashImage& image) {
  Json sums = Json::array();
  Json mcuChecksum = nullptr;
  Json mcuChecksumCopy = nullptr;  // only its stored value: it is held against the checksum's
  Json crc = nullptr;
  for (const CheckComparison& check : CompareCheckValues(image)) {
    switch (check.kind) {
      case CheckValueKind::SectionSum:
        // The index is the number of sums pushed so far, so the sums are numbered 0, 1, 2 in
        // CompareCheckValues' order.
        sums.push_back(Json{{"index", sums.size()}, {"stored", check.stored}, {"computed", OrNull(check.computed)}});
        break;
      case CheckValueKind::McuChecksum:
        mcuChecksum = Json{{"stored", check.stored}, {"computed", OrNull(check.computed)}};
        break;
      case CheckValueKind::McuChecksumCopy:
        // A bare number rather than an object, since it has no computed value of its own.
        mcuChecksumCopy = check.stored;
        break;
      case CheckValueKind::PpmCrc:
        crc = Json{{"stored", check.stored}, {"computed", OrNull(check.computed)}};
        break;
    }
  }

  return Json{
      {"sectionSums", std::move(sums)},
      {"mcuChecksum", std::move(mcuChecksum)},
      {"mcuChecksumCopy", std::move(mcuChecksumCopy)},
      {"crc", std::move(crc)},
  };
}

}  // namespace

// Every editor gets a flag under "editors", and only unavailable ones get a reason under
// "unavailableEditors"; if two states shared a name, the later one would overwrite the earlier.
nlohmann::ordered_json InfoJson(const FlashImage& image, const EditorStates& editors) {
  Json editorFlags = Json::object();
  Json reasons = Json::object();
  for (const EditorState& editor : editors) {
    editorFlags[editor.name] = editor.available;
    if (!editor.available) reasons[editor.name] = editor.why;
  }

  return Json{
      {"file", image.fileName},
      {"size", image.size()},
      {"model", image.Model()},
      {"mcu", McuJson(image)},
      {"ppm", PpmJson(image)},
      {"checks", ChecksJson(image)},
      {"editors", std::move(editorFlags)},
      {"unavailableEditors", std::move(reasons)},
      {"ppmProblem", image.ppmRejection ? Json(image.ppmRejection->message) : Json(nullptr)},
  };
}

std::string InfoJsonText(const FlashImage& image, const EditorStates& editors) {
  // Indents by two spaces and keeps non-ASCII as UTF-8 (ensure_ascii false); with
  // error_handler_t::replace, invalid UTF-8 becomes U+FFFD instead of throwing.
  return InfoJson(image, editors).dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace kestrix::cli
