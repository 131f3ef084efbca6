#pragma once

// 1-bit Windows BMP files: the one writer and the one reader Kestrix uses,
// for the menu bitmaps and for the font files, plus the conversion between
// BMP rows and the phone's band order (MenuBitmap.h).
//
// Row buffer ("rows"): a w x h picture as BMP rows, bottom-up.
//   stride S = ceil(w / 8) rounded up to a multiple of 4 bytes
//   picture row y (0 at the top) is at byte (h - 1 - y) * S
//   pixel x is bit 0x80 >> (x % 8) of byte x / 8 (leftmost pixel = MSB)
//   a set bit is a dark pixel; padding bits and bytes are zero; S * h bytes
//
// File as written (little-endian):
//   0  "BM"          2  file size = S*h + 64    6  0 (4 bytes)
//   10 62 (rows)     14 40 (header size)        18 width   22 height (> 0)
//   26 1 (planes)    28 1 (bits per pixel)      30 0 (no compression)
//   34 S*h           38 2834  42 2834 (pixels per metre)   46 0  50 0
//   54 palette: index 0 white (FF FF FF 00), index 1 black (00 00 00 00)
//   62 rows, then two zero bytes (counted by the file size)
//
// The reader accepts exactly the files whose type is "BM", rows start at
// 62, bits per pixel are 1 and compression is 0; planes, sizes and
// resolutions play no part. The palette says which bit is dark: the darker
// of its two colours is a set pixel of the picture, so a file with black
// first (Pillow's mode "1", many paint programs) reads as it shows; with
// equal colours, or a file that ends inside its palette, index 1 is dark,
// as in the files Kestrix writes. A file shorter than its rows leaves the
// missing rows blank and says so (Bmp1Picture::missingRowBytes).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/FileFormat.h"
#include "core/OutsideFile.h"
#include "core/Status.h"

namespace kestrix {

// A 1-bit BMP file: the Bitmaps editor's pictures and the Fonts editor's
// character pictures.
inline constexpr FileFormat kBmpFileFormat{
    "bmp", {KESTRIX_TRANSLATABLE("kestrix::FileFormats", "BMP files"), "*.bmp", "*.bmp"}, &kBmpFile};

constexpr std::int32_t kBmp1RowsOffset = 62;
constexpr std::int32_t kBmp1HeaderSize = 54;  // file header and information header, before the palette
// Pictures whose rows would need more bytes are refused by the reader, so a
// damaged header cannot make it allocate gigabytes.
constexpr std::int64_t kBmp1MaxRowBytes = 16 * 1024 * 1024;

// A picture read from a BMP: width, height and its row buffer (stride * height bytes).
struct Bmp1Picture {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> rows;
  // Row bytes the file did not hold, left blank; 0 for a whole file.
  std::size_t missingRowBytes = 0;
};

// For a picture read from a file too short for its rows, the warning that
// says what was left blank ("the file holds 10 of its 512 row bytes, 1 of
// the picture's 64 rows whole; ...");
// "" for a whole file.
std::string ShortBmpWarning(const Bmp1Picture& picture);

// S: bytes per BMP row of a picture this wide (0 for width 0). Any width a
// file header may claim, up to 2^31 - 1, gives a stride without overflow.
constexpr std::int32_t Bmp1Stride(std::int32_t width) {
  return static_cast<std::int32_t>((std::int64_t{width} + 31) / 32 * 4);
}

// The whole file WriteBmp1 writes, in memory. rows must hold Bmp1Stride(width) * height bytes.
std::vector<std::uint8_t> EncodeBmp1(std::span<const std::uint8_t> rows, std::int32_t width, std::int32_t height);

// Writes the file atomically (a file beside it, then a rename). Fails when
// rows is shorter than the picture or the file cannot be written.
Status WriteBmp1(const std::string& fileName, std::span<const std::uint8_t> rows, std::int32_t width,
                 std::int32_t height);

// Reads a 1-bit BMP as described above. Besides the acceptance rule, a width
// or height of zero or below (top-down files have a negative height) and
// rows over kBmp1MaxRowBytes are refused.
Result<Bmp1Picture> ReadBmp1(const std::string& fileName);
// The same on the bytes of a file.
Result<Bmp1Picture> DecodeBmp1(std::span<const std::uint8_t> file);

// Band order to a zeroed row buffer: every pixel set in the picture
// (at least PictureSize(width, height) bytes) is set in the rows.
std::vector<std::uint8_t> BandsToRows(std::span<const std::uint8_t> picture, std::int32_t width,
                                      std::int32_t height);

// Rows (at least Bmp1Stride(width) * height bytes) to a zeroed picture of
// PictureSize(width, height) bytes in band order.
std::vector<std::uint8_t> RowsToBands(std::span<const std::uint8_t> rows, std::int32_t width, std::int32_t height);

}  // namespace kestrix
