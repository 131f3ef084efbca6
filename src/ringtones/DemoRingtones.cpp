#include "ringtones/DemoRingtones.h"

#include <algorithm>

#include "core/ByteOrder.h"
#include "core/DemoImage.h"
#include "core/PhoneModel.h"
#include "ringtones/RingtoneEntry.h"

namespace kestrix {
namespace {

struct DemoTone {
  const char* name;
  const char* shortName;
  std::uint32_t id;
  std::uint32_t type;
  std::vector<std::uint8_t> data;
};

// Tone data written by hand in the phone's instruction set, each using a
// different part of it: replay marker, loud switch, repeat, pauses.
const std::vector<DemoTone>& DemoTones() {
  static const std::vector<DemoTone> tones{
      {"Ring", "RNG1", 1, kTypeRingtone, {0x0A, 0x01, 0x5A, 0x10, 0x5C, 0x10, 0x0A, 0x0A, 0x5E, 0x10, 0x07, 0x0B}},
      {"Beep", "BEEP", 2, kTypeCallTone, {0x0A, 0xFE, 0x66, 0x08, 0x40, 0x08, 0x66, 0x08, 0x07, 0x0B}},
      {"Message", "SMS1", 3, kTypeSms, {0x0A, 0x01, 0x05, 0x03, 0x62, 0x0C, 0x06, 0x07, 0x0B}},
      {"Wake up", "ALRM", 4, kTypeAlarmClock, {0x0A, 0x01, 0x72, 0x20, 0x40, 0x10, 0x72, 0x20, 0x6E, 0x40, 0x07, 0x0B}},
      {"Snake", "GAME", 5, 0x00090123, {0x0A, 0xFE, 0x6A, 0x04, 0x07, 0x0B}},
      {"Fanfare", "FANF", 9, kTypeRingtone,
       {0x0A, 0x01, 0x6E, 0x0F, 0x73, 0x0F, 0x77, 0x0F, 0x7A, 0x1E, 0x40, 0x0F, 0x77, 0x0F, 0x7A, 0x3C, 0x07, 0x0B}},
  };
  return tones;
}

constexpr std::int32_t kPatternAt = 0x10010;
constexpr std::int32_t kFirstBlockAt = 0x10100;
constexpr std::int32_t kTableAt = 0x10400;

}  // namespace

std::vector<std::uint8_t> DemoToneSection(const std::string& model) {
  std::vector<std::uint8_t> content(12, 0);
  const NameForm form = NameFormForModel(model);
  for (const DemoTone& tone : DemoTones()) {
    Ringtone ringtone;
    ringtone.name = tone.name;
    std::copy_n(tone.shortName, 4, ringtone.shortName.begin());
    ringtone.id = tone.id;
    ringtone.type = tone.type;
    ringtone.data = tone.data;
    const auto entry = EncodeRingtoneEntry(ringtone, form);
    content.insert(content.end(), entry.value().begin(), entry.value().end());
  }
  // Closing record: its length field carries the walk to the section end.
  std::vector<std::uint8_t> closing(16, 0);
  WriteBE32(&closing[0], 0xFFFFFFFF);
  WriteBE32(&closing[4], 16);
  content.insert(content.end(), closing.begin(), closing.end());
  return content;
}

void AddDemoRingtoneTable(std::span<std::uint8_t> image, const std::string& model) {
  // Only a model whose phone has the table gets one to read.
  if (!PhoneModelFacts(model).mcuRingtoneTable) return;
  if (image.size() < static_cast<std::size_t>(kDemoRingtoneRegion.end)) return;

  // The code pattern, then a pair of words eight bytes apart that differ by
  // 4: the first is the table's address.
  static constexpr std::uint8_t kPattern[] = {0x21, 0x1C, 0x43, 0x41, 0x4B, 0x00};
  std::copy(std::begin(kPattern), std::end(kPattern), image.begin() + kPatternAt);
  const std::int32_t pair = kPatternAt + 6;
  WriteBE32(&image[pair], kTableAt + FlashBaseAddress);
  WriteBE32(&image[pair + 4], 0);
  WriteBE32(&image[pair + 8], kTableAt + FlashBaseAddress + 4);

  // Tone blocks packed in table order on 4-byte slots; the gaps are 0xFF
  // and become part of the tone data, as in a phone's own table. The last
  // block ends at its end instruction.
  struct Block {
    std::uint32_t id;
    std::uint32_t type;
    std::vector<std::uint8_t> data;
  };
  const std::vector<Block> blocks{
      {0x000F0000, kTypeRingtone, {0x80, 0x0A, 0x01, 0x5A, 0x10, 0x5C, 0x10, 0x5E, 0x10, 0x07, 0x0B}},
      {0x00100000, kTypeSms, {0x80, 0x0A, 0xFE, 0x66, 0x08, 0x66, 0x08, 0x07, 0x0B}},
      {0x00110000, kTypeCallTone, {0x80, 0x0A, 0x01, 0x05, 0x02, 0x5A, 0x08, 0x5C, 0x08, 0x06, 0x07, 0x0B}},
  };
  std::int32_t at = kFirstBlockAt;
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const Block& block = blocks[k];
    WriteBE32(&image[static_cast<std::size_t>(at)], block.type);
    std::copy(block.data.begin(), block.data.end(), image.begin() + at + 4);
    const auto need = static_cast<std::int32_t>(4 + block.data.size());
    const std::int32_t slot = (need + 3) / 4 * 4;
    std::fill(image.begin() + at + need, image.begin() + at + slot, std::uint8_t{0xFF});
    const auto entry = static_cast<std::size_t>(kTableAt + 8 * static_cast<std::int32_t>(k));
    WriteBE32(&image[entry], static_cast<std::uint32_t>(at) + FlashBaseAddress);
    WriteBE32(&image[entry + 4], block.id);
    at += slot;
  }
  std::fill_n(image.begin() + kTableAt + 8 * static_cast<std::int32_t>(blocks.size()), 8, std::uint8_t{0});
}

}  // namespace kestrix
