#pragma once

// Reading and writing the font section (PPM section 2); the layout is in
// FontModel.h, the rebuild's placement rules in FontLayout.h.

#include "core/FlashImage.h"
#include "core/Status.h"
#include "fonts/FontModel.h"

namespace kestrix {

// The font sets with their characters, strips and strip order. Refused
// (ErrorCode::NoTable, a phrase for the user, the offset of the fault where
// there is one) without a PPM, without a strip table before the PPM's end,
// with a font set that has no characters, or with tables and pictures that
// do not lie in the PPM.
Result<FontModel> ParseFonts(const FlashImage& image);

// Writes range tables, strip table and strip pictures back through
// ReplaceRange, all or nothing. Refuses, changing nothing, a model the
// section cannot hold and growth beyond the free space behind the PPM.
// fonts is taken to change: once written, its range counts, table and
// picture positions, start rows and strips say where the bytes now are, so
// that it describes the image as a new parse would.
Status RebuildFonts(FlashImage& image, FontModel& fonts);

}  // namespace kestrix
