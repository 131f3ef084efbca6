// ParseFonts and RebuildFonts: the font section (PPM section 2); the layout
// is described in FontModel.h, the rebuild's placement rules in FontLayout.h.

#include "fonts/FontSection.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/ByteOrder.h"
#include "core/ByteReader.h"
#include "core/FlashImage.h"
#include "core/HexText.h"
#include "core/PpmSnapshot.h"
#include "fonts/FontLayout.h"

namespace kestrix {
namespace {

// A group of 8 bytes as four 16-bit words.
using Group = std::array<std::uint16_t, 4>;

// A group whose words are all erased or zero.
bool BlankGroup(const Group& group) {
  return std::all_of(group.begin(), group.end(), [](std::uint16_t word) { return word == 0x0000 || word == 0xFFFF; });
}

bool StartsStripTable(const Group& group) { return group[0] == 0 && group[2] == 1; }

// The strip table: the first group of 8 bytes, looked at from `groups` on
// (8 bytes past the range tables, at image offset `position`), that starts
// it and follows at least one blank group. nullopt when none starts before
// the reader's end.
std::optional<std::int64_t> FindStripTable(ByteReader groups, std::int64_t position) {
  bool blankSeen = false;
  for (std::int64_t p = position;; p += 8) {
    Group group;
    for (std::uint16_t& word : group) word = groups.ReadBE16();
    if (!groups.ok()) return std::nullopt;
    if (blankSeen && StartsStripTable(group)) return p;
    if (BlankGroup(group)) blankSeen = true;
  }
}

// The character's rows from its strip's picture: bit c of row r from bit
// (R mod 8) of byte (R div 8)·X size + c, R = start row + r. Rows beyond
// the strip, and bytes beyond the picture, read clear. Each page of 8 rows
// is loaded once.
void ReadCharRows(FontChar& ch, std::span<const std::uint8_t> picture, const FontStrip& strip) {
  const std::int64_t start = ch.startRow;
  // Rows from `inStrip` on lie beyond the strip.
  const auto inStrip = static_cast<std::size_t>(std::clamp<std::int64_t>(strip.rows - start, 0, std::ssize(ch.rows)));
  std::fill(ch.rows.begin() + static_cast<std::ptrdiff_t>(inStrip), ch.rows.end(), std::uint16_t{0});
  for (std::size_t r = 0; r < inStrip;) {
    const std::int64_t row = start + static_cast<std::int64_t>(r);
    const auto from = static_cast<std::size_t>(row / 8 * strip.xSize);
    const StripPage page = from < picture.size() ? LoadStripPage(picture.subspan(from), strip.xSize) : StripPage{};
    for (auto bit = static_cast<unsigned>(row % 8); bit < 8 && r < inStrip; ++bit, ++r) {
      ch.rows[r] = StripPageRow(page, bit);
    }
  }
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
  // search stops at its end, and so does every table and picture. A reader
  // at an image offset reads only the PPM's bytes.
  const std::int64_t ppm = image.ppmOffset;
  const std::int64_t limit = std::clamp<std::int64_t>(image.PpmEnd(), ppm, image.size());
  const auto ppmBytes = image.data().subspan(static_cast<std::size_t>(ppm), static_cast<std::size_t>(limit - ppm));
  const auto readerAt = [&](std::int64_t offset) { return ByteReader::At(ppmBytes, offset - ppm); };
  const std::int64_t section = image.sectionOffset[kFontSection];
  ByteReader head = readerAt(section).Sub(kFontRecordsOffset);
  if (!head.ok()) return Unreadable("the font section lies outside the PPM", section);

  FontModel model;
  head.Skip(kFontSetCountOffset);
  const std::uint32_t setCount = head.ReadBE32();
  ByteReader records = readerAt(section + kFontRecordsOffset);
  if (setCount == 0 || setCount > 256 || !records.Has(std::size_t{kFontRecordSize} * setCount)) {
    return Unreadable(setCount == 0
                          ? std::string("the font section has no font sets")
                          : "the font section's " + std::to_string(setCount) + " font sets do not fit the PPM",
                      section + kFontSetCountOffset);
  }
  int highestStrip = -1;
  std::int64_t rangesEnd = 0;
  for (std::uint32_t i = 0; i < setCount; ++i) {
    const std::int64_t record = section + kFontRecordsOffset + std::int64_t{kFontRecordSize} * i;
    // The record: +8 range table (from the record), +14 range count - 1,
    // +24 size name (11 bytes), +35 weight name (6 bytes).
    ByteReader r = records.Sub(kFontRecordSize);
    FontSet set;
    r.Skip(8);
    const std::int64_t table = record + static_cast<std::int32_t>(r.ReadBE32());
    r.Skip(2);
    set.rangeCountMinus1 = r.ReadBE16();
    r.Skip(8);
    const auto sizeName = r.ReadBytes(11);
    set.sizeName = ReadFixedText(sizeName.data(), sizeName.size());
    const auto weightName = r.ReadBytes(6);
    set.weightName = ReadFixedText(weightName.data(), weightName.size());
    const std::int64_t entries = std::int64_t{set.rangeCountMinus1} + 1;
    const ByteReader ranges = readerAt(table).Sub(static_cast<std::size_t>(kFontRangeEntrySize * entries));
    if (!ranges.ok()) {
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

    // A range entry: first ID, last ID, packed word.
    std::int64_t count = 0;
    ByteReader counted = ranges;
    for (std::int64_t e = 0; e < entries; ++e) {
      const std::int64_t first = counted.ReadBE16();
      const std::int64_t last = counted.ReadBE16();
      counted.Skip(4);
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
    ByteReader entry = ranges;
    for (std::int64_t e = 0; e < entries; ++e) {
      const std::uint32_t first = entry.ReadBE16();
      const std::uint32_t last = entry.ReadBE16();
      const std::uint32_t packed = entry.ReadBE32();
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

  const auto stripTable = FindStripTable(readerAt(rangesEnd + 8), rangesEnd + 8);
  if (!stripTable) return Unreadable("no strip table was found behind the range tables in the PPM");
  model.gap = static_cast<std::int32_t>(*stripTable - rangesEnd);
  const int stripCount = highestStrip + 1;
  ByteReader stripEntries = readerAt(*stripTable);
  if (!stripEntries.Has(static_cast<std::size_t>(kFontStripEntrySize) * static_cast<std::size_t>(stripCount))) {
    return Unreadable("the strip table runs past the PPM's end", *stripTable);
  }
  model.minXSize = kFontMaxXSize;
  model.maxXSize = 1;
  // The pictures follow the strip table in table order: the rebuild
  // replaces everything from the table's end to the last picture's end, so
  // a picture that starts inside the table or inside the picture listed
  // before it would be written over.
  std::int64_t picturesFrom = *stripTable + std::int64_t{kFontStripEntrySize} * stripCount;
  std::vector<std::span<const std::uint8_t>> pictures;
  for (int k = 0; k < stripCount; ++k) {
    const std::int64_t entry = *stripTable + std::int64_t{kFontStripEntrySize} * k;
    // The strip entry: +0 picture (from the entry), +7 x size, +8 rows.
    ByteReader e = stripEntries.Sub(kFontStripEntrySize);
    FontStrip strip;
    const std::int64_t position = entry + static_cast<std::int32_t>(e.ReadBE32());
    e.Skip(3);
    strip.xSize = e.ReadU8();
    const std::uint32_t rows = e.ReadBE32();
    ByteReader picture = readerAt(position);
    if (strip.xSize < 1 || strip.xSize > kFontMaxXSize || rows > 0x7FFFFFFFu ||
        !picture.Has(static_cast<std::size_t>(StripBytes(strip.xSize, rows))) || position < picturesFrom) {
      return Unreadable(
          "the picture of strip " + std::to_string(k) + " is damaged or lies where it cannot be rewritten safely",
          entry);
    }
    picturesFrom = position + StripBytes(strip.xSize, rows);
    pictures.push_back(picture.ReadBytes(static_cast<std::size_t>(StripBytes(strip.xSize, rows))));
    strip.dataPosition = static_cast<std::int32_t>(position);
    strip.rows = static_cast<std::int32_t>(rows);
    model.minXSize = std::min<int>(model.minXSize, strip.xSize);
    model.maxXSize = std::max<int>(model.maxXSize, strip.xSize);
    model.strips.push_back(strip);
  }

  for (FontSet& set : model.sets) {
    for (FontChar& ch : set.chars) {
      const FontStrip& strip = model.strips[ch.stripIndex];
      const auto picture = pictures[ch.stripIndex];
      ch.xSize = strip.xSize;
      ReadCharRows(ch, picture, strip);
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
