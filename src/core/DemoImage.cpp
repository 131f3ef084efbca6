/*
 * Builds a synthetic flash image for a phone model. It first checks the model and that checkEnd is
 * a value of the CRC table, and builds the PPM header and its chained sections in a separate
 * buffer. It then fills an erased image with pseudo-random MCU code, the version text, the
 * features' tables, the PPM and a zeroed check block. The image must locate exactly as laid out
 * before its check values are written, and they are written a second time if the check block's
 * first byte comes out erased.
 */
#include "DemoImage.h"

#include <algorithm>
#include <cstring>

#include "ByteOrder.h"
#include "CheckValues.h"
#include "PhoneModel.h"

namespace kestrix {
namespace {

constexpr std::int32_t kVersionTextOffset = 0x200;
// The MCU code ends this many bytes below the PPM, leaving an erased run between them; the default
// ppmOffset 0x140000 gives mcuCodeEnd 0x13F000.
constexpr std::int32_t kErasedRunBeforePpm = 0x1000;
constexpr std::int32_t kChecksumTweakOffset = 0x100;
constexpr std::string_view kVersion = "V 05.27";
constexpr std::string_view kRelease = "01-02-03";

// Deterministic filler that can never be mistaken for a marker, a line feed
// of a version text, or erased flash.
class CodeFiller {
 public:
  // An xorshift step with shifts 13, 7 and 17 that returns bits 32 to 39 of the state. A byte
  // equal to 'P', '(', 'K', 0x0A or 0xFF has its low bit flipped, and none of the flipped values
  // is in that set.
  std::uint8_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    auto byte = static_cast<std::uint8_t>(state_ >> 32);
    if (byte == 'P' || byte == '(' || byte == 'K' || byte == 0x0A || byte == 0xFF) byte ^= 0x01;
    return byte;
  }

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

void Put(std::span<std::uint8_t> bytes, std::int32_t offset, std::string_view text) {
  std::copy(text.begin(), text.end(), bytes.begin() + offset);
}

const PhoneModelEntry* FindModel(const std::string& model) {
  const auto models = PhoneModels();
  const auto found = std::find_if(models.begin(), models.end(), [&](const PhoneModelEntry& e) { return e.model == model; });
  return found == models.end() ? nullptr : &*found;
}

}  // namespace

std::vector<std::uint8_t> DemoFillerSection(int section) {
  // The length is 20 + 6 * section, so section 1 gets 26 bytes, which is not a multiple of four;
  // byte i holds section * 16 + i, truncated to 8 bits.
  std::vector<std::uint8_t> content(static_cast<std::size_t>(20 + 6 * section));
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<std::uint8_t>(static_cast<std::size_t>(section) * 16 + i);
  return content;
}

Result<FlashImage> MakeDemoImageWith(const DemoImageLayout& layout, const DemoContent& content) {
  const PhoneModelEntry* entry = FindModel(layout.model);
  if (entry == nullptr) return Error{ErrorCode::BadInput, "unknown phone model " + layout.model};
  const auto ends = CrcTableCheckEnds();
  if (std::find(ends.begin(), ends.end(), layout.checkEnd) == ends.end()) {
    return Error{ErrorCode::OutOfRange, "the check block must end at a value of the CRC table"};
  }
  const std::string productCode = HyphenatedProductCode(*entry);
  const int lastSection = PhoneModelFacts(layout.model).ppmLastSection;

  std::vector<std::uint8_t> ppm(kPpmHeaderSize, 0);
  Put(ppm, 0, "PPM ");
  Put(ppm, 4, std::string(kVersion) + "\n" + std::string(kRelease) + "\n" + productCode + "\n");
  Put(ppm, 40, "EN");
  for (int k = 0; k <= lastSection; ++k) {
    const auto section = content.section ? content.section(k, layout.model) : DemoFillerSection(k);
    const auto head = ppm.size();
    ppm.resize(head + kPpmSectionHeadSize);
    // The word at offset 4 of each head holds the content length plus the head size, which chains
    // to the next section.
    WriteBE32(&ppm[head + 4], static_cast<std::uint32_t>(section.size() + kPpmSectionHeadSize));
    ppm.insert(ppm.end(), section.begin(), section.end());
  }

  const std::int32_t mcuCodeEnd = layout.ppmOffset - kErasedRunBeforePpm;
  // The PPM must fit between ppmOffset and the start of the check block; the offset must also be
  // at least 0x10000.
  if (layout.ppmOffset < 0x10000 || layout.size < layout.checkEnd ||
      std::ssize(ppm) > layout.checkEnd - kCheckBlockSize - layout.ppmOffset) {
    return Error{ErrorCode::OutOfRange, "the demo layout does not fit its image size"};
  }

  FlashImage image;
  image.AllocateData(layout.size);
  const auto bytes = image.data();
  std::fill(bytes.begin(), bytes.end(), std::uint8_t{0xFF});
  CodeFiller filler;
  // Only the bytes below mcuCodeEnd get filler; the rest stay 0xFF until the PPM and the check
  // block are copied in.
  std::generate(bytes.begin(), bytes.begin() + mcuCodeEnd, [&] { return filler.Next(); });
  Put(bytes, kVersionTextOffset,
      "\nKestrix demo " + std::string(kVersion) + "\n" + std::string(kRelease) + "\n" + productCode + "\n(c) NMP.");
  // This runs after the filler and the version text but before the PPM copy, so the features'
  // tables can cover filler but not the PPM.
  if (content.mcu) content.mcu(bytes, layout, mcuCodeEnd);
  std::copy(ppm.begin(), ppm.end(), bytes.begin() + layout.ppmOffset);
  std::fill_n(bytes.begin() + layout.checkEnd - kCheckBlockSize, kCheckBlockSize, std::uint8_t{0});

  // The image is located by the same search as any opened image; a different checkEnd would put
  // every check value in the wrong place.
  if (const FlashImage::AreaStatus found = image.LocateAreas();
      !found.ppm.ok() || !found.mcu.ok() || image.checkEnd != layout.checkEnd) {
    return Error{ErrorCode::OutOfRange, "the demo image does not locate as laid out"};
  }
  image.WriteCheckValues();
  // The check block is found as the first byte behind the PPM that is not
  // erased, so its first byte (the checksum's high byte) must not be 0xFF.
  if (bytes[static_cast<std::size_t>(layout.checkEnd - kCheckBlockSize)] == 0xFF) {
    // Offset 0x100 lies above kMcuChecksumStart, so flipping this filler byte changes the summed
    // words, and the second write recomputes every value.
    bytes[kChecksumTweakOffset] ^= 0x01;  // moves the checksum's high byte
    image.WriteCheckValues();
  }
  return image;
}

}  // namespace kestrix
