#pragma once

// Reading the menu bitmaps from an image and writing them back, with what
// the reading needs to know per phone model (shared with the demo image and
// the tests).

#include <cstdint>
#include <optional>
#include <string_view>

#include "bitmaps/MenuBitmap.h"
#include "core/FlashImage.h"
#include "core/PhoneModel.h"
#include "core/Status.h"

namespace kestrix {

// Reads the table of the image's MCU area. Fails (code NoTable, a phrase
// such as "where the 6090 keeps its menu bitmaps is not known") when the
// model has no code pattern, the pattern is missing, or an offset read from
// the image leads outside it; the error's offset is then the word that
// points outside.
Result<MenuBitmapTable> ParseMenuBitmaps(const FlashImage& image);

// Writes pictures, table, loose sizes, placements and the anchor word back
// in place. Refuses, changing nothing, a table that would end past its old
// end (phone code follows it) and writes outside the image. The table is
// not const: a table picture may move, and its dataOffset then says where
// it was written, as the next rebuild needs.
Status RebuildMenuBitmaps(FlashImage& image, MenuBitmapTable& table);

// The model's code pattern (its column of the model table); nothing for a
// model without one (also "").
std::optional<BitmapCodePattern> BitmapCodePatternFor(std::string_view model);

// True for the models whose table bitmaps are run-length coded (RunLength.h),
// as the model table says. Loose bitmaps are always raw.
bool UsesRunLengthBitmaps(std::string_view model);

}  // namespace kestrix
