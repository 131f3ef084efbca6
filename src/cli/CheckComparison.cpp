/*
 * Reads the check values stored in the image, computes them afresh and pairs each stored field
 * with its computed value; an entry appears only when the area it needs was found.
 */
#include "cli/CheckComparison.h"

#include <cstddef>
#include <utility>

#include "core/CheckValues.h"
#include "core/HexText.h"

namespace kestrix::cli {

std::vector<CheckComparison> CompareCheckValues(const FlashImage& image) {
  const StoredCheckValues stored = image.ReadStoredCheckValues();
  const ComputedCheckValues computed = image.ComputeCheckValues();
  std::vector<CheckComparison> comparisons;

  if (image.ppmOffset != -1) {
    // The stored and computed sums are indexed together, bounded by the stored array's size.
    for (std::size_t k = 0; k < stored.sectionSums.size(); ++k) {
      comparisons.push_back(
          {"section " + std::to_string(k) + " sum", stored.sectionSums[k], computed.sectionSums[k], {}, 8});
    }
  }
  // The copy in the check block repeats the checksum at offset 34, so both
  // are held against the one computed checksum.
  if (stored.mcuChecksum && computed.mcuChecksum) {
    comparisons.push_back({"MCU checksum", *stored.mcuChecksum, *computed.mcuChecksum, {}, 4});
  }
  if (stored.mcuChecksumCopy && computed.mcuChecksum) {
    comparisons.push_back({"MCU checksum copy", *stored.mcuChecksumCopy, *computed.mcuChecksum, {}, 4});
  }
  if (stored.crc) {
    // computed.crc may be empty; the reason given then names the check block's end offset.
    CheckComparison crc{"PPM CRC", *stored.crc, computed.crc, {}, 8};
    if (!crc.Computable()) {
      crc.whyNotComputed = "the check block ends at 0x" + FormatOffset(image.checkEnd) +
                           ", which is not in the CRC table";
    }
    comparisons.push_back(std::move(crc));
  }
  return comparisons;
}

}  // namespace kestrix::cli
