#include "features/Feature.h"

#include <algorithm>

#include "bitmaps/BitmapJson.h"
#include "bitmaps/DemoBitmaps.h"
#include "bitmaps/MenuBitmaps.h"
#include "fonts/DemoFonts.h"
#include "fonts/FontJson.h"
#include "fonts/FontSection.h"
#include "operators/DemoOperators.h"
#include "operators/OperatorJson.h"
#include "operators/OperatorSection.h"
#include "ringtones/DemoRingtones.h"
#include "ringtones/RingtoneJson.h"
#include "ringtones/RingtoneTable.h"
#include "texts/DemoTexts.h"
#include "texts/LanguageJson.h"
#include "texts/TextSection.h"
// NEWFEATURE: the headers of the new feature's table, JSON form and demo content.

namespace kestrix {
namespace {

// A table read by a free function of its feature into the document; a
// table that cannot be read is dropped, so the document never holds a stale one.
template <typename Table, Result<Table> (*Parse)(const FlashImage&)>
Status ParseTable(Document& document) {
  Result<Table> parsed = Parse(document.image);
  if (!parsed) {
    document.Drop<Table>();
    return parsed.error();
  }
  document.Hold(std::move(parsed.value()));
  return Status::Ok();
}

// The held table written back; the rebuild may update it with what it
// wrote (IDs made unique, new offsets, new lengths).
template <typename Table, Status (*Rebuild)(FlashImage&, Table&)>
Status RebuildHeldTable(Document& document) {
  Table* table = document.Find<Table>();
  if (table == nullptr) return Error{ErrorCode::NoTable, "the table was not read from the image"};
  return Rebuild(document.image, *table);
}

}  // namespace

std::span<const Feature> Features() {
  // A feature plugs in with one row here. The order is the order of the
  // tables in a kestrix-model document.
  static const std::vector<Feature> features{
      {.name = "fonts",
       .area = FeatureArea::Ppm,
       .parse = ParseTable<FontModel, ParseFonts>,
       .rebuild = RebuildHeldTable<FontModel, RebuildFonts>,
       .rebuildStaysInPpm = true,
       .dump = DumpFonts,
       .apply = ApplyFonts,
       .editors = {"fonts"},
       .demoSection = 2,
       .demoSectionContent = DemoFontSection},
      {.name = "languages",
       .area = FeatureArea::Ppm,
       .parse = ParseTable<LanguageTable, ParseTexts>,
       .rebuild = RebuildHeldTable<LanguageTable, RebuildTexts>,
       .rebuildStaysInPpm = true,
       .dump = DumpLanguages,
       .apply = ApplyLanguages,
       .editors = {"languages"},
       .demoSection = 3,
       .demoSectionContent = DemoTextSection},
      {.name = "operators",
       .area = FeatureArea::Ppm,
       .parse = ParseTable<OperatorTable, ParseOperators>,
       .rebuild = RebuildHeldTable<OperatorTable, RebuildOperators>,
       .rebuildStaysInPpm = true,
       .dump = DumpOperators,
       .apply = ApplyOperators,
       .editors = {"operators"},
       .demoSection = 6,
       .demoSectionContent = DemoOperatorSection},
      {.name = "ringtones",
       .area = FeatureArea::Ppm,
       .parse = ParseTable<RingtoneTable, ParseRingtones>,
       .rebuild = RebuildHeldTable<RingtoneTable, RebuildRingtones>,
       .dump = DumpRingtones,
       .apply = ApplyRingtones,
       .editors = {"ringtones"},
       .demoSection = 5,
       .demoSectionContent = DemoToneSection,
       .demoRegion = kDemoRingtoneRegion,
       .demoMcuContent = [](std::span<std::uint8_t> image, const std::string& model,
                            DemoMcuRegion /*region*/) { AddDemoRingtoneTable(image, model); }},
      {.name = "bitmaps",
       .area = FeatureArea::Mcu,
       .parse = ParseTable<MenuBitmapTable, ParseMenuBitmaps>,
       .rebuild = RebuildHeldTable<MenuBitmapTable, RebuildMenuBitmaps>,
       .dump = DumpBitmaps,
       .apply = ApplyBitmaps,
       .editors = {"bitmaps", "screen"},
       .demoRegion = kDemoBitmapRegion,
       .demoMcuContent =
           [](std::span<std::uint8_t> image, const std::string& model, DemoMcuRegion region) {
             AddDemoBitmaps(image, model, region.start, region.end);
           }},
      // NEWFEATURE: the new feature's row.
  };
  return features;
}

const Feature* FindFeature(std::string_view name) {
  const auto features = Features();
  const auto found = std::find_if(features.begin(), features.end(), [&](const Feature& f) { return f.name == name; });
  return found == features.end() ? nullptr : &*found;
}

bool HasArea(const FlashImage& image, FeatureArea area) {
  return area == FeatureArea::Ppm ? image.ppmOffset != -1 : image.mcuTextOffset != -1;
}

Status ParseFeature(const Feature& feature, Document& document) {
  if (HasArea(document.image, feature.area)) return feature.parse(document);
  return feature.area == FeatureArea::Ppm ? Error{ErrorCode::NoPpm, "no PPM area was found"}
                                          : Error{ErrorCode::NoMcu, "no MCU version text was found"};
}

std::vector<std::uint8_t> DemoSectionContent(int section, const std::string& model) {
  for (const Feature& feature : Features()) {
    if (feature.demoSection == section && feature.demoSectionContent) return feature.demoSectionContent(model);
  }
  return DemoFillerSection(section);
}

Result<FlashImage> MakeDemoImage(const DemoImageLayout& layout) {
  DemoContent content;
  content.section = DemoSectionContent;
  // Each feature writes inside its own region, and only when the region
  // ends below the code area's end (small layouts, as the fuzz seeds use,
  // have no room for it).
  content.mcu = [](std::span<std::uint8_t> image, const DemoImageLayout& laid, std::int32_t codeEnd) {
    for (const Feature& feature : Features()) {
      if (feature.demoMcuContent && feature.demoRegion.end <= codeEnd) {
        feature.demoMcuContent(image, laid.model, feature.demoRegion);
      }
    }
  };
  return MakeDemoImageWith(layout, content);
}

}  // namespace kestrix
