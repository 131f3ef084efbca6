#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "bitmaps/Bmp1.h"
#include "bitmaps/MenuBitmap.h"
#include "core/TempDir.h"

namespace kestrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t LE32(const Bytes& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} | (std::uint32_t{bytes[at + 1]} << 8) | (std::uint32_t{bytes[at + 2]} << 16) |
         (std::uint32_t{bytes[at + 3]} << 24);
}

void SetLE32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) bytes[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(value >> (8 * k));
}

TEST(Bmp1, OnePixelFileIsSixtyEightBytes) {
  const Bytes file = EncodeBmp1(Bytes{0x80, 0, 0, 0}, 1, 1);
  const Bytes expected = {
      'B', 'M', 68, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,          // file header
      40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0,         // size, width, height, planes, bits
      0, 0, 0, 0, 4, 0, 0, 0, 0x12, 0x0B, 0, 0, 0x12, 0x0B, 0, 0,  // compression, image size, 2834 ppm twice
      0, 0, 0, 0, 0, 0, 0, 0,                                  // colours used, important
      0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0,                         // white, black
      0x80, 0, 0, 0, 0, 0};                                    // the row, two trailing zeros
  EXPECT_EQ(file, expected);
}

TEST(Bmp1, StrideAndFileSize) {
  struct Case {
    std::int32_t width, height, stride;
  };
  for (const Case c : {Case{1, 1, 4}, Case{13, 5, 4}, Case{32, 3, 4}, Case{33, 2, 8}, Case{64, 1, 8},
                       Case{65, 9, 12}, Case{640, 18, 80}, Case{0, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    EXPECT_EQ(Bmp1Stride(c.width), c.stride);
    const Bytes file = EncodeBmp1(Bytes(static_cast<std::size_t>(c.stride * c.height), 0), c.width, c.height);
    const auto rowBytes = static_cast<std::uint32_t>(c.stride * c.height);
    ASSERT_EQ(file.size(), rowBytes + 64);
    EXPECT_EQ(LE32(file, 2), rowBytes + 64);
    EXPECT_EQ(LE32(file, 34), rowBytes);
    EXPECT_EQ(LE32(file, 18), static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(LE32(file, 22), static_cast<std::uint32_t>(c.height));
  }
  EXPECT_EQ(Bmp1Stride(0x7FFFFFFF), 0x10000000);
}

TEST(Bmp1, BandsAndRowsRoundTripForEverySmallSize) {
  std::mt19937 random(6);
  for (std::int32_t width = 1; width <= 40; ++width) {
    for (std::int32_t height = 1; height <= 40; ++height) {
      Bytes picture(static_cast<std::size_t>(PictureSize(width, height)));
      for (auto& byte : picture) byte = static_cast<std::uint8_t>(random());
      // Bits below the last row of the last band are not pixels.
      if (height % 8 != 0) {
        const auto mask = static_cast<std::uint8_t>((1u << (height % 8)) - 1);
        for (std::int32_t x = 0; x < width; ++x) picture[static_cast<std::size_t>((height / 8) * width + x)] &= mask;
      }
      const Bytes rows = BandsToRows(picture, width, height);
      ASSERT_EQ(rows.size(), static_cast<std::size_t>(Bmp1Stride(width) * height));
      ASSERT_EQ(RowsToBands(rows, width, height), picture) << width << " x " << height;
    }
  }
}

TEST(Bmp1, PixelPlacesInBothLayouts) {
  // 13 x 10: pixel (12, 9) is bit 1 of byte 13 + 12 in bands, and in rows
  // it is on the bottom-up row 0 (the file's first), byte 1, bit 0x08.
  Bytes picture(static_cast<std::size_t>(PictureSize(13, 10)), 0);
  picture[25] = 0x02;
  picture[0] = 0x01;  // pixel (0, 0): the last row of the file, leftmost bit
  const Bytes rows = BandsToRows(picture, 13, 10);
  Bytes expected(40, 0);
  expected[1] = 0x08;
  expected[9 * 4] = 0x80;
  EXPECT_EQ(rows, expected);
}

TEST(Bmp1, WrittenFileReadsBack) {
  testing::TempDir dir;
  const std::string name = dir.File("picture.bmp");
  Bytes rows(static_cast<std::size_t>(Bmp1Stride(21) * 7), 0);
  rows[0] = 0xA5;
  rows[27] = 0x3C;
  ASSERT_TRUE(WriteBmp1(name, rows, 21, 7));
  const auto read = ReadBmp1(name);
  ASSERT_TRUE(read) << read.message();
  EXPECT_EQ(read.value().width, 21);
  EXPECT_EQ(read.value().height, 7);
  EXPECT_EQ(read.value().rows, rows);

  EXPECT_FALSE(ReadBmp1(dir.File("missing.bmp")));
  EXPECT_FALSE(WriteBmp1(dir.File("short.bmp"), Bytes(3), 21, 7)) << "rows shorter than the picture";
  EXPECT_FALSE(WriteBmp1(dir.File("no-folder/x.bmp"), rows, 21, 7));
}

// Header edits of a valid 16 x 2 file and whether the reader takes the result.
TEST(Bmp1, ReaderAcceptanceRule) {
  const Bytes valid = EncodeBmp1(Bytes(8, 0xF0), 16, 2);
  struct Case {
    const char* what;
    std::size_t at;
    std::uint32_t value;
    int bytes;  // 2 or 4
    bool accepted;
  };
  const Case cases[] = {
      {"4 bits per pixel", 28, 4, 2, false},
      {"run-length compressed", 30, 1, 4, false},
      {"rows at offset 66 (a longer header)", 10, 66, 4, false},
      {"type BA", 0, 0x4142, 2, false},
      {"zero width", 18, 0, 4, false},
      {"negative width", 18, 0xFFFFFFF0u, 4, false},
      {"zero height", 22, 0, 4, false},
      {"top-down (negative height)", 22, 0xFFFFFFFEu, 4, false},
      {"rows beyond the size limit", 22, 0x7FFFFFFF, 4, false},
      {"the widest width a header holds", 18, 0x7FFFFFFF, 4, false},  // found by fuzzing: the stride overflowed
      {"any planes value", 26, 30000, 2, true},
      {"any resolution", 38, 3, 4, true},
      {"any palette", 54, 0x00123456, 4, true},
      {"header size 12", 14, 12, 4, true},
      {"any file size", 2, 7, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes file = valid;
    if (c.bytes == 2) {
      file[c.at] = static_cast<std::uint8_t>(c.value);
      file[c.at + 1] = static_cast<std::uint8_t>(c.value >> 8);
    } else {
      SetLE32(file, c.at, c.value);
    }
    const auto read = DecodeBmp1(file);
    EXPECT_EQ(read.ok(), c.accepted) << (read ? "" : read.message());
    if (read) {
      EXPECT_EQ(read.value().rows, Bytes(8, 0xF0));
    }
  }
}

TEST(Bmp1, ShortFilesLeaveMissingRowsZero) {
  const Bytes valid = EncodeBmp1(Bytes(8, 0xF0), 16, 2);
  EXPECT_FALSE(DecodeBmp1(Bytes(valid.begin(), valid.begin() + 53))) << "short header";
  const auto noRows = DecodeBmp1(Bytes(valid.begin(), valid.begin() + 62));
  ASSERT_TRUE(noRows);
  EXPECT_EQ(noRows.value().rows, Bytes(8, 0));
  for (std::ptrdiff_t cut : {54, 61}) {  // the header whole, the palette cut: no rows either
    const auto noPalette = DecodeBmp1(Bytes(valid.begin(), valid.begin() + cut));
    ASSERT_TRUE(noPalette) << cut;
    EXPECT_EQ(noPalette.value().rows, Bytes(8, 0)) << cut;
  }
  const auto halfRows = DecodeBmp1(Bytes(valid.begin(), valid.begin() + 66));
  ASSERT_TRUE(halfRows);
  EXPECT_EQ(halfRows.value().rows, (Bytes{0xF0, 0xF0, 0xF0, 0xF0, 0, 0, 0, 0}));

  testing::TempDir dir;
  testing::WriteAll(dir.File("half.bmp"), Bytes(valid.begin(), valid.begin() + 66));
  const auto fromFile = ReadBmp1(dir.File("half.bmp"));
  ASSERT_TRUE(fromFile);
  EXPECT_EQ(fromFile.value().rows, halfRows.value().rows);
  testing::WriteAll(dir.File("head.bmp"), Bytes(valid.begin(), valid.begin() + 20));
  EXPECT_FALSE(ReadBmp1(dir.File("head.bmp")));
}

// The darker palette colour is a set pixel, whichever index it has: a
// 13 x 2 picture (three padding bits in its second byte, two padding bytes)
// under palettes given as (index 0, index 1) in the file's order
// blue, green, red, 0.
TEST(Bmp1, ThePalettesDarkerColourIsASetPixel) {
  const Bytes rows{0xA5, 0x50, 0, 0, 0x0F, 0x08, 0, 0};
  const Bytes inverted{0x5A, 0xA8, 0, 0, 0xF0, 0xF0, 0, 0};  // within 13 pixels; padding stays clear
  const struct {
    const char* what;
    std::uint32_t first, second;
    bool invert;
  } cases[] = {
      {"white then black, as Kestrix writes", 0x00FFFFFF, 0x00000000, false},
      {"black then white, as Pillow writes mode 1", 0x00000000, 0x00FFFFFF, true},
      {"blue then green: blue is darker", 0x000000FF, 0x0000FF00, true},
      {"green then blue", 0x0000FF00, 0x000000FF, false},
      {"dark grey then light grey", 0x00404040, 0x00C0C0C0, true},
      {"two equal colours: index 1 as always", 0x00808080, 0x00808080, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes file = EncodeBmp1(rows, 13, 2);
    SetLE32(file, 54, c.first);
    SetLE32(file, 58, c.second);
    const auto read = DecodeBmp1(file);
    ASSERT_TRUE(read) << read.message();
    EXPECT_EQ(read.value().rows, c.invert ? inverted : rows);
    EXPECT_EQ(read.value().missingRowBytes, 0u);
  }
}

// A file cut inside its rows reads with the picture's top rows blank, also
// under a palette with black first, and says how much was missing.
TEST(Bmp1, AShortFileSaysWhatIsBlank) {
  Bytes file = EncodeBmp1(Bytes(512, 0x3C), 64, 64);
  file.resize(62 + 10);
  const auto whiteFirst = DecodeBmp1(file);
  ASSERT_TRUE(whiteFirst);
  EXPECT_EQ(whiteFirst.value().missingRowBytes, 502u);
  EXPECT_EQ(ShortBmpWarning(whiteFirst.value()),
            "the file holds 10 of its 512 row bytes, 1 of the picture's 64 rows whole; the missing bytes, at the top of "
            "the picture, read as blank");
  SetLE32(file, 54, 0);
  SetLE32(file, 58, 0x00FFFFFF);
  const auto blackFirst = DecodeBmp1(file);
  ASSERT_TRUE(blackFirst);
  Bytes expected(512, 0);
  std::fill_n(expected.begin(), 10, std::uint8_t{0xC3});
  EXPECT_EQ(blackFirst.value().rows, expected);

  const auto whole = DecodeBmp1(EncodeBmp1(Bytes(512, 0x3C), 64, 64));
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole.value().missingRowBytes, 0u);
  EXPECT_EQ(ShortBmpWarning(whole.value()), "");
}

}  // namespace
}  // namespace kestrix
