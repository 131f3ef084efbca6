#pragma once

// Walking the chain of language blocks in the text section (PPM section 3),
// shared by the parse, the rebuild and the language files.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/FlashImage.h"
#include "texts/TextSection.h"

namespace kestrix {

constexpr int kTextSection = 3;
constexpr std::int32_t kTextChainStart = 20;  // behind the head and 12 carried bytes
constexpr std::int32_t kTextTailLength = 16;
constexpr std::int32_t kLanguageBlockHeadLength = 16;

// One block of the chain as it stands in the image (image offsets).
struct TextChainBlock {
  std::int32_t start = 0;
  std::int32_t length = 0;     // the stored block length, without fill bytes
  std::int32_t end = 0;        // behind its fill bytes (never beyond the tail)
  std::int32_t textCount = 0;  // found by walking the length bytes
};

// The blocks of the chain, or nothing when there is no PPM or the chain
// does not fit its section: a block shorter than its head, running into
// the tail, or whose length bytes do not add up to its block length. A
// section too short for its head, carried bytes and tail has no chain.
std::optional<std::vector<TextChainBlock>> WalkTextChain(const FlashImage& image);

// The offset behind the last block's fill bytes: where the chain ends.
std::int32_t TextChainEnd(const FlashImage& image, const std::vector<TextChainBlock>& blocks);

// A text longer than its length byte can count, by its indices (from 0).
struct LongText {
  std::size_t language = 0;
  std::size_t text = 0;
  std::size_t units = 0;  // its length in the phone's form
};

// What a LanguageTable would take if it were rebuilt now.
struct TextRoom {
  std::int64_t blockBytes = 0;  // the block of the language asked about, fill bytes included
  std::int64_t freeBytes = 0;   // free space behind the PPM afterwards; below 0 when it would not fit
  std::string problem;          // why the table cannot be rebuilt at all (a text too long); empty when it can
  // The first text too long, when that is the problem: the editor names it
  // by its place in the list the user sees.
  std::optional<LongText> longText;
  bool Fits() const { return problem.empty() && freeBytes >= 0; }
};

// The room of table.languages[current] and of the whole table against the
// image as it stands (its chain as stored and its free space).
TextRoom MeasureTextRoom(const FlashImage& image, const LanguageTable& table, std::size_t current);

}  // namespace kestrix
