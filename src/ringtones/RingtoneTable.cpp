// ParseRingtones and RebuildRingtones: the tone section (PPM section 5) and
// the MCU ringtone table, read into and written from one list.
//
// Tone section, from the section start:
//   0          20   section head (sum, length, 12 more bytes), never changed
//   20         ...  ringtone entries (layout in RingtoneEntry.h)
//   length-16  16   closing record, never changed
//
// MCU ringtone table: 8-byte entries, BE32 phone address of a tone block
// (image offset + FlashBaseAddress) and BE32 ID. A tone block is the type
// word followed by the tone data; its length is stored nowhere.

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdio>
#include <optional>

#include "ringtones/RingtoneTable.h"

#include "core/ByteOrder.h"
#include "core/ByteReader.h"
#include "core/PhoneModel.h"
#include "ringtones/RingtoneEntry.h"

namespace kestrix {
namespace {

constexpr std::int64_t kSectionHeadBytes = 20;
constexpr std::int64_t kClosingRecordBytes = 16;
constexpr std::int64_t kToneSectionIndex = 5;
// Lengths below this would not move the walk past the length field itself.
constexpr std::uint32_t kShortestEntry = 8;
constexpr std::int64_t kMaxBlockSearch = 4096;
constexpr std::int32_t kNoBlockAbove = 0xFFFFFF;

std::int64_t RoundUp4(std::int64_t n) { return (n + 3) / 4 * 4; }

struct ToneSectionStretch {
  std::int64_t start = 0;  // first entry byte
  std::int64_t end = 0;    // the section's end (start of section 6)
};

// The stretch the entries may occupy, or nothing when section 5 does not
// lie inside the image with room for its head and closing record.
std::optional<ToneSectionStretch> ToneSection(const FlashImage& image) {
  if (image.ppmOffset == -1) return std::nullopt;
  const std::int64_t s = image.sectionOffset[kToneSectionIndex];
  const std::int64_t length = image.sectionLength[kToneSectionIndex];
  if (length < kSectionHeadBytes + kClosingRecordBytes || !image.Contains(s, length)) return std::nullopt;
  return ToneSectionStretch{s + kSectionHeadBytes, s + length};
}

// The table position: behind the code pattern 21 1C 43 41 4B, the first
// pair of words (at even distance) eight bytes apart that differ by 4.
std::optional<std::int32_t> FindMcuRingtoneTable(const FlashImage& image) {
  static constexpr std::array<std::uint8_t, 5> kPattern{0x21, 0x1C, 0x43, 0x41, 0x4B};
  const std::int32_t found = image.FindPattern(0, kPattern);
  if (found < 0) return std::nullopt;
  for (std::int64_t q = found;; q += 2) {
    ByteReader words = ByteReader::At(image.data(), q);
    const std::uint32_t first = words.ReadBE32();
    words.Skip(4);
    const std::uint32_t third = words.ReadBE32();
    if (!words.ok()) return std::nullopt;
    if (third - first != 4u) continue;
    const std::int64_t table = static_cast<std::int64_t>(first) - FlashBaseAddress;
    if (table <= 0 || table >= image.size()) return std::nullopt;
    return static_cast<std::int32_t>(table);
  }
}

// Where the end instruction 07 0B of the tone block at `offset` ends, when
// it starts within kMaxBlockSearch bytes of the block and inside the image.
std::optional<std::int64_t> EndInstructionEnd(const FlashImage& image, std::int64_t offset) {
  static constexpr std::array<std::uint8_t, 2> kEndInstruction{0x07, 0x0B};
  ByteReader block = ByteReader::At(image.data(), offset + 4);
  const auto searched = block.ReadBytes(std::min<std::size_t>(kMaxBlockSearch - 2, block.remaining()));
  const auto found = std::search(searched.begin(), searched.end(), kEndInstruction.begin(), kEndInstruction.end());
  if (found == searched.end()) return std::nullopt;
  return offset + 4 + (found - searched.begin()) + 2;
}

// Where the tone block at `offset` ends by its end instruction (4098 bytes
// on when there is none), rounded up to its 4-byte slot.
std::int64_t McuBlockEnd(const FlashImage& image, std::int64_t offset) {
  if (const auto end = EndInstructionEnd(image, offset)) return RoundUp4(*end);
  return std::min<std::int64_t>(RoundUp4(offset + kMaxBlockSearch + 2), image.size());
}

void ParseMcuRingtones(const FlashImage& image, RingtoneTable& table) {
  if (!PhoneModelFacts(image.Model()).mcuRingtoneTable) return;
  const auto tableAt = FindMcuRingtoneTable(image);
  if (!tableAt) return;

  std::vector<Ringtone> found;
  for (std::int64_t k = 0;; ++k) {
    ByteReader entry = ByteReader::At(image.data(), *tableAt + 8 * k);
    const std::uint32_t address = entry.ReadBE32();
    const std::uint32_t id = entry.ReadBE32();
    if (!entry.ok()) break;
    const std::int64_t offset = static_cast<std::int64_t>(address) - FlashBaseAddress;
    const bool inside = k == 0 ? offset >= 0 : offset > 0;
    // The type word must be readable too; a block whose type word would
    // stand outside the image ends the table like a bad address.
    ByteReader block = ByteReader::At(image.data(), offset);
    const std::uint32_t type = block.ReadBE32();
    if (!inside || !block.ok()) break;
    // Behind the first entry, an ID whose low half is not zero ends the table.
    if (k > 0 && (id & 0xFFFF) != 0) break;
    Ringtone ringtone;
    ringtone.mcuOffset = static_cast<std::int32_t>(offset);
    ringtone.id = id;
    ringtone.type = type;
    char name[32];
    std::snprintf(name, sizeof name, "MCU_Ringtone%d", static_cast<int>(k));
    ringtone.name = name;
    found.push_back(std::move(ringtone));
  }
  if (found.empty()) return;

  table.mcuRingtoneTable = *tableAt;
  for (Ringtone& ringtone : found) {
    table.mcuRingtoneDataStart = std::min(table.mcuRingtoneDataStart, ringtone.mcuOffset);
    std::int64_t next = kNoBlockAbove;
    for (const Ringtone& other : found) {
      if (other.mcuOffset > ringtone.mcuOffset) next = std::min<std::int64_t>(next, other.mcuOffset);
    }
    const std::int64_t start = ringtone.mcuOffset;
    std::int64_t end = start + kMaxBlockSearch + 2;
    if (next - start <= kMaxBlockSearch) {
      end = next;
    } else if (const auto instructionEnd = EndInstructionEnd(image, start)) {
      end = *instructionEnd;
    }
    end = std::clamp<std::int64_t>(end, start + 4, image.size());
    const auto data = ByteReader::At(image.data(), start + 4).ReadBytes(static_cast<std::size_t>(end - start - 4));
    ringtone.data.assign(data.begin(), data.end());
  }
  table.mcuRingtoneCount = static_cast<std::int32_t>(found.size());
  for (Ringtone& ringtone : found) table.ringtones.push_back(std::move(ringtone));
}

// IDs 0..255 of the PPM ringtones made unique in list order: a repeated ID
// becomes the smallest free one from 1 upward. Larger IDs are left alone.
std::vector<std::uint32_t> UniquePpmIds(const std::vector<Ringtone>& ringtones, std::int32_t count) {
  std::bitset<256> used;
  std::vector<std::uint32_t> ids;
  for (std::int32_t i = 0; i < count; ++i) {
    std::uint32_t id = ringtones[static_cast<std::size_t>(i)].id;
    if (id <= 255) {
      if (used[id]) {
        for (std::uint32_t free = 1; free <= 255; ++free) {
          if (!used[free]) {
            id = free;
            break;
          }
        }
      }
      used[id] = true;
    }
    ids.push_back(id);
  }
  return ids;
}

}  // namespace

Result<RingtoneTable> ParseRingtones(const FlashImage& image) {
  if (image.ppmOffset == -1) return Error{ErrorCode::NoTable, "no PPM area was found"};

  RingtoneTable table;
  if (const auto section = ToneSection(image)) {
    const auto entryBytes = static_cast<std::size_t>(section->end - section->start);
    ByteReader entries = ByteReader::At(image.data(), section->start).Sub(entryBytes);
    // Each entry counts while the one behind it still starts inside the
    // section, so the closing record is never taken for an entry.
    while (entries.remaining() >= 8) {
      ByteReader head = entries;
      head.Skip(4);
      const std::uint32_t length = head.ReadBE32();
      if (length < kShortestEntry || length >= entries.remaining()) break;
      const RingtoneEntryFields fields = DecodeRingtoneEntry(entries.ReadBytes(length));
      Ringtone ringtone;
      ringtone.id = fields.id;
      ringtone.entryLength = static_cast<std::int32_t>(length);
      ringtone.shortName = fields.shortName;
      ringtone.name = fields.name;
      ringtone.type = fields.type;
      ringtone.data = fields.data;
      table.ringtones.push_back(std::move(ringtone));
    }
  }
  table.ppmRingtoneCount = static_cast<std::int32_t>(table.ringtones.size());
  ParseMcuRingtones(image, table);
  return table;
}

std::vector<std::string> McuRingtoneNames(const FlashImage& image) {
  RingtoneTable table;
  ParseMcuRingtones(image, table);
  std::vector<std::string> names;
  for (const Ringtone& ringtone : table.ringtones) names.push_back(ringtone.name);
  return names;
}

Status RebuildRingtones(FlashImage& image, RingtoneTable& table) {
  std::vector<Ringtone>& ringtones = table.ringtones;
  const std::int32_t ppmRingtoneCount = table.ppmRingtoneCount;
  const std::int32_t mcuRingtoneCount = table.mcuRingtoneCount;
  const std::int32_t mcuRingtoneTable = table.mcuRingtoneTable;
  const std::int32_t signatureOffset = image.signatureOffset;
  const std::int32_t mcuEnd = image.mcuEnd;
  const auto ppmCount = static_cast<std::size_t>(ppmRingtoneCount);
  if (ppmRingtoneCount < 0 || mcuRingtoneCount < 0 || ppmCount + static_cast<std::size_t>(mcuRingtoneCount) != ringtones.size()) {
    return Error{ErrorCode::OutOfRange, "the ringtone list does not match its PPM and MCU counts"};
  }

  // Where every MCU tone block goes, decided before anything is written:
  // packed in list order below the table while they fit, else behind the
  // edit signature, but never past the end of the MCU area.
  std::vector<std::int64_t> mcuPlaces;
  std::int64_t packed = table.mcuRingtoneDataStart;
  std::int64_t relocated = static_cast<std::int64_t>(signatureOffset) + 16;
  // Other features (moved menu pictures) use the same room from its top:
  // above the blocks already moved there, only erased bytes are free.
  std::int64_t ownBlocksEnd = relocated;
  for (std::size_t k = ppmCount; k < ringtones.size(); ++k) {
    if (ringtones[k].mcuOffset >= relocated) ownBlocksEnd = std::max(ownBlocksEnd, McuBlockEnd(image, ringtones[k].mcuOffset));
  }
  for (std::size_t k = ppmCount; k < ringtones.size(); ++k) {
    const std::int64_t need = 4 + static_cast<std::int64_t>(ringtones[k].data.size());
    if (packed + need <= mcuRingtoneTable) {
      mcuPlaces.push_back(packed);
      packed += RoundUp4(need);
      continue;
    }
    if (signatureOffset < 0 || mcuEnd < 0 || relocated + need > mcuEnd || !image.Contains(relocated, need)) {
      return Error{ErrorCode::NoRoom, "the MCU ringtone " + ringtones[k].name +
                                          " does not fit below the ringtone table nor into the room behind the "
                                          "edit signature (it would run past the end of the MCU area)"};
    }
    const auto from = image.data().begin() + std::max(relocated, ownBlocksEnd);
    const auto to = image.data().begin() + std::max(relocated + need, ownBlocksEnd);
    if (!std::all_of(from, to, [](std::uint8_t b) { return b == 0xFF; })) {
      return Error{ErrorCode::NoRoom, "the MCU ringtone " + ringtones[k].name +
                                          " does not fit below the ringtone table nor into the erased room behind "
                                          "the edit signature (other data, such as moved menu pictures, lies there)"};
    }
    mcuPlaces.push_back(relocated);
    relocated += RoundUp4(need);
  }

  const std::vector<std::uint32_t> ids = UniquePpmIds(ringtones, ppmRingtoneCount);
  const auto section = ToneSection(image);
  if (section) {
    const NameForm form = NameFormForModel(ModelForProductCode(image.PpmProductCode()));
    std::vector<std::uint8_t> stretch;
    for (std::size_t i = 0; i < ppmCount; ++i) {
      Ringtone withId = ringtones[i];
      withId.id = ids[i];
      auto entry = EncodeRingtoneEntry(withId, form);
      if (!entry) return entry.error();
      stretch.insert(stretch.end(), entry.value().begin(), entry.value().end());
    }
    const std::int64_t oldLength = section->end - kClosingRecordBytes - section->start;
    if (Status replaced = image.ReplaceRange(stretch, static_cast<std::int32_t>(section->start),
                                       static_cast<std::int32_t>(oldLength), static_cast<std::int32_t>(stretch.size()));
        !replaced) {
      return replaced;
    }
  } else if (ppmRingtoneCount > 0) {
    return Error{ErrorCode::OutOfRange, "the tone section (PPM section 5) is not usable"};
  }
  for (std::size_t i = 0; i < ppmCount; ++i) ringtones[i].id = ids[i];

  for (std::size_t k = 0; k < mcuPlaces.size(); ++k) {
    Ringtone& ringtone = ringtones[ppmCount + k];
    const auto at = static_cast<std::size_t>(mcuPlaces[k]);
    WriteBE32(&image.data()[at], ringtone.type);
    std::copy(ringtone.data.begin(), ringtone.data.end(), image.data().begin() + static_cast<std::ptrdiff_t>(at + 4));
    const auto entry = static_cast<std::size_t>(mcuRingtoneTable + 8 * static_cast<std::int64_t>(k));
    WriteBE32(&image.data()[entry], static_cast<std::uint32_t>(mcuPlaces[k] + FlashBaseAddress));
    WriteBE32(&image.data()[entry + 4], ringtone.id);
    ringtone.mcuOffset = static_cast<std::int32_t>(mcuPlaces[k]);
  }
  return Status::Ok();
}

}  // namespace kestrix
