#pragma once

// Menu bitmaps to and from 1-bit BMP files, one by one or one file per
// bitmap under a prefix: what the editor's file buttons and kestrix-cli's
// bitmaps commands share.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bitmaps/Bmp1.h"
#include "bitmaps/MenuBitmap.h"
#include "core/FlashImage.h"
#include "core/Status.h"

namespace kestrix {

// Shown when a single BMP cannot be read as a 1-bit BMP.
constexpr std::string_view kBmpInvalidMessage = "File doesn't valid!";

// Why a bitmap has nothing to save, load or draw.
constexpr std::string_view kNoPictureReason = "its table entry's picture address is 0, so it has no picture";

// The note for a bitmap that a file command leaves out:
// "bitmap 9 was left out: its table entry's picture address is 0, ...".
std::string NoPictureNote(std::int32_t id);

// A bitmap's number in file names: decimal, at least three digits.
std::string BitmapFileNumber(std::int32_t id);
// prefix + "_bitmap" + number + ".bmp"
std::string BitmapFileName(std::string_view prefix, std::int32_t id);
// The editor's proposals: the stem of the image's file name with
// "_bitmap<number>.bmp" or "_bitmaps.bmp".
std::string DefaultBitmapFileName(std::string_view imageFileName, std::int32_t id);
std::string DefaultSheetFileName(std::string_view imageFileName);

// The picture as BMP rows, written with WriteBmp1; refused for a bitmap
// without a picture.
Status SaveBitmapToBmp(const MenuBitmap& bitmap, const std::string& fileName);

// Gives the bitmap the size and pixels of the picture: a new zero-filled
// buffer of the new capacity, the rows turned into bands. Refuses, changing
// nothing, a width or height over 255, a size a loose bitmap's room does
// not hold, and any picture for a bitmap without one.
Status TakeBmpPicture(MenuBitmap& bitmap, const Bmp1Picture& picture);

// What "Save all" with separate files did.
struct SaveAllReport {
  std::int32_t written = 0;
  std::vector<std::int32_t> skipped;   // bitmaps without a picture: no file
  std::vector<std::string> failures;  // one message per file not written, in ID order
  explicit operator bool() const { return failures.empty(); }
  // The failures as one line.
  std::string message() const;
};

// Every bitmap to BitmapFileName(prefix, id), in ID order, except those
// without a picture. A file that cannot be written does not stop the others.
SaveAllReport SaveAllBitmaps(const std::vector<MenuBitmap>& bitmaps, std::string_view prefix);

// What "Load all" with separate files did.
struct LoadAllReport {
  std::vector<std::int32_t> loaded;    // IDs that took their file's picture
  std::vector<std::int32_t> skipped;   // no file, not a 1-bit BMP, or no picture: left as they were
  std::vector<std::string> refusals;   // files too large for their bitmap, one message each
  std::vector<std::string> unreadable; // files that exist but do not read as a 1-bit BMP, one message each
};

// Every BitmapFileName(prefix, id) that exists and reads is taken; the
// others leave their bitmap as it was. A missing file is the normal way to
// leave a bitmap out; a file that exists and does not read is reported.
// Bitmaps without a picture are skipped without looking for their file.
LoadAllReport LoadAllBitmaps(std::vector<MenuBitmap>& bitmaps, std::string_view prefix);

}  // namespace kestrix
