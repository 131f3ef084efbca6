// libFuzzer target: the input bytes are a whole flash image.
//
// Everything the editor does when it opens and saves an image runs here, on
// bytes nobody checked: locating both areas, the version texts, the check
// values, every feature's parse and rebuild, and one PPM edit through
// ReplaceRange. Beyond "no crash", it
// traps when a promise of FlashImage is broken.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bitmaps/MenuBitmaps.h"
#include "core/CheckValues.h"
#include "core/FlashImage.h"
#include "core/PhoneModel.h"
#include "core/Windows1250.h"
#include "features/Feature.h"
#include "fonts/FontSection.h"
#include "operators/OperatorSection.h"
#include "ringtones/RingtoneTable.h"
#include "texts/TextSection.h"

namespace {

using kestrix::FlashImage;

#define KESTRIX_REQUIRE(condition)                                                     \
  do {                                                                                 \
    if (!(condition)) {                                                                \
      std::fprintf(stderr, "FuzzImage.cpp:%d: broken: %s\n", __LINE__, #condition); \
      __builtin_trap();                                                                \
    }                                                                                  \
  } while (false)

std::uint32_t Word(std::span<const std::uint8_t> input, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = at; i < at + 4; ++i) value = (value << 8) | (i < input.size() ? input[i] : 0u);
  return value;
}

// Every 8-bit text of an image survives the trip to UTF-8 and back.
void CheckText(const std::string& text) {
  const auto back = kestrix::EncodeWindows1250(kestrix::DecodeWindows1250(text));
  KESTRIX_REQUIRE(back.has_value() && *back == text);
  (void)kestrix::ModelForProductCode(text);
}

void CheckLocated(const FlashImage& image) {
  const std::int32_t size = image.size();
  if (image.ppmOffset != -1) {
    KESTRIX_REQUIRE(!image.ppmRejection);
    KESTRIX_REQUIRE(image.ppmOffset >= 0 && image.sectionOffset[0] == image.ppmOffset + kestrix::kPpmHeaderSize);
    // A located directory is an unbroken chain of sections inside the image,
    // followed by room for the check block.
    for (int k = 0; k <= image.ppmLastSection; ++k) {
      const auto i = static_cast<std::size_t>(k);
      KESTRIX_REQUIRE(image.sectionLength[i] >= kestrix::kPpmSectionHeadSize);
      KESTRIX_REQUIRE(image.Contains(image.sectionOffset[i], image.sectionLength[i]));
      if (k > 0) KESTRIX_REQUIRE(image.sectionOffset[i] == image.sectionOffset[i - 1] + image.sectionLength[i - 1]);
    }
    KESTRIX_REQUIRE(image.PpmEnd() <= image.checkEnd - kestrix::kCheckBlockSize && image.checkEnd <= size);
  } else {
    KESTRIX_REQUIRE(image.checkEnd == -1);
    KESTRIX_REQUIRE(!image.ppmRejection || (image.ppmRejection->offset >= 0 && !image.ppmRejection->message.empty()));
  }
  if (image.mcuTextOffset != -1) {
    KESTRIX_REQUIRE(image.mcuTextOffset >= 17 && image.Contains(image.mcuTextOffset, 4));
    KESTRIX_REQUIRE(std::memcmp(&image.data()[static_cast<std::size_t>(image.mcuTextOffset)], "(c) ", 4) == 0);
    KESTRIX_REQUIRE(image.McuVersion().size() <= 7);
    KESTRIX_REQUIRE(image.mcuEnd >= 0 && image.mcuEnd <= size);
    KESTRIX_REQUIRE(image.signatureOffset >= 0 && image.signatureOffset <= size);
  }
}

// One edit of the PPM, steered by the image's first twelve bytes (code that
// nothing parses). Most edits stay inside the PPM with a small growth or
// shrink; one in four passes raw values to reach the refusals.
bool EditPpm(FlashImage& image, std::span<const std::uint8_t> input) {
  const std::uint32_t a = Word(input, 0);
  const std::uint32_t b = Word(input, 4);
  const std::uint32_t c = Word(input, 8);
  const std::int32_t first = image.sectionOffset[0];
  const std::int32_t end = image.PpmEnd();

  std::int32_t position = 0;
  std::int32_t oldLength = 0;
  std::int32_t newLength = 0;
  if ((c & 3u) == 3u) {
    position = static_cast<std::int32_t>(a);
    oldLength = static_cast<std::int32_t>(b);
    newLength = static_cast<std::int32_t>(c >> 2) - 0x100;
  } else {
    position = first + static_cast<std::int32_t>(a % static_cast<std::uint32_t>(end - first + 1));
    oldLength = static_cast<std::int32_t>(b % static_cast<std::uint32_t>(end - position + 1));
    const std::int32_t change = static_cast<std::int8_t>(c >> 8) * (std::int32_t{1} << ((c >> 2) & 15u));
    newLength = std::max(0, oldLength + change);
  }

  // From the input bytes behind the steering word: all of them, none (the
  // stretch keeps what the shift leaves), or one too few (refused).
  std::span<const std::uint8_t> source;
  const auto available = input.size() > 12 ? input.subspan(12) : std::span<const std::uint8_t>{};
  const std::uint32_t sourceKind = (c >> 16) % 3u;
  if (newLength > 0 && std::cmp_less_equal(newLength, available.size())) {
    if (sourceKind == 1) source = available.first(static_cast<std::size_t>(newLength));
    if (sourceKind == 2) source = available.first(static_cast<std::size_t>(newLength) - 1);
  }

  const auto offsets = image.sectionOffset;
  const auto lengths = image.sectionLength;
  const std::int32_t ppmOffset = image.ppmOffset;
  const std::int32_t checkEnd = image.checkEnd;
  const kestrix::Status status = image.ReplaceRange(source, position, oldLength, newLength);

  const auto bytes = image.data();
  KESTRIX_REQUIRE(bytes.size() == input.size());
  KESTRIX_REQUIRE(image.ppmOffset == ppmOffset && image.checkEnd == checkEnd);
  if (!status.ok()) {
    // A refusal changes nothing.
    KESTRIX_REQUIRE(std::equal(bytes.begin(), bytes.end(), input.begin()));
    KESTRIX_REQUIRE(image.sectionOffset == offsets && image.sectionLength == lengths);
    return false;
  }
  // The directory stays inside the room between the PPM header and the check
  // block, and no byte outside that room changes.
  const std::int32_t room = checkEnd - kestrix::kCheckBlockSize;
  for (int k = 0; k < kestrix::kPpmSectionCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    KESTRIX_REQUIRE(image.sectionOffset[i] >= first && image.sectionOffset[i] <= room);
    if (k > image.ppmLastSection) continue;
    KESTRIX_REQUIRE(image.sectionLength[i] >= 0 && image.sectionOffset[i] + image.sectionLength[i] <= room);
  }
  const auto from = static_cast<std::size_t>(first);
  const auto to = static_cast<std::size_t>(room);
  KESTRIX_REQUIRE(std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(from), input.begin()));
  KESTRIX_REQUIRE(std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(to), bytes.end(),
                             input.begin() + static_cast<std::ptrdiff_t>(to)));
  return true;
}

