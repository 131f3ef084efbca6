#pragma once

// Demo images of every model with one kind of damage done to them, made
// from a seed so a failing case can be made again: cut short, the words
// that lead from one table to the next overwritten with values at and
// beyond the edges of the image, or bytes flipped at random. The tests that
// feed them to the core, the command-line tool and the editor share them.

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/ByteOrder.h"
#include "bitmaps/DemoBitmaps.h"
#include "bitmaps/MenuBitmaps.h"
#include "features/Feature.h"
#include "fonts/FontSection.h"
#include "ringtones/DemoRingtones.h"
#include "ringtones/RingtoneTable.h"
#include "core/FlashImage.h"
#include "core/PhoneModel.h"

namespace kestrix::testing {

enum class Damage {
  Truncated,     // the file ends at a random point
  PpmDirectory,  // section sums and lengths of the PPM's directory
  FontTables,    // font set count, range table positions, strip table words
  BitmapWords,   // the anchor word, table and loose entries, placements
  RingtoneWords, // the MCU ringtone table's addresses and IDs
  ByteFlips,     // random bytes of the PPM and the MCU tables xor-ed
};

constexpr std::array kAllDamages{Damage::Truncated,   Damage::PpmDirectory,  Damage::FontTables,
                                 Damage::BitmapWords, Damage::RingtoneWords, Damage::ByteFlips};

inline const char* DamageName(Damage damage) {
  switch (damage) {
    case Damage::Truncated: return "truncated";
    case Damage::PpmDirectory: return "ppm-directory";
    case Damage::FontTables: return "font-tables";
    case Damage::BitmapWords: return "bitmap-words";
    case Damage::RingtoneWords: return "ringtone-words";
    case Damage::ByteFlips: return "byte-flips";
  }
  return "?";
}

// The demo image of one model and where its table words lie.
struct DamageTargets {
  std::vector<std::uint8_t> bytes;
  std::int32_t ppmStart = 0;
  std::int32_t ppmEnd = 0;
  std::map<Damage, std::vector<std::int32_t>> words;  // offsets of 32-bit words
};

inline DamageTargets MakeDamageTargets(const std::string& model) {
  DemoImageLayout layout;
  layout.model = model;
  auto made = MakeDemoImage(layout);
  DamageTargets targets;
  if (!made) return targets;
  FlashImage& image = made.value();
  targets.bytes.assign(image.data().begin(), image.data().end());
  targets.ppmStart = image.ppmOffset;
  targets.ppmEnd = image.checkEnd;

  auto& ppm = targets.words[Damage::PpmDirectory];
  for (int k = 0; k < kPpmSectionCount; ++k) {
    ppm.push_back(image.sectionOffset[static_cast<std::size_t>(k)]);
    ppm.push_back(image.sectionOffset[static_cast<std::size_t>(k)] + 4);
  }

  auto& font = targets.words[Damage::FontTables];
  if (const auto parsed = ParseFonts(image)) {
    const FontModel& fonts = parsed.value();
    const std::int32_t section = image.sectionOffset[kFontSection];
    font.push_back(section + kFontSetCountOffset);
    std::int32_t rangeEnd = 0;
    for (std::size_t s = 0; s < fonts.sets.size(); ++s) {
      const std::int32_t record = section + kFontRecordsOffset + static_cast<std::int32_t>(s) * kFontRecordSize;
      font.push_back(record + 8);
      font.push_back(record + 12);  // the range count shares this word
      const FontSet& set = fonts.sets[s];
      rangeEnd = std::max(rangeEnd, set.rangeTablePosition + (set.rangeCountMinus1 + 1) * kFontRangeEntrySize);
      font.push_back(set.rangeTablePosition + 4);  // a packed word: start row, strip, Y size
    }
    const std::int32_t stripTable = rangeEnd + fonts.gap;
    for (std::size_t i = 0; i < fonts.strips.size(); ++i) {
      const std::int32_t entry = stripTable + static_cast<std::int32_t>(i) * kFontStripEntrySize;
      font.push_back(entry);
      font.push_back(entry + 4);
      font.push_back(entry + 8);
    }
  }

  auto& bitmap = targets.words[Damage::BitmapWords];
  if (const auto parsed = ParseMenuBitmaps(image)) {
    const MenuBitmapTable& table = parsed.value();
    bitmap.push_back(table.bitmapAnchorOffset);
    for (std::int32_t i = 0; i <= table.tableBitmapCount; ++i) {
      bitmap.push_back(table.bitmapTableOffset + i * 12);
      bitmap.push_back(table.bitmapTableOffset + i * 12 + 4);
      bitmap.push_back(table.bitmapTableOffset + i * 12 + 8);
    }
    for (const MenuBitmap& loose : table.menuBitmaps) {
      if (loose.room == 0) continue;
      bitmap.push_back(loose.dataOffset);
      bitmap.push_back(loose.dataOffset + 8);
      for (const Placement& placement : loose.placements) bitmap.push_back(placement.referenceOffset);
    }
  }

  auto& tone = targets.words[Damage::RingtoneWords];
  if (const auto ringtones = ParseRingtones(image); ringtones.ok() && ringtones.value().mcuRingtoneTable >= 0) {
    const RingtoneTable& table = ringtones.value();
    for (std::int32_t i = 0; i <= table.mcuRingtoneCount; ++i) {
      tone.push_back(table.mcuRingtoneTable + i * 8);
      tone.push_back(table.mcuRingtoneTable + i * 8 + 4);
    }
  }
  // Words that would not lie wholly in the image are no target.
  for (auto& [kind, offsets] : targets.words) {
    std::erase_if(offsets, [&](std::int32_t at) { return at < 0 || at > image.size() - 4; });
  }
  return targets;
}

// Every model of the model table once; the demo images differ by model in
// their product code, their bitmap code pattern and their tables.
inline std::vector<std::string> DamageModels() {
  std::vector<std::string> models;
  for (const PhoneModelEntry& entry : PhoneModels()) {
    if (std::find(models.begin(), models.end(), entry.model) == models.end()) models.emplace_back(entry.model);
  }
  return models;
}

struct DamagedImage {
  std::vector<std::uint8_t> bytes;
  std::string what;  // for failure messages: how to make it again
};

// A value at or beyond an edge: of the 32-bit range, of the image as an
// offset, and of the image as a phone address.
inline std::uint32_t ExtremeValue(std::mt19937& random, std::uint32_t size) {
  const std::uint32_t base = 0x200000;
  const std::array<std::uint32_t, 14> values{0u,           1u,          0x7FFFFFFFu,     0x80000000u, 0xFFFFFFFFu,
                                             0xFFFFFFFCu,  size,        size - 1,        size + 1,    size / 2,
                                             base + size,  base + size - 1, base - 1,    base};
  return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)];
}

