// ParseOperators and RebuildOperators: the operator section (PPM section 6).
//
// Operator section, offsets from sectionOffset[6], L = sectionLength[6]:
//   +0       8  section head {u32 sum, u32 length}
//   +8      12  carried unchanged
//   +20         chain of CNTR blocks, while a block starts with "CNTR"
//   +L-16   16  tail, carried unchanged
//
// CNTR block:                           operator record:
//   +0   4  "CNTR"                        +0  1  record length: 4 + name length rounded up to 4
//   +4   4  16 + all record lengths       +1  1  code: digit 1 low nibble, digit 2 high
//   +8   4  name, zero bytes after it     +2  1  0xF0
//   +12  1  digit 1 low, digit 2 high     +3  1  name length
//   +13  1  digit 3 low, 0xF high         +4     name, zero bytes up to the record length
//   +14  1  number of records
//   +15  1  carried unchanged
//   +16     records back to back

#include "operators/OperatorSection.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "core/ByteOrder.h"
#include "core/ByteReader.h"
#include "core/FlashImage.h"
#include "core/HexText.h"
#include "core/Windows1250.h"

namespace kestrix {
namespace {

// Reads a byte whose low nibble is the tens digit and high nibble the units.
int SwappedDigits(std::uint8_t x) { return (x >> 4) + 10 * (x & 0x0F); }

std::int64_t RoundUpTo4(std::int64_t value) { return (value + 3) / 4 * 4; }

std::string Shown(const std::string& name) { return DecodeWindows1250(name); }

struct ChainBounds {
  std::int64_t start;  // image offset of the first block
  std::int64_t limit;  // image offset of the tail
};

std::optional<ChainBounds> OperatorChainBounds(const FlashImage& image) {
  if (image.ppmOffset == -1) return std::nullopt;
  const std::int64_t sectionStart = image.sectionOffset[kOperatorSection];
  const std::int64_t sectionLength = image.sectionLength[kOperatorSection];
  if (sectionLength < kOperatorChainStart + kOperatorTailLength || !image.Contains(sectionStart, sectionLength)) {
    return std::nullopt;
  }
  return ChainBounds{sectionStart + kOperatorChainStart, sectionStart + sectionLength - kOperatorTailLength};
}

// Reads the operator records behind the head of one CNTR block; false when
// one does not lie inside the block.
bool ParseRecords(std::span<const std::uint8_t> block, Country& country) {
  std::size_t at = kCountryHeadLength;
  for (int k = 0; k < country.operatorCount; ++k) {
    // A record length that leads past the block fails the next record's read.
    ByteReader record(block, at);
    Operator entry;
    entry.recordLength = record.ReadU8();
    entry.code = DecodeOperatorCode(record.ReadU8());
    record.Skip(1);
    const auto name = record.ReadBytes(record.ReadU8());
    if (!record.ok()) return false;
    entry.name.assign(name.begin(), name.end());
    at += entry.recordLength;
    country.operators.push_back(std::move(entry));
  }
  return true;
}

Error Unreadable(std::string why, std::int64_t offset = -1) {
  return Error{ErrorCode::NoTable, std::move(why), static_cast<std::int32_t>(offset)};
}

}  // namespace

std::uint16_t DecodeCountryCode(std::uint8_t first, std::uint8_t second) {
  return static_cast<std::uint16_t>(SwappedDigits(static_cast<std::uint8_t>(second ^ 0xF0)) / 10 +
                                    10 * SwappedDigits(first));
}

CountryCodeBytes EncodeCountryCode(std::uint16_t code) {
  return {static_cast<std::uint8_t>(16 * ((code % 100) / 10) + code / 100),
          static_cast<std::uint8_t>(0xF0 + code % 10)};
}

std::uint8_t DecodeOperatorCode(std::uint8_t byte) { return static_cast<std::uint8_t>(SwappedDigits(byte)); }

std::uint8_t EncodeOperatorCode(std::uint8_t code) { return static_cast<std::uint8_t>(16 * (code % 10) + code / 10); }

// NEWOPERATORFIELD: read the new field here (the layout is at the top of this file).
Result<OperatorTable> ParseOperators(const FlashImage& image) {
  if (image.ppmOffset == -1) return Unreadable("no PPM area was found");
  const auto bounds = OperatorChainBounds(image);
  if (!bounds) return Unreadable("the operator section is too short or lies outside the image");
  // The tail is no part of the chain: no block may reach into it.
  const auto chain = image.data().subspan(static_cast<std::size_t>(bounds->start),
                                          static_cast<std::size_t>(bounds->limit - bounds->start));
  OperatorTable table;
  ByteReader reader(chain);
  while (reader.remaining() >= 4) {
    const std::size_t at = reader.position();
    const std::int64_t where = bounds->start + static_cast<std::int64_t>(at);
    const auto magic = reader.ReadBytes(4);
    if (ReadFixedText(magic.data(), magic.size()) != "CNTR") break;
    if (reader.remaining() < kCountryHeadLength - 4) {
      return Unreadable("a CNTR block runs past the operator section", where);
    }
    Country country;
    country.blockLength = reader.ReadBE32();
    if (country.blockLength < kCountryHeadLength || country.blockLength > chain.size() - at) {
      return Unreadable("the CNTR block at 0x" + FormatHex(static_cast<std::uint32_t>(where), 6) +
                            " has a length that does not fit the operator section",
                        where);
    }
    // The name ends at its first zero byte.
    const auto name = reader.ReadBytes(kCountryNameLength);
    country.name.assign(name.begin(), std::find(name.begin(), name.end(), std::uint8_t{0}));
    const std::uint8_t codeFirst = reader.ReadU8();
    const std::uint8_t codeSecond = reader.ReadU8();
    country.code = DecodeCountryCode(codeFirst, codeSecond);
    country.operatorCount = reader.ReadU8();
    country.carried = reader.ReadU8();
    if (!ParseRecords(chain.subspan(at, country.blockLength), country)) {
      return Unreadable("the operator records of the CNTR block at 0x" +
                            FormatHex(static_cast<std::uint32_t>(where), 6) + " do not fit their block",
                        where);
    }
    table.countries.push_back(std::move(country));
    reader.Seek(at + table.countries.back().blockLength);
  }
  return table;
}

// NEWOPERATORFIELD: write the new field here.
Status RebuildOperators(FlashImage& image, OperatorTable& table) {
  if (image.ppmOffset == -1) return Error{ErrorCode::NoPpm, "the image has no PPM, so it has no operator section"};
  const auto bounds = OperatorChainBounds(image);
  if (!bounds) return Error{ErrorCode::OutOfRange, "the operator section is too short for its own frame"};

  // Built whole before the image is touched, so a refusal changes nothing.
  std::vector<std::uint8_t> chain;
  for (const Country& country : table.countries) {
    if (country.operators.size() > 255) {
      return Error{ErrorCode::OutOfRange, "the country \"" + Shown(country.name) + "\" has " +
                                              std::to_string(country.operators.size()) +
                                              " operators; a country holds at most 255"};
    }
    const std::size_t start = chain.size();
    chain.resize(start + kCountryHeadLength, 0);
    std::copy_n("CNTR", 4, chain.begin() + static_cast<std::ptrdiff_t>(start));
    // A longer name is cut to its first four characters.
    for (std::size_t i = 0; i < std::min(country.name.size(), kCountryNameLength); ++i) {
      chain[start + 8 + i] = static_cast<std::uint8_t>(country.name[i]);
    }
    const CountryCodeBytes code = EncodeCountryCode(country.code);
    chain[start + 12] = code.first;
    chain[start + 13] = code.second;
    chain[start + 14] = static_cast<std::uint8_t>(country.operators.size());
    chain[start + 15] = country.carried;
    for (const Operator& entry : country.operators) {
      if (entry.name.size() > kMaxOperatorNameLength) {
        return Error{ErrorCode::OutOfRange, "the operator \"" + Shown(entry.name) + "\" of \"" + Shown(country.name) +
                                                "\" has a name of " + std::to_string(entry.name.size()) +
                                                " characters; at most 120 fit"};
      }
      const auto recordLength =
          static_cast<std::size_t>(kOperatorRecordHeadLength + RoundUpTo4(std::ssize(entry.name)));
      const std::size_t record = chain.size();
      chain.resize(record + recordLength, 0);
      chain[record] = static_cast<std::uint8_t>(recordLength);
      chain[record + 1] = EncodeOperatorCode(entry.code);
      chain[record + 2] = 0xF0;
      chain[record + 3] = static_cast<std::uint8_t>(entry.name.size());
      std::copy(entry.name.begin(), entry.name.end(), chain.begin() + static_cast<std::ptrdiff_t>(record) + 4);
    }
    WriteBE32(&chain[start + 4], static_cast<std::uint32_t>(chain.size() - start));
    if (chain.size() > static_cast<std::size_t>(kMaxOperatorChainLength)) {
      return Error{ErrorCode::OutOfRange, "the countries and operators need more than " +
                                              std::to_string(kMaxOperatorChainLength) +
                                              " bytes (16 KiB), the most the operator section holds"};
    }
  }

  const auto start = static_cast<std::int32_t>(bounds->start);
  const auto oldLength = static_cast<std::int32_t>(bounds->limit - bounds->start);
  if (Status replaced = image.ReplaceRange(chain, start, oldLength, static_cast<std::int32_t>(chain.size())); !replaced) {
    return replaced;
  }
  for (Country& country : table.countries) {
    country.operatorCount = static_cast<std::uint8_t>(country.operators.size());
    country.blockLength = kCountryHeadLength;
    for (Operator& entry : country.operators) {
      entry.recordLength =
          static_cast<std::uint8_t>(kOperatorRecordHeadLength + RoundUpTo4(std::ssize(entry.name)));
      country.blockLength += entry.recordLength;
    }
  }
  return Status::Ok();
}

}  // namespace kestrix