void CheckSaved(FlashImage& image, bool edited) {
  const std::string model = image.Model();
  const auto report = image.WriteCheckValues();

  const auto stored = image.ReadStoredCheckValues();
  const auto computed = image.ComputeCheckValues();
  // The CRC is written last and never covers the check block.
  if (report.crcWritten) KESTRIX_REQUIRE(stored.crc == computed.crc);
  // Only the check block is written after the MCU checksum, so it verifies
  // unless its range reaches into that block.
  const std::int32_t checksumEnd = kestrix::McuChecksumEnd(model, image.mcuEnd);
  if (report.mcuChecksumWritten && image.Model() == model &&
      (image.ppmOffset == -1 || checksumEnd <= image.checkEnd - kestrix::kCheckBlockSize)) {
    KESTRIX_REQUIRE(stored.mcuChecksum == computed.mcuChecksum);
  }
  // The sections of a located PPM do not overlap, so each sum stays valid
  // after the later ones are written. An edit may leave sections overlapping.
  if (report.sectionSumsWritten && !edited) KESTRIX_REQUIRE(stored.sectionSums == computed.sectionSums);
}

// The languages and the operator names of a located PPM, parsed and written
// back on a copy (the edit below compares against the input bytes): a
// rebuild either refuses and changes nothing, or gives a section that
// parses to the same table.
void CheckTextsAndOperators(const FlashImage& located) {
  if (located.ppmOffset == -1) return;
  FlashImage image = located;
  if (auto parsed = kestrix::ParseTexts(image); parsed.ok()) {
    kestrix::LanguageTable& table = parsed.value();
    const auto languages = table.languages;
    const std::vector<std::uint8_t> before(image.data().begin(), image.data().end());
    if (kestrix::RebuildTexts(image, table).ok()) {
      const auto reread = kestrix::ParseTexts(image);
      KESTRIX_REQUIRE(reread.ok() && reread.value().languages.size() == languages.size());
      for (std::size_t i = 0; i < languages.size(); ++i) {
        KESTRIX_REQUIRE(reread.value().languages[i].texts.size() == languages[i].texts.size());
      }
    } else {
      KESTRIX_REQUIRE(std::equal(before.begin(), before.end(), image.data().begin()));
    }
  }
  if (auto parsed = kestrix::ParseOperators(image); parsed.ok()) {
    kestrix::OperatorTable& table = parsed.value();
    const std::size_t countries = table.countries.size();
    const std::vector<std::uint8_t> before(image.data().begin(), image.data().end());
    if (kestrix::RebuildOperators(image, table).ok()) {
      const auto reread = kestrix::ParseOperators(image);
      KESTRIX_REQUIRE(reread.ok() && reread.value().countries.size() == countries);
    } else {
      KESTRIX_REQUIRE(std::equal(before.begin(), before.end(), image.data().begin()));
    }
  }
}