inline DamagedImage Damaged(const DamageTargets& targets, Damage damage, std::uint32_t seed) {
  std::mt19937 random(seed);
  DamagedImage damaged{targets.bytes, std::string(DamageName(damage)) + " seed " + std::to_string(seed)};
  auto& bytes = damaged.bytes;
  if (bytes.empty()) return damaged;
  const auto size = static_cast<std::uint32_t>(bytes.size());
  auto pick = [&](std::uint32_t from, std::uint32_t to) {  // in [from, to)
    return std::uniform_int_distribution<std::uint32_t>(from, to - 1)(random);
  };

  switch (damage) {
    case Damage::Truncated: {
      // Near the PPM and its check block most of the time: there a cut
      // leaves the areas found but their tables short.
      const std::uint32_t end = pick(0, 4) == 0 ? pick(0, size)
                                                : pick(static_cast<std::uint32_t>(targets.ppmStart),
                                                       static_cast<std::uint32_t>(targets.ppmEnd) + 1);
      bytes.resize(end);
      damaged.what += " at " + std::to_string(end);
      break;
    }
    case Damage::ByteFlips: {
      const std::uint32_t flips = pick(1, 65);
      for (std::uint32_t i = 0; i < flips; ++i) {
        const std::uint32_t at = pick(0, 2) == 0 ? pick(kDemoRingtoneRegion.start, kDemoBitmapRegion.end)
                                                 : pick(static_cast<std::uint32_t>(targets.ppmStart),
                                                        static_cast<std::uint32_t>(targets.ppmEnd));
        bytes[at] ^= static_cast<std::uint8_t>(pick(1, 256));
      }
      break;
    }
    default: {
      const auto found = targets.words.find(damage);
      if (found == targets.words.end() || found->second.empty()) break;
      const std::vector<std::int32_t>& offsets = found->second;
      const std::uint32_t count = pick(1, 4);
      for (std::uint32_t i = 0; i < count; ++i) {
        const std::int32_t at = offsets[pick(0, static_cast<std::uint32_t>(offsets.size()))];
        const std::uint32_t value = ExtremeValue(random, size);
        WriteBE32(bytes.data() + at, value);
        damaged.what += " word " + std::to_string(at) + "=" + std::to_string(value);
      }
      break;
    }
  }
  return damaged;
}

// The seeds every damage test runs over; eight keep the sanitizer run short.
constexpr std::array<std::uint32_t, 8> kDamageSeeds{1, 2, 3, 5, 8, 13, 21, 34};

}  // namespace kestrix::testing
