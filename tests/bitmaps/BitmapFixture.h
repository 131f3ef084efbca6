#pragma once

// Small flash images with menu bitmaps laid out in code, as the rebuild
// packs them: the code pattern, the anchor word, table pictures from
// kPicturesAt, the table behind them, loose pictures each followed by its
// entry, then the placements. Everything else is erased (0xFF), so no
// stray word can look like an entry.

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bitmaps/MenuBitmap.h"
#include "bitmaps/MenuBitmaps.h"
#include "bitmaps/RunLength.h"
#include "core/ByteOrder.h"
#include "core/HexText.h"
#include "core/PhoneModel.h"
#include "core/TinyImage.h"

namespace kestrix::testing {

struct LooseSpec {
  std::uint8_t width = 8;
  std::uint8_t height = 8;
  std::vector<std::pair<std::uint8_t, std::uint8_t>> placements;  // (x, y)
  std::int32_t extraRoom = 0;  // bytes between the picture's capacity and the entry
};

struct BitmapImageSpec {
  std::string model = "3310";
  std::vector<std::pair<std::uint8_t, std::uint8_t>> table = {{16, 8}, {10, 12}, {5, 5}};
  std::vector<LooseSpec> loose = {{8, 8, {{10, 20}, {10, 30}}}, {12, 10, {{0, 0}}}};
  std::uint32_t kindWord = 0x00010203;
  // Table entries (indices into `table`) whose picture address is 0: they
  // keep their sizes but get no picture in front of the table.
  std::vector<std::size_t> noPicture = {};
  std::int32_t size = 0x4000;
  unsigned seed = 1;
};

struct BitmapImage {
  FlashImage image;
  // Filled by ParseInto(image, bitmaps).
  MenuBitmapTable bitmaps;
  std::int32_t codeAt = 0;
  std::int32_t anchor = 0;
  std::int32_t table = 0;
  std::vector<std::int32_t> picturesAt;  // table pictures (-1 for none), then loose pictures
  std::vector<std::int32_t> entriesAt;   // loose entries
  std::vector<std::int32_t> placementsAt;
  std::vector<std::vector<std::uint8_t>> pictures;  // P bytes each, table then loose
};

constexpr std::int32_t kCodeAt = 0x800;
constexpr std::int32_t kPicturesAt = 0x1000;

inline std::string ProductCodeOf(const std::string& model) {
  for (const PhoneModelEntry& entry : PhoneModels()) {
    if (entry.model == model) return HyphenatedProductCode(entry);
  }
  return "XXX-9";
}

inline void PutWordAt(FlashImage& image, std::int32_t at, std::uint32_t value) {
  WriteBE32(&image.data()[static_cast<std::size_t>(at)], value);
}

inline std::uint32_t AddressAt(std::int32_t offset) { return static_cast<std::uint32_t>(offset) + FlashBaseAddress; }

// Pictures with runs (so the run-length coder has work) and stray bytes.
inline std::vector<std::uint8_t> RandomPicture(std::mt19937& random, std::int32_t size) {
  std::vector<std::uint8_t> picture(static_cast<std::size_t>(size));
  for (std::size_t i = 0; i < picture.size();) {
    const auto value = static_cast<std::uint8_t>(random() % 3 == 0 ? 0 : random());
    for (std::size_t run = 1 + random() % 20; run > 0 && i < picture.size(); --run) picture[i++] = value;
  }
  return picture;
}

inline BitmapImage MakeBitmapImage(const BitmapImageSpec& spec) {
  TinyImageSpec tiny;
  tiny.size = spec.size;
  tiny.ppmOffset = -1;
  tiny.mcuProductCode = ProductCodeOf(spec.model);
  BitmapImage made;
  made.image = MakeLocatedTinyImage(tiny);
  FlashImage& image = made.image;
  auto bytes = image.data();
  std::mt19937 random(spec.seed);

  if (const auto pattern = BitmapCodePatternFor(spec.model)) {
    std::vector<std::uint8_t> code(pattern->hex.size() / 2);
    HexToBytes(pattern->hex, code);
    std::copy(code.begin(), code.end(), bytes.begin() + kCodeAt);
    made.codeAt = kCodeAt;
    made.anchor = kCodeAt + pattern->anchorAdjust;
  }
  const bool runLength = UsesRunLengthBitmaps(spec.model);
  std::int32_t at = kPicturesAt;
  for (std::size_t k = 0; k < spec.table.size(); ++k) {
    const auto [width, height] = spec.table[k];
    if (std::find(spec.noPicture.begin(), spec.noPicture.end(), k) != spec.noPicture.end()) {
      made.picturesAt.push_back(-1);
      made.pictures.emplace_back();
      continue;
    }
    auto picture = RandomPicture(random, PictureSize(width, height));
    const auto stored = runLength ? EncodeRunLength(picture) : picture;
    std::copy(stored.begin(), stored.end(), bytes.begin() + at);
    const auto padded = static_cast<std::int32_t>((stored.size() + 3) / 4 * 4);
    std::fill(bytes.begin() + at + static_cast<std::ptrdiff_t>(stored.size()), bytes.begin() + at + padded, std::uint8_t{0});
    made.picturesAt.push_back(at);
    made.pictures.push_back(std::move(picture));
    at += padded;
  }
  made.table = at;
  PutWordAt(image, made.anchor, AddressAt(made.table));
  std::fill_n(bytes.begin() + at, 12, std::uint8_t{0});
  PutWordAt(image, at + 4, spec.kindWord);
  at += 12;
  for (std::size_t k = 0; k < spec.table.size(); ++k, at += 12) {
    std::fill_n(bytes.begin() + at, 12, std::uint8_t{0});
    PutWordAt(image, at, made.picturesAt[k] < 0 ? 0u : AddressAt(made.picturesAt[k]));
    PutWordAt(image, at + 4, spec.kindWord);
    bytes[static_cast<std::size_t>(at + 8)] = spec.table[k].first;
    bytes[static_cast<std::size_t>(at + 9)] = spec.table[k].second;
  }
  // The word behind the table is not the kind word: erased.
  for (const LooseSpec& loose : spec.loose) {
    const std::int32_t capacity = PictureCapacity(loose.width, loose.height) + loose.extraRoom;
    auto picture = RandomPicture(random, PictureSize(loose.width, loose.height));
    std::fill_n(bytes.begin() + at, capacity, std::uint8_t{0});
    std::copy(picture.begin(), picture.end(), bytes.begin() + at);
    made.picturesAt.push_back(at);
    made.pictures.push_back(std::move(picture));
    at += capacity;
    made.entriesAt.push_back(at);
    std::fill_n(bytes.begin() + at, 12, std::uint8_t{0});
    PutWordAt(image, at, AddressAt(made.picturesAt.back()));
    PutWordAt(image, at + 4, spec.kindWord);
    bytes[static_cast<std::size_t>(at + 8)] = loose.width;
    bytes[static_cast<std::size_t>(at + 9)] = loose.height;
    at += 12;
  }
  for (std::size_t i = 0; i < spec.loose.size(); ++i) {
    for (const auto& [x, y] : spec.loose[i].placements) {
      std::fill_n(bytes.begin() + at, 8, std::uint8_t{0});
      PutWordAt(image, at, AddressAt(made.entriesAt[i]));
      bytes[static_cast<std::size_t>(at + 4)] = x;
      bytes[static_cast<std::size_t>(at + 5)] = y;
      made.placementsAt.push_back(at);
      at += 8;
    }
  }
  return made;
}

// ParseMenuBitmaps into table: 0, or -1 with table as it was (as an editor
// keeps the table it holds when a new read fails).
inline int ParseInto(const FlashImage& image, MenuBitmapTable& table) {
  Result<MenuBitmapTable> parsed = ParseMenuBitmaps(image);
  if (!parsed) return -1;
  table = std::move(parsed.value());
  return 0;
}

inline std::vector<std::uint8_t> ImageBytes(const FlashImage& image) { return {image.data().begin(), image.data().end()}; }

}  // namespace kestrix::testing
