// ParseFonts and RebuildFonts: the font section (PPM section 2); the layout
// is described in FontModel.h, the rebuild's placement rules in FontLayout.h.

#include "fonts/FontSection.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/ByteOrder.h"
#include "core/FlashImage.h"
#include "core/HexText.h"
#include "core/PpmSnapshot.h"
#include "fonts/FontLayout.h"

namespace kestrix {
namespace {

// A group of four 16-bit words that are all erased or zero.
bool BlankGroup(const std::uint8_t* p) {
  for (int k = 0; k < 4; ++k) {
    const std::uint16_t word = ReadBE16(p + 2 * k);
    if (word != 0x0000 && word != 0xFFFF) return false;
  }
  return true;
}

bool StartsStripTable(const std::uint8_t* p) { return ReadBE16(p) == 0 && ReadBE16(p + 4) == 1; }

// The strip table: the first group of 8 bytes, looked at from 8 bytes past
// rangesEnd on, that starts it and follows at least one blank group.
// nullopt when none starts before limit.
std::optional<std::int64_t> FindStripTable(std::span<const std::uint8_t> bytes, std::int64_t rangesEnd,
                                           std::int64_t limit) {
  bool blankSeen = false;
  for (std::int64_t p = rangesEnd + 8; p + 8 <= limit; p += 8) {
    const std::uint8_t* group = &bytes[static_cast<std::size_t>(p)];
    if (blankSeen && StartsStripTable(group)) return p;
    if (BlankGroup(group)) blankSeen = true;
  }
  return std::nullopt;
}

// Pixel (row, column) of a strip; rows beyond the strip read clear.
bool StripPixel(std::span<const std::uint8_t> bytes, const FontStrip& strip, std::int64_t row, int column) {
  if (row < 0 || row >= strip.rows) return false;
  const std::int64_t at = strip.dataPosition + row / 8 * strip.xSize + column;
  return ((bytes[static_cast<std::size_t>(at)] >> (row % 8)) & 1) != 0;
}

// Why the section cannot be read, and where: offset is the image offset of
// the bytes at fault (the word that points astray, the table that is
// damaged), -1 when no one place is.
Error Unreadable(std::string why, std::int64_t offset = -1) {
  return Error{ErrorCode::NoTable, std::move(why), static_cast<std::int32_t>(offset)};
}

}  // namespace

Result<FontModel> ParseFonts(const FlashImage& image) {
  if (image.ppmOffset == -1) return Unreadable("no PPM area was found");
  // Everything the parse reads must lie inside the PPM: the strip table
  // search stops at its end, and so does every table and picture.
  const std::int64_t limit = image.PpmEnd();
  const std::int64_t section = image.sectionOffset[kFontSection];
  const auto bytes = image.data();
  auto inside = [&](std::int64_t at, std::int64_t length) {
    return at >= image.ppmOffset && length >= 0 && at + length <= limit && image.Contains(at, length);
  };
  if (!inside(section, kFontRecordsOffset)) return Unreadable("the font section lies outside the PPM", section);

  FontModel model;
  const std::uint32_t setCount = ReadBE32(&bytes[static_cast<std::size_t>(section + kFontSetCountOffset)]);
  if (setCount == 0 || setCount > 256 ||
      !inside(section + kFontRecordsOffset, std::int64_t{kFontRecordSize} * setCount)) {
    return Unreadable(setCount == 0
                          ? std::string("the font section has no font sets")
                          : "the font section's " + std::to_string(setCount) + " font sets do not fit the PPM",
                      section + kFontSetCountOffset);
  }
  int highestStrip = -1;
  std::int64_t rangesEnd = 0;
  for (std::uint32_t i = 0; i < setCount; ++i) {
    const std::int64_t record = section + kFontRecordsOffset + std::int64_t{kFontRecordSize} * i;
    const std::uint8_t* r = &bytes[static_cast<std::size_t>(record)];
    FontSet set;
    set.sizeName = ReadFixedText(r + 24, 11);
    set.weightName = ReadFixedText(r + 35, 6);
    const std::int64_t table = record + static_cast<std::int32_t>(ReadBE32(r + 8));
    set.rangeCountMinus1 = ReadBE16(r + 14);
    const std::int64_t entries = std::int64_t{set.rangeCountMinus1} + 1;
    if (!inside(table, kFontRangeEntrySize * entries)) {
      return Unreadable("the range table of font set " + std::to_string(i) + " lies outside the PPM", record + 8);
    }
    // The rebuild rewrites the range tables as one run in record order; a
    // table elsewhere would have other bytes written over it.
    if (i > 0 && table != rangesEnd) {
      return Unreadable("the range table of font set " + std::to_string(i) +
                            " does not follow the one before it, so it cannot be rewritten safely",
                        record + 8);
    }
    set.rangeTablePosition = static_cast<std::int32_t>(table);

    std::int64_t count = 0;
    for (std::int64_t e = 0; e < entries; ++e) {
      const std::uint8_t* entry = &bytes[static_cast<std::size_t>(table + kFontRangeEntrySize * e)];
      const std::int64_t first = ReadBE16(entry);
      const std::int64_t last = ReadBE16(entry + 2);
      if (first <= last) count += last - first + 1;
    }
    // A set without characters gives the editor nothing to show and the
    // rebuild nothing to open its first range with.
    if (count == 0 || count > kFontMaxCharsPerSet) {
      return Unreadable(
          "font set " + std::to_string(i) +
              (count == 0 ? std::string(" has no characters") : " has more characters than a set can have"),
          table);
    }
    set.chars.reserve(static_cast<std::size_t>(count));
    for (std::int64_t e = 0; e < entries; ++e) {
      const std::uint8_t* entry = &bytes[static_cast<std::size_t>(table + kFontRangeEntrySize * e)];
      const std::uint32_t first = ReadBE16(entry);
      const std::uint32_t last = ReadBE16(entry + 2);
      const std::uint32_t packed = ReadBE32(entry + 4);
      const auto strip = static_cast<std::uint8_t>(GetBits(packed, 10, 13));
      const auto ySize = static_cast<std::uint8_t>(GetBits(packed, 5, 9));
      // Only characters need strips: an empty range names none.
      if (first <= last) highestStrip = std::max<int>(highestStrip, strip);
      for (std::uint32_t id = first; id <= last; ++id) {
        FontChar ch;
        ch.id = static_cast<std::uint16_t>(id);
        ch.stripIndex = strip;
        ch.ySize = ySize;
        ch.startRow = static_cast<std::int32_t>(GetBits(packed, 14, 31) + ySize * (id - first));
        ch.rows.assign(ySize, 0);
        set.chars.push_back(std::move(ch));
      }
      if (e == entries - 1) set.rangeTag = static_cast<std::uint8_t>(GetBits(packed, 0, 4));
    }
    rangesEnd = table + kFontRangeEntrySize * entries;
    model.sets.push_back(std::move(set));
  }

  const auto stripTable = FindStripTable(bytes, rangesEnd, limit);
  if (!stripTable) return Unreadable("no strip table was found behind the range tables in the PPM");
  model.gap = static_cast<std::int32_t>(*stripTable - rangesEnd);
  const int stripCount = highestStrip + 1;
  if (!inside(*stripTable, std::int64_t{kFontStripEntrySize} * stripCount)) {
    return Unreadable("the strip table runs past the PPM's end", *stripTable);
  }
  model.minXSize = kFontMaxXSize;
  model.maxXSize = 1;
  // The pictures follow the strip table in table order: the rebuild
  // replaces everything from the table's end to the last picture's end, so
  // a picture that starts inside the table or inside the picture listed
  // before it would be written over.
  std::int64_t picturesFrom = *stripTable + std::int64_t{kFontStripEntrySize} * stripCount;
  for (int k = 0; k < stripCount; ++k) {
    const std::int64_t entry = *stripTable + std::int64_t{kFontStripEntrySize} * k;
    const std::uint8_t* p = &bytes[static_cast<std::size_t>(entry)];
    FontStrip strip;
    const std::int64_t position = entry + static_cast<std::int32_t>(ReadBE32(p));
    strip.xSize = p[7];
    const std::uint32_t rows = ReadBE32(p + 8);
    if (strip.xSize < 1 || strip.xSize > kFontMaxXSize || rows > 0x7FFFFFFFu ||
        !inside(position, StripBytes(strip.xSize, rows)) || position < picturesFrom) {
      return Unreadable(
          "the picture of strip " + std::to_string(k) + " is damaged or lies where it cannot be rewritten safely",
          entry);
    }
    picturesFrom = position + StripBytes(strip.xSize, rows);
    strip.dataPosition = static_cast<std::int32_t>(position);
    strip.rows = static_cast<std::int32_t>(rows);
    model.minXSize = std::min<int>(model.minXSize, strip.xSize);
    model.maxXSize = std::max<int>(model.maxXSize, strip.xSize);
    model.strips.push_back(strip);
  }

  for (FontSet& set : model.sets) {
    for (FontChar& ch : set.chars) {
      const FontStrip& strip = model.strips[ch.stripIndex];
      ch.xSize = strip.xSize;
      for (int r = 0; r < ch.ySize; ++r) {
        std::uint16_t mask = 0;
        for (int c = 0; c < ch.xSize; ++c) {
          if (StripPixel(bytes, strip, std::int64_t{ch.startRow} + r, c)) mask = static_cast<std::uint16_t>(mask | (1u << c));
        }
        ch.rows[static_cast<std::size_t>(r)] = mask;
      }
    }
  }
  model.stripOrder = DeriveStripOrder(model.sets);
  return model;
}

Status RebuildFonts(FlashImage& image, FontModel& fonts) {
  if (image.ppmOffset == -1) return Error{ErrorCode::NoPpm, "the image has no PPM, so it has no font section"};
  if (fonts.sets.empty() || fonts.strips.empty()) {
    return Error{ErrorCode::OutOfRange, "no font section has been read from the image"};
  }
  auto planned = PlanFontLayout(fonts.sets, fonts.stripOrder);
  if (!planned) return planned.error();
  const FontLayoutPlan& plan = planned.value();

  // The stretches the rebuild replaces, in the order they lie in the image:
  // each set's range table, the strip table, the strips' pictures.
  struct Stretch {
    std::int64_t position;  // before any of them is replaced
    std::int64_t oldLength;
    std::span<const std::uint8_t> bytes;
  };
  std::vector<Stretch> stretches;
  std::int64_t at = fonts.sets[0].rangeTablePosition;
  for (std::size_t s = 0; s < fonts.sets.size(); ++s) {
    const std::int64_t oldLength = std::int64_t{kFontRangeEntrySize} * (fonts.sets[s].rangeCountMinus1 + 1);
    stretches.push_back({at, oldLength, plan.rangeTables[s]});
    at += oldLength;
  }
  const std::int64_t oldStripTable = at + fonts.gap;
  const std::int64_t oldStripTableLength = std::int64_t{kFontStripEntrySize} * std::ssize(fonts.strips);
  stretches.push_back({oldStripTable, oldStripTableLength, plan.stripTable});
  const FontStrip& oldLast = fonts.strips.back();
  const std::int64_t oldPictures = oldStripTable + oldStripTableLength;
  const std::int64_t oldArea = oldLast.dataPosition + StripBytes(oldLast.xSize, oldLast.rows) - oldPictures;
  if (oldArea < 0) return Error{ErrorCode::OutOfRange, "the font strips are not in table order"};
  stretches.push_back({oldPictures, oldArea, plan.bitmapArea});

  // Several ReplaceRange calls: a refusal of a later one puts back the
  // earlier ones. The stretches that shrink go first, so the PPM never
  // needs more room on the way than it needs at the end: a section that
  // fits is never refused. Nothing before the section changes.
  std::int64_t growth = 0;
  for (const Stretch& stretch : stretches) growth += std::ssize(stretch.bytes) - stretch.oldLength;
  const Status replaced = EditAllOrNothing(image, PpmSnapshot(image, image.sectionOffset[kFontSection], growth), [&] {
    std::vector<std::int64_t> shift(stretches.size(), 0);  // what the replaced stretches before it added
    for (const bool shrinking : {true, false}) {
      for (std::size_t k = 0; k < stretches.size(); ++k) {
        const Stretch& stretch = stretches[k];
        const std::int64_t difference = std::ssize(stretch.bytes) - stretch.oldLength;
        if ((difference < 0) != shrinking) continue;
        if (Status step = image.ReplaceRange(stretch.bytes, static_cast<std::int32_t>(stretch.position + shift[k]),
                                             static_cast<std::int32_t>(stretch.oldLength),
                                             static_cast<std::int32_t>(stretch.bytes.size()));
            !step) {
          return step;
        }
        for (std::size_t later = k + 1; later < stretches.size(); ++later) shift[later] += difference;
      }
    }
    return Status::Ok();
  });
  if (!replaced) return replaced;

  const std::int64_t section = image.sectionOffset[kFontSection];
  std::int64_t stripTable = fonts.sets[0].rangeTablePosition + fonts.gap;
  for (const auto& table : plan.rangeTables) stripTable += std::ssize(table);

  // The records: only the range count and the table position change.
  const auto bytes = image.data();
  at = fonts.sets[0].rangeTablePosition;
  for (std::size_t s = 0; s < fonts.sets.size(); ++s) {
    FontSet& set = fonts.sets[s];
    const std::int64_t record = section + kFontRecordsOffset + std::int64_t{kFontRecordSize} * static_cast<std::int64_t>(s);
    const auto entries = plan.rangeTables[s].size() / kFontRangeEntrySize;
    std::uint8_t* r = &bytes[static_cast<std::size_t>(record)];
    WriteBE32(r + 8, static_cast<std::uint32_t>(at - record));
    WriteBE16(r + 14, static_cast<std::uint32_t>(entries - 1));
    set.rangeCountMinus1 = static_cast<std::uint16_t>(entries - 1);
    set.rangeTablePosition = static_cast<std::int32_t>(at);
    at += static_cast<std::int64_t>(plan.rangeTables[s].size());
    for (std::size_t k = 0; k < set.chars.size(); ++k) {
      set.chars[k].startRow = plan.startRows[s][k];
      set.chars[k].stripIndex = plan.stripIndices[s][k];
    }
  }
  fonts.strips = plan.strips;
  for (FontStrip& strip : fonts.strips) strip.dataPosition += static_cast<std::int32_t>(stripTable);
  return Status::Ok();
}

}  // namespace kestrix
