// Every feature of the table, on every model's demo image, through the
// same functions the editor, the batch tool and the fuzz target call.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/PhoneModel.h"
#include "features/Feature.h"

namespace kestrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(const FlashImage& image) { return {image.data().begin(), image.data().end()}; }

std::vector<std::string> ModelNames() {
  std::vector<std::string> names;
  for (const PhoneModelEntry& entry : PhoneModels()) names.emplace_back(entry.model);
  return names;
}

TEST(FeatureTable, EveryRowIsComplete) {
  // A feature needs no editor (a table carried only by dump and apply),
  // but an editor shows one table only.
  std::set<std::string_view> names;
  std::set<std::string_view> editors;
  for (const Feature& feature : Features()) {
    EXPECT_TRUE(names.insert(feature.name).second) << feature.name << " is listed twice";
    EXPECT_TRUE(feature.parse && feature.rebuild && feature.dump && feature.apply) << feature.name;
    for (std::string_view editor : feature.editors) {
      EXPECT_TRUE(!editor.empty() && editors.insert(editor).second) << feature.name << ": editor \"" << editor << "\"";
    }
    EXPECT_EQ(FindFeature(feature.name), &feature);
  }
  EXPECT_EQ(FindFeature("nothing"), nullptr);
}

// A table the image cannot offer always comes with a reason, as the editor's
// disabled button and `info` show it.
TEST(FeatureTable, AnImageWithoutItsAreaSaysWhichOneIsMissing) {
  DemoImageLayout layout;
  auto made = MakeDemoImage(layout);
  ASSERT_TRUE(made) << made.message();
  FlashImage mcuOnly = made.value();
  mcuOnly.ppmOffset = -1;
  FlashImage ppmOnly = made.value();
  ppmOnly.mcuTextOffset = -1;
  for (const Feature& feature : Features()) {
    SCOPED_TRACE(feature.name);
    Document document(feature.area == FeatureArea::Ppm ? mcuOnly : ppmOnly);
    const Status parsed = ParseFeature(feature, document);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.message(),
              feature.area == FeatureArea::Ppm ? "no PPM area was found" : "no MCU version text was found");
  }
}

class EveryFeatureOfTheDemo : public ::testing::TestWithParam<std::string> {};

// Read, written back unchanged, and carried through its JSON form: the
// bytes stay exactly as they were. A table the model's demo lacks (menu
// bitmaps without a code pattern) says why.
TEST_P(EveryFeatureOfTheDemo, ReadsWritesBackAndRoundTripsItsJsonUnchanged) {
  DemoImageLayout layout;
  layout.model = GetParam();
  auto made = MakeDemoImage(layout);
  ASSERT_TRUE(made) << made.message();
  const Bytes original = BytesOf(made.value());
  for (const Feature& feature : Features()) {
    SCOPED_TRACE(feature.name);
    Document document(made.value());
    const Status parsed = ParseFeature(feature, document);
    if (!parsed) {
      EXPECT_FALSE(parsed.message().empty());
      EXPECT_FALSE(feature.dump(document).has_value());
      continue;
    }
    const Status rebuilt = feature.rebuild(document);
    ASSERT_TRUE(rebuilt.ok()) << rebuilt.message();
    EXPECT_EQ(BytesOf(document.image), original) << "an unchanged table was written back differently";

    const auto json = feature.dump(document);
    ASSERT_TRUE(json.has_value());
    Document applied(made.value());
    const Status done = feature.apply(applied, *json);
    ASSERT_TRUE(done.ok()) << done.message();
    EXPECT_EQ(BytesOf(applied.image), original) << "its own JSON applied back changed the image";
  }
}

INSTANTIATE_TEST_SUITE_P(AllModels, EveryFeatureOfTheDemo, ::testing::ValuesIn(ModelNames()),
                         [](const ::testing::TestParamInfo<std::string>& model) { return "Model" + model.param; });

}  // namespace
}  // namespace kestrix
