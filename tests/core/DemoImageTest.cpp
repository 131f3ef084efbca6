/*
 * Builds a demo flash image for each model in the table. It then checks that a fresh image holding
 * only those bytes finds the expected layout and model, and that each stored check value matches
 * one computed from the bytes. A second test builds a larger 4 MiB layout, and expects an unknown
 * model and three changed layouts to be refused.
 */
#include <gtest/gtest.h>

#include "core/ModelCases.h"
#include "features/Feature.h"
#include "core/PhoneModel.h"

namespace kestrix {
namespace {

class DemoImageForEveryModel : public ::testing::TestWithParam<PhoneModelEntry> {};

TEST_P(DemoImageForEveryModel, LocatesAsLaidOutAndVerifies) {
  const PhoneModelEntry entry = GetParam();
  auto made = MakeDemoImage({.model = std::string(entry.model)});
  ASSERT_TRUE(made) << made.message();
  FlashImage& image = made.value();

  // Located afresh, as a loaded file would be.
  FlashImage reloaded;
  // Copying into a fresh image means the offsets checked below come only from the Locate calls.
  reloaded.AllocateData(image.size());
  std::copy(image.data().begin(), image.data().end(), reloaded.data().begin());
  ASSERT_TRUE(reloaded.LocatePpm().ok());
  ASSERT_TRUE(reloaded.LocateMcu().ok());
  EXPECT_EQ(reloaded.ppmOffset, 0x140000);
  EXPECT_EQ(reloaded.checkEnd, 0x1D0000);
  EXPECT_EQ(reloaded.Model(), entry.model);
  EXPECT_EQ(ModelForProductCode(reloaded.PpmProductCode()), entry.model);
  EXPECT_EQ(reloaded.McuVersion(), "V 05.27");
  EXPECT_EQ(reloaded.ppmLastSection, entry.ppmLastSection);
  EXPECT_GT(reloaded.PpmFreeSpace(), 0x10000);

  const StoredCheckValues stored = reloaded.ReadStoredCheckValues();
  const ComputedCheckValues computed = reloaded.ComputeCheckValues();
  EXPECT_EQ(stored.sectionSums, computed.sectionSums);
  EXPECT_EQ(stored.mcuChecksum, computed.mcuChecksum);
  // Both stored MCU checksum copies must equal the single computed one.
  EXPECT_EQ(stored.mcuChecksumCopy, computed.mcuChecksum);
  // A computed CRC is required first, so the comparison below cannot pass with neither side having
  // one.
  ASSERT_TRUE(computed.crc);
  EXPECT_EQ(stored.crc, computed.crc);
}

INSTANTIATE_TEST_SUITE_P(AllModels, DemoImageForEveryModel, testing::EveryModel(), testing::ModelCaseName());

TEST(DemoImage, OtherLayoutsAndRefusals) {
  auto big = MakeDemoImage({.model = "6210", .size = 0x400000, .ppmOffset = 0x300000, .checkEnd = 0x3A0000});
  ASSERT_TRUE(big) << big.message();
  EXPECT_EQ(big.value().ComputeCheckValues().crc, big.value().ReadStoredCheckValues().crc);

  EXPECT_FALSE(MakeDemoImage({.model = "1234"}));
  EXPECT_FALSE(MakeDemoImage({.model = "3310", .checkEnd = 0x1E0000}));
  EXPECT_FALSE(MakeDemoImage({.model = "3310", .size = 0x100000}));
  EXPECT_FALSE(MakeDemoImage({.model = "3310", .ppmOffset = 0x1CFFF0}));
}

}  // namespace
}  // namespace kestrix
