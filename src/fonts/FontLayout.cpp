#include "fonts/FontLayout.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/ByteOrder.h"

namespace kestrix {
namespace {

Error Refused(const std::string& what) { return Error{ErrorCode::OutOfRange, "the font section cannot hold " + what}; }

std::int64_t AlignUp4(std::int64_t value) { return (value + 3) / 4 * 4; }

Status CheckSets(const std::vector<FontSet>& sets, const std::vector<std::uint8_t>& stripOrder) {
  if (sets.empty()) return Refused("a section without font sets");
  std::vector<bool> seen(sets.size(), false);
  if (stripOrder.size() != sets.size()) return Refused("a strip order of another length than the sets");
  for (std::uint8_t index : stripOrder) {
    if (index >= sets.size() || seen[index]) return Refused("a strip order that is not a permutation of the sets");
    seen[index] = true;
  }
  for (const FontSet& set : sets) {
    if (set.chars.empty()) return Refused("font set " + set.Title() + " without characters");
    for (const FontChar& ch : set.chars) {
      if (ch.xSize < 1 || ch.xSize > kFontMaxXSize) {
        return Refused("X size " + std::to_string(ch.xSize) + " (font set " + set.Title() + ")");
      }
      if (ch.ySize > kFontMaxYSize) return Refused("Y size " + std::to_string(ch.ySize) + " (font set " + set.Title() + ")");
    }
  }
  return Status::Ok();
}

}  // namespace

std::vector<std::uint8_t> DeriveStripOrder(const std::vector<FontSet>& sets) {
  constexpr std::int32_t kNone = 0xFFFF;
  std::vector<std::array<std::int32_t, kFontMaxXSize + 1>> firstRow(sets.size());
  for (std::size_t s = 0; s < sets.size(); ++s) {
    firstRow[s].fill(kNone);
    for (const FontChar& ch : sets[s].chars) {
      if (ch.xSize > kFontMaxXSize) continue;
      firstRow[s][ch.xSize] = std::min(firstRow[s][ch.xSize], ch.startRow);
    }
  }
  std::vector<std::uint8_t> order(sets.size());
  for (std::size_t s = 0; s < order.size(); ++s) order[s] = static_cast<std::uint8_t>(s);
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    for (std::size_t j = i + 1; j < order.size(); ++j) {
      const auto& a = firstRow[order[i]];
      const auto& b = firstRow[order[j]];
      for (int w = 0; w <= kFontMaxXSize; ++w) {
        const auto x = static_cast<std::size_t>(w);
        if (a[x] != kNone && a[x] > b[x]) {
          std::swap(order[i], order[j]);
          break;
        }
      }
    }
  }
  return order;
}

