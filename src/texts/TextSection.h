#pragma once

// The text section (PPM section 3) read into a table and written back.

#include <vector>

#include "core/FlashImage.h"
#include "core/Status.h"
#include "texts/LanguageBlock.h"

namespace kestrix {

// Every language block of the text section, in chain order. A struct rather
// than the bare vector, so a document holds it under a type of its own.
struct LanguageTable {
  std::vector<LanguageBlock> languages;

  friend bool operator==(const LanguageTable&, const LanguageTable&) = default;
};

// The table read from the image; also for an empty chain. No table without
// a PPM or when the chain does not fit its section (the error's offset is
// then the text section's start).
Result<LanguageTable> ParseTexts(const FlashImage& image);

// Writes the table back over the old chain with one ReplaceRange. Refuses,
// changing nothing, a text longer than its length byte can say. Takes the
// table by reference because it records each block's new length and text
// count in it, as a fresh parse would read them.
Status RebuildTexts(FlashImage& image, LanguageTable& table);

}  // namespace kestrix
