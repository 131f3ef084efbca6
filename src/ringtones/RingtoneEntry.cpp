/*
 * Reads and writes one PPM ringtone entry. An entry is a 16-byte head (big-endian ID, total
 * length, four short-name bytes), a name in an 8-bit or 16-bit count form, a big-endian type word,
 * and the tone data. Decoding goes through a bounds-checked view, so a short entry gives zeros or
 * shorter fields instead of a failure. Encoding pads to four bytes and writes the length last,
 * once the size is known.
 */
#include "ringtones/RingtoneEntry.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "core/ByteOrder.h"
#include "core/HexText.h"
#include "core/PhoneModel.h"

namespace kestrix {
namespace {

// Bounded reads: an offset outside the entry yields nothing.
class EntryView {
 public:
  explicit EntryView(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::int64_t size() const { return static_cast<std::int64_t>(bytes_.size()); }
  std::optional<std::uint8_t> At(std::int64_t offset) const {
    if (offset < 0 || offset >= size()) return std::nullopt;
    return bytes_[static_cast<std::size_t>(offset)];
  }
  std::optional<std::uint32_t> BE32(std::int64_t offset) const {
    if (offset < 0 || offset + 4 > size()) return std::nullopt;
    return ReadBE32(&bytes_[static_cast<std::size_t>(offset)]);
  }
  // Length of the zero-terminated text at offset, cut at the entry's end.
  std::int64_t TextLength(std::int64_t offset) const {
    std::int64_t n = 0;
    while (offset + n < size() && bytes_[static_cast<std::size_t>(offset + n)] != 0) ++n;
    return n;
  }
  std::span<const std::uint8_t> bytes() const { return bytes_; }

 private:
  std::span<const std::uint8_t> bytes_;
};

// A missing byte reads as 0; bytes 0x80 to 0xFF become negative.
std::int64_t SignedByte(std::optional<std::uint8_t> byte) { return static_cast<std::int8_t>(byte.value_or(0)); }

}  // namespace

RingtoneEntryFields DecodeRingtoneEntry(std::span<const std::uint8_t> entry) {
  const EntryView view(entry);
  RingtoneEntryFields fields;
  fields.id = view.BE32(0).value_or(0);
  fields.entryLength = view.BE32(4).value_or(0);
  for (std::int64_t i = 0; i < 4; ++i) fields.shortName[static_cast<std::size_t>(i)] = view.At(8 + i).value_or(0);

  // The 8-bit form holds when the count byte equals the length of the text
  // it starts (itself included) and a zero follows the name, or when the
  // type word of a plain ringtone stands behind it. A negative count (top
  // bit set) can be neither, so it reads as the 16-bit form.
  const std::int64_t b = SignedByte(view.At(16));
  // For "Ring" the count byte is 5 and bytes 16 to 20 are nonzero, so TextLength(16) is 5. The
  // terminator sits at 21, and the type word starts at 17 + 5 = 22.
  const bool eightBit = b >= 0 && ((view.TextLength(16) == b && view.At(17 + b) == std::uint8_t{0}) ||
                                   view.BE32(17 + b) == kTypeRingtone);
  std::int64_t header = 0;
  if (eightBit) {
    fields.form = NameForm::Bits8;
    // Takes no more name bytes than the entry holds, so a cut-off entry gives a shorter name.
    const std::int64_t available = std::clamp<std::int64_t>(view.size() - 17, 0, b);
    if (available > 0) fields.name = ReadFixedText(entry.data() + 17, static_cast<std::size_t>(available));
    header = b + 17;
  } else {
    fields.form = NameForm::Bits16;
    // The count is read from the low byte at 17 and includes the terminator. For "Ring" it is 5,
    // so four units are read: their low bytes at 19, 21, 23 and 25.
    const std::int64_t c = SignedByte(view.At(17));
    for (std::int64_t k = 0; k + 2 <= c; ++k) {
      const auto unit = view.At(19 + 2 * k);
      if (!unit) break;
      fields.name.push_back(static_cast<char>(*unit));
    }
    // For "Ring" the type word is at 2 × 5 + 18 = 28. A negative count counts as 0, which gives
    // 18.
    header = 2 * std::max<std::int64_t>(c, 0) + 18;
  }
  // If the entry is too short for a type word, the type and data keep the struct's defaults.
  if (const auto type = view.BE32(header)) {
    fields.type = *type;
    // The data runs to the end of the entry, including any 0xFF padding the encoder added.
    const auto data = entry.subspan(static_cast<std::size_t>(header + 4));
    fields.data.assign(data.begin(), data.end());
  }
  return fields;
}

Result<std::vector<std::uint8_t>> EncodeRingtoneEntry(const Ringtone& ringtone, NameForm form) {
  // The limit keeps name length + 1 within a signed count byte.
  if (!IsStorableRingtoneName(ringtone.name)) {
    return Error{ErrorCode::BadInput, "the ringtone name \"" + ringtone.name.substr(0, 20) + "...\" is longer than " +
                                            std::to_string(kMaxRingtoneNameLength) + " characters"};
  }
  std::vector<std::uint8_t> out(16, 0);
  WriteBE32(&out[0], ringtone.id);
  std::copy(ringtone.shortName.begin(), ringtone.shortName.end(), out.begin() + 8);
  // The count includes the terminator.
  const auto count = static_cast<std::uint32_t>(ringtone.name.size() + 1);
  if (form == NameForm::Bits8) {
    out.push_back(static_cast<std::uint8_t>(count));
    out.insert(out.end(), ringtone.name.begin(), ringtone.name.end());
    out.push_back(0);
  } else {
    // A big-endian 16-bit count; each character becomes a two-byte unit with a zero high byte, and
    // a zero unit ends the name.
    out.push_back(static_cast<std::uint8_t>(count >> 8));
    out.push_back(static_cast<std::uint8_t>(count));
    for (char c : ringtone.name) {
      out.push_back(0);
      out.push_back(static_cast<std::uint8_t>(c));
    }
    out.push_back(0);
    out.push_back(0);
  }
  const std::size_t typeAt = out.size();
  out.resize(typeAt + 4);
  WriteBE32(&out[typeAt], ringtone.type);
  out.insert(out.end(), ringtone.data.begin(), ringtone.data.end());
  while (out.size() % 4 != 0) out.push_back(0xFF);
  WriteBE32(&out[4], static_cast<std::uint32_t>(out.size()));
  return out;
}

NameForm NameFormForModel(const std::string& model) {
  // The name form depends only on the model's wideRingtoneNames fact.
  return PhoneModelFacts(model).wideRingtoneNames ? NameForm::Bits16 : NameForm::Bits8;
}

bool IsStorableRingtoneName(const std::string& name) { return name.size() <= kMaxRingtoneNameLength; }

}  // namespace kestrix