Result<FontLayoutPlan> PlanFontLayout(const std::vector<FontSet>& sets, const std::vector<std::uint8_t>& stripOrder) {
  if (Status checked = CheckSets(sets, stripOrder); !checked) return checked.error();
  FontLayoutPlan plan;

  // Strips: one per X size from the smallest in use to the largest, an
  // unused size in between getting an empty strip. Readers in the field
  // take strip i to hold X size (first X size + i); a missing strip would
  // shift every character behind it into the wrong size.
  int smallest = kFontMaxXSize;
  int largest = 1;
  for (const FontSet& set : sets) {
    for (const FontChar& ch : set.chars) {
      smallest = std::min<int>(smallest, ch.xSize);
      largest = std::max<int>(largest, ch.xSize);
    }
  }
  std::array<int, kFontMaxXSize + 1> stripOf{};
  stripOf.fill(-1);
  int stripCount = 0;
  for (int w = smallest; w <= largest; ++w) stripOf[static_cast<std::size_t>(w)] = stripCount++;

  // Rows: a counter per X size, sets visited in strip order.
  std::array<std::int64_t, kFontMaxXSize + 1> counter{};
  plan.startRows.resize(sets.size());
  plan.stripIndices.resize(sets.size());
  for (std::uint8_t s : stripOrder) {
    plan.startRows[s].reserve(sets[s].chars.size());
    plan.stripIndices[s].reserve(sets[s].chars.size());
    for (const FontChar& ch : sets[s].chars) {
      std::int64_t& next = counter[ch.xSize];
      if (next > kFontMaxStartRow) return Refused("more rows than 18 bits can address (font set " + sets[s].Title() + ")");
      plan.startRows[s].push_back(static_cast<std::int32_t>(next));
      plan.stripIndices[s].push_back(static_cast<std::uint8_t>(stripOf[ch.xSize]));
      next += ch.ySize;
    }
  }

  // Ranges. A change of Y size also closes a range: a range has one Y size,
  // and the character behind the change would otherwise read back from the
  // wrong rows.
  plan.rangeTables.reserve(sets.size());
  for (std::size_t s = 0; s < sets.size(); ++s) {
    const FontSet& set = sets[s];
    std::vector<std::uint8_t> table;
    // At most one range per character; one allocation instead of a growth
    // step every few ranges.
    table.reserve(kFontRangeEntrySize * set.chars.size());
    std::size_t open = 0;
    auto close = [&](std::size_t last) {
      const FontChar& first = set.chars[open];
      std::uint32_t packed = 0;
      packed = SetBits(packed, static_cast<std::uint32_t>(plan.startRows[s][open]), 14, 31);
      packed = SetBits(packed, plan.stripIndices[s][open], 10, 13);
      packed = SetBits(packed, first.ySize, 5, 9);
      packed = SetBits(packed, set.rangeTag, 0, 4);
      const auto at = table.size();
      table.resize(at + kFontRangeEntrySize);
      WriteBE16(&table[at], first.id);
      WriteBE16(&table[at + 2], set.chars[last].id);
      WriteBE32(&table[at + 4], packed);
    };
    for (std::size_t k = 1; k < set.chars.size(); ++k) {
      const FontChar& ch = set.chars[k];
      const FontChar& previous = set.chars[k - 1];
      if (ch.xSize != set.chars[open].xSize || ch.ySize != set.chars[open].ySize || ch.id != previous.id + 1) {
        close(k - 1);
        open = k;
      }
    }
    close(set.chars.size() - 1);
    if (table.size() / kFontRangeEntrySize > 0x10000) return Refused("more than 65536 ranges in font set " + set.Title());
    plan.rangeTables.push_back(std::move(table));
  }

  // Strip table and data positions, relative to the table's start.
  const std::int64_t tableLength = std::int64_t{kFontStripEntrySize} * stripCount;
  plan.stripTable.assign(static_cast<std::size_t>(tableLength), 0);
  plan.strips.reserve(static_cast<std::size_t>(stripCount));
  std::int64_t dataAt = tableLength;
  for (int w = 1; w <= kFontMaxXSize; ++w) {
    const int index = stripOf[static_cast<std::size_t>(w)];
    if (index < 0) continue;
    const std::int64_t rows = (counter[static_cast<std::size_t>(w)] + 7) / 8 * 8;
    const std::int64_t entry = std::int64_t{kFontStripEntrySize} * index;
    if (index > 0) dataAt = AlignUp4(dataAt);
    std::uint8_t* p = &plan.stripTable[static_cast<std::size_t>(entry)];
    WriteBE32(p, static_cast<std::uint32_t>(dataAt - entry));
    p[4] = 0x00;
    p[5] = 0x01;
    p[6] = 0;
    p[7] = static_cast<std::uint8_t>(w);
    WriteBE32(p + 8, static_cast<std::uint32_t>(rows));
    plan.strips.push_back({static_cast<std::int32_t>(dataAt), static_cast<std::uint8_t>(w), static_cast<std::int32_t>(rows)});
    dataAt += StripBytes(w, rows);
  }

  // Pictures: bit (R mod 8) of byte (R div 8)·X size + c of the strip.
  plan.bitmapArea.assign(static_cast<std::size_t>(dataAt - tableLength), 0);
  for (std::size_t s = 0; s < sets.size(); ++s) {
    for (std::size_t k = 0; k < sets[s].chars.size(); ++k) {
      const FontChar& ch = sets[s].chars[k];
      const FontStrip& strip = plan.strips[plan.stripIndices[s][k]];
      const std::int64_t base = strip.dataPosition - tableLength;
      // A page at a time: rows gather into it, and it is ORed into the
      // area once complete (neighbours share pages).
      const auto inSize = static_cast<std::uint16_t>((std::uint32_t{1} << ch.xSize) - 1u);
      const auto columns = static_cast<std::size_t>(ch.xSize);
      const std::size_t rows = std::min(ch.rows.size(), std::size_t{ch.ySize});
      for (std::size_t r = 0; r < rows;) {
        const std::int64_t row = plan.startRows[s][k] + static_cast<std::int64_t>(r);
        StripPage page;
        for (auto bit = static_cast<unsigned>(row % 8); bit < 8 && r < rows; ++bit, ++r) {
          AddStripPageRow(page, static_cast<std::uint16_t>(ch.rows[r] & inSize), bit);
        }
        if ((page.low | page.high) == 0) continue;
        const auto at = static_cast<std::size_t>(base + row / 8 * ch.xSize);
        OrStripPage(page, std::span(plan.bitmapArea).subspan(at), columns);
      }
    }
  }
  return plan;
}

}  // namespace kestrix
