#include "bitmaps/Bmp1.h"

#include <algorithm>

#include "bitmaps/MenuBitmap.h"
#include "core/ByteReader.h"
#include "core/FlashFile.h"
#include "core/OutsideFile.h"

namespace kestrix {
namespace {

constexpr std::uint16_t kBmpType = 19778;  // "BM" read little-endian
constexpr std::int32_t kPixelsPerMetre = 2834;

void PutLE16(std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t value) {
  file[at] = static_cast<std::uint8_t>(value);
  file[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PutLE32(std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t value) {
  PutLE16(file, at, value & 0xFFFF);
  PutLE16(file, at + 2, value >> 16);
}

// The header test shared by the file and the memory reader. On success the
// picture has its size and a zeroed row buffer.
Result<Bmp1Picture> CheckHeader(std::span<const std::uint8_t> file) {
  ByteReader header(file);
  if (!header.Has(kBmp1HeaderSize)) {
    return Error{ErrorCode::FileRead, "the file is too short for a BMP header"};
  }
  const std::uint16_t type = header.ReadLE16();
  header.Skip(8);  // file size and reserved words: not needed
  const std::uint32_t rowsOffset = header.ReadLE32();
  header.Skip(4);  // the information header's size: not needed
  const auto width = static_cast<std::int32_t>(header.ReadLE32());
  const auto height = static_cast<std::int32_t>(header.ReadLE32());
  header.Skip(2);  // planes: not needed
  const std::uint16_t bitsPerPixel = header.ReadLE16();
  const std::uint32_t compression = header.ReadLE32();
  if (type != kBmpType || rowsOffset != static_cast<std::uint32_t>(kBmp1RowsOffset) || bitsPerPixel != 1 ||
      compression != 0) {
    return Error{ErrorCode::FileRead, "not a 1-bit uncompressed BMP with its rows at offset 62"};
  }
  if (width <= 0 || height <= 0) {
    return Error{ErrorCode::FileRead, "a BMP of " + std::to_string(width) + " x " + std::to_string(height) +
                                          " pixels is not supported (width and height must be positive)"};
  }
  const std::int64_t rowBytes = std::int64_t{Bmp1Stride(width)} * height;
  if (rowBytes > kBmp1MaxRowBytes) {
    return Error{ErrorCode::FileRead, "a BMP of " + std::to_string(width) + " x " + std::to_string(height) +
                                          " pixels is too large"};
  }
  Bmp1Picture picture;
  picture.width = width;
  picture.height = height;
  picture.rows.assign(static_cast<std::size_t>(rowBytes), 0);
  return picture;
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp1(std::span<const std::uint8_t> rows, std::int32_t width, std::int32_t height) {
  const auto rowBytes = static_cast<std::size_t>(Bmp1Stride(width)) * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> file(static_cast<std::size_t>(kBmp1RowsOffset) + rowBytes + 2, 0);
  PutLE16(file, 0, kBmpType);
  PutLE32(file, 2, static_cast<std::uint32_t>(rowBytes + 64));
  PutLE32(file, 10, kBmp1RowsOffset);
  PutLE32(file, 14, 40);
  PutLE32(file, 18, static_cast<std::uint32_t>(width));
  PutLE32(file, 22, static_cast<std::uint32_t>(height));
  PutLE16(file, 26, 1);
  PutLE16(file, 28, 1);
  PutLE32(file, 34, static_cast<std::uint32_t>(rowBytes));
  PutLE32(file, 38, kPixelsPerMetre);
  PutLE32(file, 42, kPixelsPerMetre);
  PutLE32(file, 54, 0x00FFFFFF);  // index 0: white; index 1 (at 58) stays black
  std::copy_n(rows.begin(), std::min(rows.size(), rowBytes), file.begin() + kBmp1RowsOffset);
  return file;
}

Status WriteBmp1(const std::string& fileName, std::span<const std::uint8_t> rows, std::int32_t width,
                 std::int32_t height) {
  if (width < 0 || height < 0 ||
      rows.size() < static_cast<std::size_t>(std::int64_t{Bmp1Stride(width)} * height)) {
    return Error{ErrorCode::OutOfRange, "cannot write " + fileName + ": the rows do not hold a " +
                                            std::to_string(width) + " x " + std::to_string(height) + " picture"};
  }
  return WriteFileAtomically(fileName, EncodeBmp1(rows, width, height));
}

namespace {

// Brightness of the palette entry at `at` (blue, green, red, unused), with
// the usual weights of the three colours.
int Brightness(std::span<const std::uint8_t> file, std::size_t at) {
  return 114 * file[at] + 587 * file[at + 1] + 299 * file[at + 2];
}

// Whether a clear bit is the dark colour: the file's palette has its
// darker colour at index 0.
bool DarkFirst(std::span<const std::uint8_t> file) {
  constexpr std::size_t kPalette = kBmp1HeaderSize;
  if (file.size() < static_cast<std::size_t>(kBmp1RowsOffset)) return false;
  return Brightness(file, kPalette) < Brightness(file, kPalette + 4);
}

// Turns the bits of the first `present` row bytes over, within the
// picture's width: padding stays clear, and rows the file lacks stay blank.
void InvertPixels(std::vector<std::uint8_t>& rows, std::size_t present, std::int32_t width) {
  const auto stride = static_cast<std::size_t>(Bmp1Stride(width));
  const auto fullBytes = static_cast<std::size_t>(width / 8);
  const auto lastBits = static_cast<unsigned>(width % 8);
  for (std::size_t at = 0; at < present; ++at) {
    const std::size_t column = at % stride;
    std::uint8_t mask = 0;
    if (column < fullBytes) {
      mask = 0xFF;
    } else if (column == fullBytes && lastBits != 0) {
      mask = static_cast<std::uint8_t>(0xFF00u >> lastBits);
    }
    rows[at] = static_cast<std::uint8_t>(~rows[at] & mask);
  }
}

}  // namespace

std::string ShortBmpWarning(const Bmp1Picture& picture) {
  if (picture.missingRowBytes == 0) return {};
  const std::size_t total = picture.rows.size();
  const std::size_t stride = static_cast<std::size_t>(Bmp1Stride(picture.width));
  const std::size_t wholeRows = stride == 0 ? 0 : (total - picture.missingRowBytes) / stride;
  return "the file holds " + std::to_string(total - picture.missingRowBytes) + " of its " + std::to_string(total) +
         " row bytes, " + std::to_string(wholeRows) + " of the picture's " + std::to_string(picture.height) +
         " rows whole; the missing bytes, at the top of the picture, read as blank";
}

Result<Bmp1Picture> DecodeBmp1(std::span<const std::uint8_t> file) {
  auto picture = CheckHeader(file);
  if (!picture) return picture;
  // Rows that the file does not hold stay zero (a file that ends inside
  // its palette holds none). Rows are stored bottom-up, so they are the
  // picture's top rows.
  ByteReader reader(file, kBmp1RowsOffset);
  auto& rows = picture.value().rows;
  const auto present = reader.ReadBytes(std::min(reader.remaining(), rows.size()));
  std::copy(present.begin(), present.end(), rows.begin());
  picture.value().missingRowBytes = rows.size() - present.size();
  if (DarkFirst(file)) InvertPixels(rows, present.size(), picture.value().width);
  return picture;
}

Result<Bmp1Picture> ReadBmp1(const std::string& fileName) {
  // No header can ask for more than the largest row data, so no file
  // beyond that is read at all.
  const auto file = ReadOutsideFile(fileName, *kBmpFileFormat.file);
  if (!file) return file.error();
  auto picture = DecodeBmp1(file.value());
  if (!picture) return Error{picture.error().code, ShownPath(fileName) + ": " + picture.message()};
  return picture;
}

std::vector<std::uint8_t> BandsToRows(std::span<const std::uint8_t> picture, std::int32_t width,
                                      std::int32_t height) {
  const auto stride = static_cast<std::size_t>(Bmp1Stride(width));
  std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(std::max(height, 0)), 0);
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      const auto at = static_cast<std::size_t>((y / 8) * width + x);
      if (at >= picture.size() || (picture[at] & (1u << (y % 8))) == 0) continue;
      rows[static_cast<std::size_t>(height - 1 - y) * stride + static_cast<std::size_t>(x / 8)] |=
          static_cast<std::uint8_t>(0x80u >> (x % 8));
    }
  }
  return rows;
}

std::vector<std::uint8_t> RowsToBands(std::span<const std::uint8_t> rows, std::int32_t width, std::int32_t height) {
  const auto stride = static_cast<std::size_t>(Bmp1Stride(width));
  std::vector<std::uint8_t> picture(static_cast<std::size_t>(std::max(PictureSize(width, height), 0)), 0);
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(height - 1 - y) * stride + static_cast<std::size_t>(x / 8);
      if (at >= rows.size() || (rows[at] & (0x80u >> (x % 8))) == 0) continue;
      picture[static_cast<std::size_t>((y / 8) * width + x)] |= static_cast<std::uint8_t>(1u << (y % 8));
    }
  }
  return picture;
}

}  // namespace kestrix
