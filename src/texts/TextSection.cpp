// ParseTexts and RebuildTexts: the text section (PPM section 3).
//
// Text section, offsets from sectionOffset[3], L = sectionLength[3]:
//   +0       8  section head {u32 sum, u32 length}
//   +8      12  carried unchanged
//   +20         chain of language blocks, each padded with 0xFF to a multiple of 4
//   +L-16   16  tail, carried unchanged
// The chain ends at the first block start at or beyond L - 16.
//
// Language block, offsets from its start:
//   +0       4  language ID (2, 12, 51 select a character table)
//   +4       4  block length: 16 + n + text bytes, without the fill
//   +8       4  name
//   +12      4  flags; flags[0] == 0x88: two bytes per character
//   +16      n  length byte of each text, in characters
//   +16+n       the texts back to back
// n is not stored: it is how many length bytes it takes to fill the block.

#include <algorithm>

#include "core/ByteOrder.h"
#include "core/ByteReader.h"
#include "core/FlashImage.h"
#include "core/HexText.h"
#include "core/Windows1250.h"
#include "texts/PhoneCharacters.h"
#include "texts/TextChain.h"
#include "texts/TextSection.h"

namespace kestrix {
namespace {

constexpr std::size_t kMaxTextUnits = 255;
// Far beyond any PPM; keeps every length below in 32 bits.
constexpr std::size_t kMaxBlockLength = 0x1000000;

std::int64_t RoundUpTo4(std::int64_t value) { return (value + 3) / 4 * 4; }

// The name as a person reads it in a message: zero bytes left out, UTF-8.
std::string ShownName(const std::string& name) {
  return DecodeWindows1250(ReadFixedText(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
}

// Counts the texts of a block (a reader over exactly its length) from its
// length bytes; nothing when they do not add up to the block length exactly.
std::optional<std::int32_t> CountTexts(ByteReader block, bool wide) {
  const auto length = static_cast<std::int64_t>(block.remaining());
  block.Skip(kLanguageBlockHeadLength);
  std::int64_t total = kLanguageBlockHeadLength;
  std::int32_t count = 0;
  while (total < length) {
    const std::int64_t units = block.ReadU8();
    total += 1 + (wide ? 2 * units : units);
    ++count;
  }
  if (!block.ok() || total != length) return std::nullopt;
  return count;
}

// One block in its phone form, fill bytes included, or the reason why a
// text does not fit its length byte.
struct BuiltBlock {
  std::vector<std::uint8_t> bytes;
  std::int32_t length = 0;  // without the fill bytes
};

// longText, when given, learns which text is too long (its language left 0).
Result<BuiltBlock> BuildBlock(const LanguageBlock& language, std::optional<LongText>* longText = nullptr) {
  const bool wide = language.IsWide();
  const std::size_t n = language.texts.size();
  std::vector<std::uint8_t> block(kLanguageBlockHeadLength + n, 0);
  WriteBE32(&block[0], static_cast<std::uint32_t>(language.languageId));
  for (std::size_t i = 0; i < 4; ++i) {
    block[8 + i] = i < language.name.size() ? static_cast<std::uint8_t>(language.name[i]) : std::uint8_t{0};
  }
  std::copy(language.flags.begin(), language.flags.end(), block.begin() + 12);
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t written = DisplayToPhone(language.texts[k], block, language.languageId);
    // A wide text that ends in half a character is completed with a zero
    // byte, so the next text starts on a whole character again.
    if (wide && written % 2 != 0) {
      block.push_back(0);
      ++written;
    }
    const std::size_t units = wide ? written / 2 : written;
    if (units > kMaxTextUnits) {
      if (longText != nullptr) *longText = LongText{0, k, units};
      return Error{ErrorCode::OutOfRange, "text " + std::to_string(k) + " (counted from 0) of the language \"" +
                                              ShownName(language.name) + "\" is " + std::to_string(units) +
                                              " characters long in the phone's form; a text holds at most 255"};
    }
    block[kLanguageBlockHeadLength + k] = static_cast<std::uint8_t>(units);
  }
  if (block.size() > kMaxBlockLength) {
    return Error{ErrorCode::OutOfRange, "the language \"" + ShownName(language.name) + "\" is too long"};
  }
  const auto length = static_cast<std::int32_t>(block.size());
  WriteBE32(&block[4], static_cast<std::uint32_t>(length));
  block.resize(static_cast<std::size_t>(RoundUpTo4(length)), 0xFF);
  return BuiltBlock{std::move(block), length};
}

// The walk behind WalkTextChain; when the chain breaks, brokenAt is the
// start of the block at fault (-1 when the section itself does not fit).
std::optional<std::vector<TextChainBlock>> WalkChain(const FlashImage& image, std::int64_t& brokenAt) {
  brokenAt = -1;
  if (image.ppmOffset == -1) return std::nullopt;
  const std::int64_t sectionStart = image.sectionOffset[kTextSection];
  const std::int64_t sectionLength = image.sectionLength[kTextSection];
  if (sectionLength < kTextChainStart + kTextTailLength || !image.Contains(sectionStart, sectionLength)) {
    return std::nullopt;
  }
  const std::int64_t limit = sectionStart + sectionLength - kTextTailLength;
  // The chain's bytes up to the tail: no block may reach into it.
  ByteReader chain = ByteReader::At(image.data(), sectionStart).Sub(static_cast<std::size_t>(limit - sectionStart));
  chain.Skip(kTextChainStart);
  std::vector<TextChainBlock> blocks;
  // A block whose fill runs past the limit ends the walk as the limit does.
  while (chain.remaining() > 0) {
    const std::int64_t at = sectionStart + static_cast<std::int64_t>(chain.position());
    brokenAt = at;
    ByteReader head = ByteReader(chain).Sub(kLanguageBlockHeadLength);
    if (!head.ok()) return std::nullopt;
    head.Skip(4);
    const std::int64_t length = head.ReadBE32();
    head.Skip(4);
    const bool wide = head.ReadU8() == kWideTextFlag;
    if (length < kLanguageBlockHeadLength || length > static_cast<std::int64_t>(chain.remaining())) return std::nullopt;
    const auto count = CountTexts(chain.Sub(static_cast<std::size_t>(length)), wide);
    if (!count) return std::nullopt;
    const std::int64_t next = at + RoundUpTo4(length);
    blocks.push_back({static_cast<std::int32_t>(at), static_cast<std::int32_t>(length),
                      static_cast<std::int32_t>(std::min(next, limit)), *count});
    chain.Skip(static_cast<std::size_t>(RoundUpTo4(length) - length));
  }
  brokenAt = -1;
  return blocks;
}

}  // namespace

std::optional<std::vector<TextChainBlock>> WalkTextChain(const FlashImage& image) {
  std::int64_t brokenAt = -1;
  return WalkChain(image, brokenAt);
}

std::int32_t TextChainEnd(const FlashImage& image, const std::vector<TextChainBlock>& blocks) {
  return blocks.empty() ? image.sectionOffset[kTextSection] + kTextChainStart : blocks.back().end;
}

TextRoom MeasureTextRoom(const FlashImage& image, const LanguageTable& table, std::size_t current) {
  TextRoom room;
  std::int64_t total = 0;
  for (std::size_t i = 0; i < table.languages.size(); ++i) {
    std::optional<LongText> longText;
    const auto block = BuildBlock(table.languages[i], &longText);
    if (!block) {
      if (room.problem.empty()) {
        room.problem = block.message();
        room.longText = longText;
        if (room.longText) room.longText->language = i;
      }
      continue;
    }
    const auto size = static_cast<std::int64_t>(block.value().bytes.size());
    if (i == current) room.blockBytes = size;
    total += size;
  }
  std::int64_t stored = 0;
  if (const auto blocks = WalkTextChain(image)) {
    stored = TextChainEnd(image, *blocks) - (image.sectionOffset[kTextSection] + kTextChainStart);
  }
  room.freeBytes = std::int64_t{image.PpmFreeSpace()} - (total - stored);
  return room;
}

Result<LanguageTable> ParseTexts(const FlashImage& image) {
  if (image.ppmOffset == -1) return Error{ErrorCode::NoTable, "no PPM area was found"};
  std::int64_t brokenAt = -1;
  const auto blocks = WalkChain(image, brokenAt);
  if (!blocks) {
    return Error{ErrorCode::NoTable, "the language blocks do not fit the text section",
                 static_cast<std::int32_t>(brokenAt)};
  }
  LanguageTable table;
  for (const TextChainBlock& block : *blocks) {
    ByteReader reader = ByteReader::At(image.data(), block.start).Sub(static_cast<std::size_t>(block.length));
    LanguageBlock language;
    language.languageId = static_cast<std::int32_t>(reader.ReadBE32());
    language.blockLength = block.length;
    reader.Skip(4);
    const auto name = reader.ReadBytes(4);
    language.name.assign(name.begin(), name.end());
    const auto flags = reader.ReadBytes(4);
    std::copy(flags.begin(), flags.end(), language.flags.begin());
    language.textCount = block.textCount;
    const std::size_t unitSize = language.IsWide() ? 2 : 1;
    ByteReader lengths = reader.Sub(static_cast<std::size_t>(block.textCount));
    for (std::int32_t k = 0; k < block.textCount; ++k) {
      language.texts.push_back(PhoneToDisplay(reader.ReadBytes(unitSize * lengths.ReadU8()), language.languageId));
    }
    // The walk has counted every text into the block, so this never fails.
    if (!reader.ok() || !lengths.ok()) {
      return Error{ErrorCode::NoTable, "the language blocks do not fit the text section", block.start};
    }
    table.languages.push_back(std::move(language));
  }
  return table;
}

Status RebuildTexts(FlashImage& image, LanguageTable& table) {
  if (image.ppmOffset == -1) return Error{ErrorCode::NoPpm, "the image has no PPM, so it has no text section"};
  const auto blocks = WalkTextChain(image);
  if (!blocks) return Error{ErrorCode::OutOfRange, "the text section's chain of languages is damaged"};

  // Everything is built before the image is touched: a refused text leaves
  // the section as it was.
  std::vector<std::uint8_t> chain;
  std::vector<std::int32_t> lengths;
  for (const LanguageBlock& language : table.languages) {
    auto block = BuildBlock(language);
    if (!block) return block.error();
    chain.insert(chain.end(), block.value().bytes.begin(), block.value().bytes.end());
    lengths.push_back(block.value().length);
    if (chain.size() > kMaxBlockLength) return Error{ErrorCode::NoRoom, "the languages do not fit into the PPM"};
  }
  const std::int32_t start = image.sectionOffset[kTextSection] + kTextChainStart;
  if (Status replaced = image.ReplaceRange(chain, start, TextChainEnd(image, *blocks) - start,
                                           static_cast<std::int32_t>(chain.size()));
      !replaced) {
    return replaced;
  }
  for (std::size_t i = 0; i < table.languages.size(); ++i) {
    table.languages[i].blockLength = lengths[i];
    table.languages[i].textCount = static_cast<std::int32_t>(table.languages[i].texts.size());
  }
  return Status::Ok();
}

}  // namespace kestrix
