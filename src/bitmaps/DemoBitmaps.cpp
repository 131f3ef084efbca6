#include "bitmaps/DemoBitmaps.h"

#include <algorithm>
#include <vector>

#include "bitmaps/MenuBitmap.h"
#include "bitmaps/MenuBitmaps.h"
#include "bitmaps/RunLength.h"
#include "bitmaps/ScreenItems.h"
#include "core/ByteOrder.h"
#include "core/HexText.h"

namespace kestrix {
namespace {

struct Size {
  std::uint8_t width, height;
};

// Menu pictures of assorted sizes: widths and heights that are and are not
// multiples of 8, a full-width strip and a tall one.
constexpr Size kTableSizes[] = {{72, 28}, {48, 24}, {16, 16}, {84, 14}, {30, 40},
                                {8, 8},   {13, 5},  {33, 2},  {80, 20}, {20, 50}};
constexpr Size kIconSizes[] = {{8, 8}, {12, 8}, {16, 10}, {10, 6}, {7, 12}, {16, 16}, {9, 5},
                               {14, 8}, {11, 9}, {13, 7}, {6, 6}, {12, 12}, {8, 5}, {10, 10}};

void SetPixel(std::vector<std::uint8_t>& picture, int width, int x, int y) {
  picture[static_cast<std::size_t>((y / 8) * width + x)] |= static_cast<std::uint8_t>(1u << (y % 8));
}

// A frame, a diagonal and a stripe pattern that differs from picture to
// picture: runs for the run-length coder, and recognisable in the editor.
std::vector<std::uint8_t> DrawPicture(int seed, Size size) {
  const int w = size.width, h = size.height;
  std::vector<std::uint8_t> picture(static_cast<std::size_t>(PictureSize(w, h)), 0);
  for (int x = 0; x < w; ++x) {
    SetPixel(picture, w, x, 0);
    SetPixel(picture, w, x, h - 1);
  }
  for (int y = 0; y < h; ++y) {
    SetPixel(picture, w, 0, y);
    SetPixel(picture, w, w - 1, y);
    SetPixel(picture, w, (y * w) / h, y);
  }
  for (int y = 2; y < h - 2; y += 2 + seed % 3) {
    for (int x = 2 + seed % 4; x < w - 2; x += 3) SetPixel(picture, w, x, y);
  }
  return picture;
}

void Put(std::span<std::uint8_t> image, std::int32_t at, const std::vector<std::uint8_t>& bytes) {
  std::copy(bytes.begin(), bytes.end(), image.begin() + at);
}

void PutWord(std::span<std::uint8_t> image, std::int32_t at, std::uint32_t value) { WriteBE32(&image[static_cast<std::size_t>(at)], value); }

std::uint32_t Address(std::int32_t offset) { return static_cast<std::uint32_t>(offset) + FlashBaseAddress; }

// The drawing routine at `at` (a multiple of 4), big-endian Thumb:
//   +0  B5 70   push {r4-r6, lr}       +14 48 03   ldr r0, =behind the table
//   +2  1C 05   movs r5, r0            +16 D0 01   beq +22 (run-length models)
//   +4  0C D1 07 1C 01 1C               or 00 00   (the others)
//       (the bytes a phone's routine   +18 1C 06   movs r6, r0
//        is known by)                   +20 1C 29   movs r1, r5
//   +10 48 03   ldr r0, =table         +22 BD 70   pop {r4-r6, pc}
//   +12 1C 04   movs r4, r0            +24 table address, +28 address behind it
// Each ldr loads the word at ((its place + 4) & ~3) + 4 * 3.
void PutDrawingRoutine(std::span<std::uint8_t> image, std::int32_t at, bool runLength, std::uint32_t table,
                       std::uint32_t behind) {
  std::vector<std::uint8_t> code{0xB5, 0x70, 0x1C, 0x05};
  code.insert(code.end(), std::begin(kDemoDrawingRoutine), std::end(kDemoDrawingRoutine));
  const std::uint8_t rest[] = {0x03, 0x1C, 0x04, 0x48, 0x03, 0x00, 0x00, 0x1C, 0x06, 0x1C, 0x29, 0xBD, 0x70};
  code.insert(code.end(), std::begin(rest), std::end(rest));
  if (runLength) {
    code[16] = 0xD0;
    code[17] = 0x01;
  }
  code.resize(32);
  WriteBE32(&code[24], table);
  WriteBE32(&code[28], behind);
  Put(image, at, code);
}

}  // namespace

void AddDemoBitmaps(std::span<std::uint8_t> image, const std::string& model, std::int32_t start, std::int32_t end) {
  const auto pattern = BitmapCodePatternFor(model);
  // The layout below takes about 0x1000 bytes from start.
  if (!pattern || end - start < 0x2000) return;
  const bool runLength = UsesRunLengthBitmaps(model);
  const DisplayGeometry display = DisplayGeometryFor(model);

  // The code and its anchor word; the 6210/6250 anchor lies before the text.
  const std::int32_t codeAt = start + 0x100;
  std::vector<std::uint8_t> code(pattern->hex.size() / 2);
  HexToBytes(pattern->hex, code);
  Put(image, codeAt, code);
  const std::int32_t anchor = codeAt + pattern->anchorAdjust;

  // Table pictures packed from a multiple of 4, each padded to the next one.
  std::int32_t at = start + 0x400;
  std::vector<std::int32_t> pictureAt;
  int seed = 0;
  for (const Size size : kTableSizes) {
    std::vector<std::uint8_t> bytes = DrawPicture(seed++, size);
    if (runLength) bytes = EncodeRunLength(bytes);
    pictureAt.push_back(at);
    Put(image, at, bytes);
    const auto padded = static_cast<std::int32_t>((bytes.size() + 3) / 4 * 4);
    std::fill(image.begin() + at + static_cast<std::ptrdiff_t>(bytes.size()), image.begin() + at + padded, std::uint8_t{0});
    at += padded;
  }
  const std::int32_t table = at;
  PutWord(image, anchor, Address(table));
  Put(image, table, std::vector<std::uint8_t>(12, 0));
  PutWord(image, table + 4, kDemoBitmapKindWord);
  at = table + 12;
  for (std::size_t k = 0; k < std::size(kTableSizes); ++k, at += 12) {
    Put(image, at, std::vector<std::uint8_t>(12, 0));
    PutWord(image, at, Address(pictureAt[k]));
    PutWord(image, at + 4, kDemoBitmapKindWord);
    image[static_cast<std::size_t>(at + 8)] = kTableSizes[k].width;
    image[static_cast<std::size_t>(at + 9)] = kTableSizes[k].height;
  }
  PutDrawingRoutine(image, start + kDemoDrawingRoutineAt, runLength, Address(table), Address(at));

  // Loose bitmaps: each picture with exactly its capacity as room, then its
  // entry. The 7110's rules show icons only from the eleventh-last bitmap back.
  const int looseCount = model == "7110" ? 14 : 10;
  std::vector<std::int32_t> entryAt;
  for (int i = 0; i < looseCount; ++i) {
    const Size size = kIconSizes[i];
    const std::int32_t picture = at;
    std::vector<std::uint8_t> bytes = DrawPicture(seed++, size);
    bytes.resize(static_cast<std::size_t>(PictureCapacity(size.width, size.height)), 0);
    Put(image, picture, bytes);
    at += static_cast<std::int32_t>(bytes.size());
    entryAt.push_back(at);
    Put(image, at, std::vector<std::uint8_t>(12, 0));
    PutWord(image, at, Address(picture));
    PutWord(image, at + 4, kDemoBitmapKindWord);
    image[static_cast<std::size_t>(at + 8)] = size.width;
    image[static_cast<std::size_t>(at + 9)] = size.height;
    at += 12;
  }

  // Placements: two per bitmap, eight for the last one (the animation
  // frames of most models), spread over the display.
  for (int i = 0; i < looseCount; ++i) {
    const Size size = kIconSizes[i];
    const int count = i == looseCount - 1 ? 8 : 2;
    for (int j = 0; j < count; ++j, at += 8) {
      Put(image, at, std::vector<std::uint8_t>(8, 0));
      PutWord(image, at, Address(entryAt[static_cast<std::size_t>(i)]));
      image[static_cast<std::size_t>(at + 4)] = static_cast<std::uint8_t>((i * 13 + j * 29) % (display.width - size.width + 1));
      image[static_cast<std::size_t>(at + 5)] = static_cast<std::uint8_t>((i * 7 + j * 11) % (display.height - size.height + 1));
    }
  }
}

}  // namespace kestrix
