#pragma once

// The features of Kestrix, each listed once. A feature is a table the image
// holds (the fonts, the language texts, ...): how to read it from the
// image, write it back, fill a demo image with it and carry it as JSON.
// The batch tool (info, dump, apply, rebuild, demo), the fuzz targets and
// the tests walk this list; the editor adds a button and a dialog to a row.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/DemoImage.h"
#include "core/Document.h"
#include "core/Status.h"
#include "features/ModelJson.h"

namespace kestrix {

// Which area must have been located before a feature's table can be read.
enum class FeatureArea { Ppm, Mcu };

struct Feature {
  // The JSON key of dump and apply, the name --only takes, and the name
  // `info` lists its editor by.
  std::string_view name;
  FeatureArea area;
  // Reads the table from document.image into the document, replacing the
  // one held. The error says, as a phrase, why the image offers no table.
  Status (*parse)(Document& document);
  // Writes the document's table back into document.image, all or nothing.
  Status (*rebuild)(Document& document);
  // Whether the rebuild writes only inside the PPM (through ReplaceRange
  // and into its own section). The editor keeps a copy of what a refused
  // write-back must put back while it tries one: the PPM for such a row,
  // the bytes in front of it too for any other (tone blocks, pictures).
  bool rebuildStaysInPpm = false;
  // The table as JSON (read from the image), nothing when the image lacks it.
  std::optional<ModelJsonValue> (*dump)(Document& document);
  // Replaces the table by a JSON value and rebuilds it; a refusal names
  // the item at fault.
  Status (*apply)(Document& document, const ModelJsonValue& value);
  // The editors that show the table, in the order `info` lists them.
  std::vector<std::string_view> editors;
  // Demo content: the PPM section the feature fills (-1 none) and its
  // content for a model; the MCU stretch it may fill and the filler.
  int demoSection = -1;
  std::vector<std::uint8_t> (*demoSectionContent)(const std::string& model) = nullptr;
  DemoMcuRegion demoRegion{0, 0};
  void (*demoMcuContent)(std::span<std::uint8_t> image, const std::string& model, DemoMcuRegion region) = nullptr;
};

// Every feature, in the order dump prints them and rebuild runs them.
std::span<const Feature> Features();
const Feature* FindFeature(std::string_view name);

// Whether the area a feature needs was located in image.
bool HasArea(const FlashImage& image, FeatureArea area);

// Reads the feature's table when its area was located; else says which
// area the image lacks.
Status ParseFeature(const Feature& feature, Document& document);

// A synthetic image (see MakeDemoImageWith) filled with every feature's demo content.
Result<FlashImage> MakeDemoImage(const DemoImageLayout& layout);
// The content (behind the 8-byte head) of PPM section k of a demo image.
std::vector<std::uint8_t> DemoSectionContent(int section, const std::string& model);

}  // namespace kestrix