// The menu bitmaps of the MCU area, parsed and written back on a copy: each
// picture buffer holds its picture, a refused rebuild changes nothing, and
// an accepted one leaves an image that parses again without harm.
void CheckMenuBitmaps(const FlashImage& located) {
  if (located.mcuTextOffset == -1) return;
  FlashImage image = located;
  auto parsed = kestrix::ParseMenuBitmaps(image);
  if (!parsed) {
    // A fault the parse places lies inside the image.
    KESTRIX_REQUIRE(parsed.error().offset == -1 || image.Contains(parsed.error().offset, 1));
    return;
  }
  kestrix::MenuBitmapTable& table = parsed.value();
  KESTRIX_REQUIRE(table.tableBitmapCount <= static_cast<std::int32_t>(table.menuBitmaps.size()));
  KESTRIX_REQUIRE(table.menuBitmaps.size() - static_cast<std::size_t>(table.tableBitmapCount) <= 32);
  for (const kestrix::MenuBitmap& bitmap : table.menuBitmaps) {
    KESTRIX_REQUIRE(static_cast<std::int64_t>(bitmap.pixels.size()) >= kestrix::PictureSize(bitmap));
    KESTRIX_REQUIRE(bitmap.placements.size() <= 16);
  }
  const std::vector<std::uint8_t> before(image.data().begin(), image.data().end());
  if (kestrix::RebuildMenuBitmaps(image, table).ok()) {
    (void)kestrix::ParseMenuBitmaps(image);
  } else {
    KESTRIX_REQUIRE(std::equal(before.begin(), before.end(), image.data().begin()));
  }
}

// The fonts and the ringtones of a located PPM (and the MCU ringtone
// table), parsed and written back on a copy, as the editor does on OK: a
// refused rebuild changes nothing, an accepted one parses again.
void CheckFontsAndRingtones(const FlashImage& located) {
  if (located.ppmOffset == -1) return;
  FlashImage image = located;
  if (auto fonts = kestrix::ParseFonts(image); fonts.ok()) {
    const std::size_t sets = fonts.value().sets.size();
    const std::vector<std::uint8_t> before(image.data().begin(), image.data().end());
    if (kestrix::RebuildFonts(image, fonts.value()).ok()) {
      const auto again = kestrix::ParseFonts(image);
      KESTRIX_REQUIRE(again.ok() && again.value().sets.size() == sets);
    } else {
      KESTRIX_REQUIRE(std::equal(before.begin(), before.end(), image.data().begin()));
    }
  }
  if (auto ringtones = kestrix::ParseRingtones(image); ringtones.ok()) {
    const std::size_t count = ringtones.value().ringtones.size();
    const std::vector<std::uint8_t> before(image.data().begin(), image.data().end());
    if (kestrix::RebuildRingtones(image, ringtones.value()).ok()) {
      // The entries written come back; a damaged closing record whose length
      // word reads as an entry length may then follow them as one more (in
      // front of packed entries the walk reaches it), so "at least".
      const auto again = kestrix::ParseRingtones(image);
      KESTRIX_REQUIRE(again.ok() && again.value().ringtones.size() >= count);
    } else {
      KESTRIX_REQUIRE(std::equal(before.begin(), before.end(), image.data().begin()));
    }
  }
}

// Every feature of the table, as the editor and `rebuild` run it: a table
// that was read is written back, and a write-back that the core accepts
// leaves a table that reads again; one it refuses leaves the bytes as they were.
void CheckEveryFeature(const FlashImage& image) {
  kestrix::Document document(image);
  for (const kestrix::Feature& feature : kestrix::Features()) {
    if (!kestrix::ParseFeature(feature, document)) continue;
    const std::vector<std::uint8_t> before(document.image.data().begin(), document.image.data().end());
    if (feature.rebuild(document)) {
      KESTRIX_REQUIRE(kestrix::ParseFeature(feature, document).ok());
    } else {
      KESTRIX_REQUIRE(std::equal(before.begin(), before.end(), document.image.data().begin()));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 0x7FFFFFFF) return -1;
  const std::span<const std::uint8_t> input(data, size);

  FlashImage image;
  image.AllocateData(static_cast<std::int32_t>(size));
  std::copy(input.begin(), input.end(), image.data().begin());
  (void)image.LocatePpm();
  (void)image.LocateMcu();
  CheckLocated(image);
  CheckTextsAndOperators(image);
  CheckMenuBitmaps(image);
  CheckFontsAndRingtones(image);
  CheckEveryFeature(image);

  for (const std::string& text : {image.PpmVersion(), image.PpmRelease(), image.PpmProductCode(),
                                  image.PpmLanguage(), image.McuVersion(), image.McuRelease(),
                                  image.McuProductCode(), image.ProductCode(), image.Model()}) {
    CheckText(text);
  }
  (void)image.ComputeCheckValues();
  (void)image.ReadStoredCheckValues();
  KESTRIX_REQUIRE(image.size() == static_cast<std::int32_t>(size));

  const bool edited = image.ppmOffset != -1 && EditPpm(image, input);
  CheckSaved(image, edited);
  KESTRIX_REQUIRE(image.size() == static_cast<std::int32_t>(size));
  return 0;
}
