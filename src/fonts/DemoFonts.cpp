#include "fonts/DemoFonts.h"

#include <algorithm>
#include <cstring>

#include "core/ByteOrder.h"
#include "fonts/FontLayout.h"

namespace kestrix {
namespace {

struct DemoSetShape {
  const char* sizeName;
  const char* weightName;
  std::uint8_t ySize;
  std::uint8_t tag;
  int normalWidth;
};

// Narrow and wide characters get their own X sizes, so one set spreads
// over five strips and its ranges split around them. Every set has
// characters of each of its five widths, so the X sizes of the whole
// section form one unbroken run, as in a phone's own fonts.
std::uint8_t DemoWidth(std::uint16_t id, int normalWidth) {
  if (id == ' ' || id == 'I' || id == 'i' || id == 'l' || id == '1' || id == '.') return static_cast<std::uint8_t>(normalWidth - 2);
  if (id == 'J' || id == 'f' || id == 't' || id == 'r') return static_cast<std::uint8_t>(normalWidth - 1);
  if (id == 'N' || id == 'O' || id == '0' || id == 'n') return static_cast<std::uint8_t>(normalWidth + 1);
  if (id == 'M' || id == 'W' || id == 'm' || id == 'w' || id == 0x0104) return static_cast<std::uint8_t>(normalWidth + 2);
  return static_cast<std::uint8_t>(normalWidth);
}

FontChar DemoChar(std::uint16_t id, const DemoSetShape& shape) {
  FontChar ch;
  ch.id = id;
  ch.xSize = DemoWidth(id, shape.normalWidth);
  ch.ySize = shape.ySize;
  // A fixed scramble of the ID: every character looks different, and the
  // bottom row is left clear as in a real font.
  std::uint32_t state = id * 2654435761u + shape.ySize;
  for (int r = 0; r < ch.ySize; ++r) {
    state = state * 1103515245u + 12345u;
    const auto mask = static_cast<std::uint16_t>((state >> 8) & ((1u << ch.xSize) - 1u));
    ch.rows.push_back(r + 1 == ch.ySize || id == ' ' ? std::uint16_t{0} : mask);
  }
  return ch;
}

// 8 bytes for each step of byte 13 of every set record, counted from 1.
std::size_t StripTableGap(const std::vector<std::uint8_t>& content, std::size_t setCount, std::size_t records) {
  std::size_t steps = 0;
  for (std::size_t s = 0; s < setCount; ++s) steps += content[records + kFontRecordSize * s + 13] + 1u;
  return 8 * steps;
}

void Put(std::vector<std::uint8_t>& bytes, std::size_t at, const char* text) {
  std::memcpy(&bytes[at], text, std::strlen(text));
}

}  // namespace

std::vector<FontSet> DemoFontSets(const std::string& model) {
  // The oldest models get one set fewer, so the demos differ in their
  // record counts as real images do.
  const bool old = model == "5110" || model == "511i" || model == "5130" || model == "6110" || model == "6130" ||
                   model == "6150" || model == "6190" || model == "8810";
  const DemoSetShape shapes[] = {
      {"Small", "Normal", 7, 3, 5},
      {"Normal", "Normal", 10, 0, 6},
      {"Normal", "Bold", 10, 1, 7},
      {"Large", "Normal", 14, 5, 10},
  };
  std::vector<FontSet> sets;
  for (const DemoSetShape& shape : shapes) {
    if (old && std::strcmp(shape.weightName, "Bold") == 0) continue;
    FontSet set;
    set.sizeName = shape.sizeName;
    set.weightName = shape.weightName;
    set.rangeTag = shape.tag;
    const bool large = shape.ySize > 10;
    const std::uint16_t first = large ? '0' : ' ';
    const std::uint16_t last = large ? 'Z' : 'z';
    for (std::uint16_t id = first; id <= last; ++id) {
      if (id == '@' || (id > 'Z' && id < 'a')) continue;  // gaps in the IDs
      set.chars.push_back(DemoChar(id, shape));
    }
    set.chars.push_back(DemoChar(0x0104, shape));  // a letter far from the others
    sets.push_back(std::move(set));
  }
  return sets;
}

std::vector<std::uint8_t> DemoFontSection(const std::string& model) {
  const std::vector<FontSet> sets = DemoFontSets(model);
  std::vector<std::uint8_t> order(sets.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint8_t>(i);
  const auto planned = PlanFontLayout(sets, order);
  if (!planned) return {};
  const FontLayoutPlan& plan = planned.value();

  // Content offsets are section offsets minus the 8-byte head.
  constexpr std::size_t kHead = 8;
  const std::size_t records = kFontRecordsOffset - kHead;
  std::vector<std::uint8_t> content(records + kFontRecordSize * sets.size(), 0);
  for (std::size_t i = 0; i < records; ++i) content[i] = static_cast<std::uint8_t>(0x20 + i);
  // The descriptor text a phone's own font section carries at section
  // offset 8; nothing reads it, every rebuild keeps it.
  std::memcpy(&content[kFontDescriptorOffset - kHead], kFontDescriptor.data(), kFontDescriptor.size());
  WriteBE32(&content[kFontSetCountOffset - kHead], static_cast<std::uint32_t>(sets.size()));

  std::size_t table = content.size();
  for (std::size_t s = 0; s < sets.size(); ++s) {
    const std::size_t record = records + kFontRecordSize * s;
    for (std::size_t k = 0; k < 8; ++k) content[record + k] = static_cast<std::uint8_t>(0xA0 + s * 8 + k);
    WriteBE32(&content[record + 8], static_cast<std::uint32_t>(table - record));
    content[record + 12] = 0x12;
    content[record + 13] = static_cast<std::uint8_t>(s);
    WriteBE16(&content[record + 14], static_cast<std::uint32_t>(plan.rangeTables[s].size() / kFontRangeEntrySize - 1));
    content[record + 16] = static_cast<std::uint8_t>(sets[s].chars.front().ySize);
    Put(content, record + 24, sets[s].sizeName.c_str());
    Put(content, record + 35, sets[s].weightName.c_str());
    content[record + 41] = 0x7E;
    table += plan.rangeTables[s].size();
  }
  for (const auto& rangeTable : plan.rangeTables) content.insert(content.end(), rangeTable.begin(), rangeTable.end());

  // The gap, as long as in a phone's own section (StripTableGap): a group
  // the search never looks at, then blank groups.
  const std::uint8_t first[8] = {0x5A, 0x5A, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04};
  std::vector<std::uint8_t> gap(StripTableGap(content, sets.size(), records), 0);
  std::copy(std::begin(first), std::end(first), gap.begin());
  for (std::size_t i = 10; i < 14 && i < gap.size(); ++i) gap[i] = 0xFF;
  content.insert(content.end(), gap.begin(), gap.end());
  content.insert(content.end(), plan.stripTable.begin(), plan.stripTable.end());
  content.insert(content.end(), plan.bitmapArea.begin(), plan.bitmapArea.end());
  // Bytes behind the pictures, which every rebuild has to move along.
  for (int b : {0x4B, 0x58, 0x46, 0x21, 0x09}) content.push_back(static_cast<std::uint8_t>(b));
  return content;
}

}  // namespace kestrix
