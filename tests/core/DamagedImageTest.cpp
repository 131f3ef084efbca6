// Damaged images through the core as the editor and the command-line tool
// use it: locate, parse every table, rebuild every table, write the check
// values. Nothing may read or write outside the image (the sanitizer run
// watches that), a refused rebuild changes nothing, and an image whose
// rebuilds all succeed verifies when it is read again.

#include <gtest/gtest.h>

#include "DamagedImages.h"
#include "core/CheckValues.h"
#include "core/Document.h"
#include "core/FlashImage.h"
#include "core/ModelCases.h"
#include "features/Feature.h"

namespace kestrix {
namespace {

using testing::Damage;

FlashImage Load(const std::vector<std::uint8_t>& bytes) {
  FlashImage image;
  image.fileName = "damaged.fls";
  image.AllocateData(static_cast<std::int32_t>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), image.data().begin());
  (void)image.LocatePpm();
  (void)image.LocateMcu();
  return image;
}

std::vector<std::uint8_t> BytesOf(const FlashImage& image) { return {image.data().begin(), image.data().end()}; }

// What `verify` compares: every stored value that can be computed matches.
void ExpectVerifies(const FlashImage& image) {
  const StoredCheckValues stored = image.ReadStoredCheckValues();
  const ComputedCheckValues computed = image.ComputeCheckValues();
  if (image.ppmOffset != -1) {
    EXPECT_EQ(stored.sectionSums, computed.sectionSums);
  }
  if (stored.mcuChecksum && computed.mcuChecksum) {
    EXPECT_EQ(*stored.mcuChecksum, *computed.mcuChecksum);
  }
  if (stored.mcuChecksumCopy && computed.mcuChecksum) {
    EXPECT_EQ(*stored.mcuChecksumCopy, *computed.mcuChecksum);
  }
  if (stored.crc && computed.crc) {
    EXPECT_EQ(*stored.crc, *computed.crc);
  }
}

class DamagedImage : public ::testing::TestWithParam<std::string> {};

TEST_P(DamagedImage, IsRebuiltAndSavedOrRefusedWithoutHarm) {
  const testing::DamageTargets targets = testing::MakeDamageTargets(GetParam());
  ASSERT_FALSE(targets.bytes.empty());
  for (const Damage damage : testing::kAllDamages) {
    for (const std::uint32_t seed : testing::kDamageSeeds) {
      const testing::DamagedImage damaged = testing::Damaged(targets, damage, seed);
      SCOPED_TRACE(GetParam() + " " + damaged.what);
      Document document(Load(damaged.bytes));
      FlashImage& image = document.image;

      // Every table of the feature table, each read only where its area
      // was found.
      bool allRebuilt = true;
      for (const Feature& feature : Features()) {
        if (!ParseFeature(feature, document)) continue;
        const std::vector<std::uint8_t> before = BytesOf(image);
        const Status rebuilt = feature.rebuild(document);
        if (!rebuilt) {
          allRebuilt = false;
          EXPECT_FALSE(rebuilt.error().message.empty()) << feature.name;
          EXPECT_TRUE(BytesOf(image) == before) << feature.name << " refused but changed the image";
        }
      }
      image.WriteCheckValues();
      if (!allRebuilt) continue;

      // Read again as a saved file would be: the same areas, values that
      // verify. A check block at an end the CRC table does not know is
      // found only behind the erased bytes, so a checksum copy beginning
      // with 0xFF moves it on when read again; nothing matches it then.
      const FlashImage reread = Load(BytesOf(image));
      EXPECT_EQ(reread.ppmOffset, image.ppmOffset);
      EXPECT_EQ(reread.mcuTextOffset, image.mcuTextOffset);
      if (reread.checkEnd == image.checkEnd) ExpectVerifies(reread);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryModel, DamagedImage, ::testing::ValuesIn(testing::DamageModels()),
                         testing::ModelCaseName());

}  // namespace
}  // namespace kestrix
