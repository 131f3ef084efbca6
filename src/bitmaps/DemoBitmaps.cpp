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

// The drawing routine at `at` (a multiple of 4), big-endian Thumb, as a
// reader of real firmware walks it: from the push to the pop every
// instruction is a halfword; the only loads are the three below and the only
// B5xx/BDxx halfwords are the push and the pop.
//   +0  B5 70  push {r4-r6, lr}
//   +2  1C 05  adds r5, r0, #0
//   +4  4C 08  ldr r4, [pc, #32]     the address behind the table (+40)
//   +6  28 0C  cmp r0, #12           the bytes the routine is known by:
//   +8  D1 07  bne +26               xx 0C, D1 07, 1C 01, 1C yy (yy >= 41)
//   +10 1C 01  adds r1, r0, #0
//   +12 1C 68  adds r0, r5, #1
//   +14 1C 2A  adds r2, r5, #0
//   +16 1C 33  adds r3, r6, #0
//   +18 48 03  ldr r0, [pc, #12]     a routine it calls (+32); the branch + 10
//   +20 1C 06  adds r6, r0, #0
//   +22 49 03  ldr r1, [pc, #12]     the table (+36)
//   +24 D0 00  beq +28               run-length models only; the others 00 00
//   +26 1C 20  adds r0, r4, #0
//   +28 BD 70  pop {r4-r6, pc}
//   +30 46 C0  nop
//   +32 literals, 4-aligned: the called routine, the table, behind the table
// A load 4r ii at x reads the word at ((x + 4) & ~3) + 4 * ii.
constexpr std::int32_t kRoutineSize = 44;
constexpr std::int32_t kTableLiteral = 36;

void PutDrawingRoutine(std::span<std::uint8_t> image, std::int32_t at, bool runLength, std::uint32_t called,
                       std::uint32_t table, std::uint32_t behind) {
  std::vector<std::uint8_t> code{0xB5, 0x70, 0x1C, 0x05, 0x4C, 0x08, 0x28, 0x0C, 0xD1, 0x07, 0x1C, 0x01, 0x1C, 0x68, 0x1C, 0x2A,
                                 0x1C, 0x33, 0x48, 0x03, 0x1C, 0x06, 0x49, 0x03, 0x00, 0x00, 0x1C, 0x20, 0xBD, 0x70, 0x46, 0xC0};
  if (runLength) code[24] = 0xD0;
  code.resize(kRoutineSize);
  WriteBE32(&code[32], called);
  WriteBE32(&code[kTableLiteral], table);
  WriteBE32(&code[40], behind);
  Put(image, at, code);
}

// The models whose demo table holds an entry without a picture, second to
// last: one with raw and one with run-length coded pictures.
bool HasPicturelessEntry(const std::string& model) { return model == "5110" || model == "6250"; }

// The top rows of the display, where the icons that have an animation frame
// stand; the other fixed icons lie below them.
constexpr int kFramedIconRows = 8;

// Placement positions (x, y) per loose bitmap, spread over the display; then
// the fixed icons that have a frame are moved into the top rows, the others
// below, and each frame onto its icon. The screen view pairs frame j with
// fixed icon 2 + j by ranking their positions, so with the framed icons
// ranked first the frames pair as placed, and selecting an icon (which
// moves its frame onto it) changes nothing, as on a real phone.
using Positions = std::vector<std::vector<std::pair<int, int>>>;

void PutFramesOnIcons(Positions& positions, const std::string& model, const DisplayGeometry& display, int tableCount) {
  std::vector<MenuBitmap> bitmaps(static_cast<std::size_t>(tableCount));
  for (std::size_t i = 0; i < positions.size(); ++i) {
    MenuBitmap loose;
    loose.width = kIconSizes[i].width;
    loose.height = kIconSizes[i].height;
    loose.placements.resize(positions[i].size());
    bitmaps.push_back(loose);
  }
  const ScreenItems list = CollectScreenItems(bitmaps, tableCount, model);
  if (list.frameCount == 0) return;
  const auto at = [&](const ScreenItem& item) -> std::pair<int, int>& {
    return positions[static_cast<std::size_t>(item.bitmapId - tableCount)][static_cast<std::size_t>(item.placementIndex)];
  };
  const auto size = [&](const ScreenItem& item) { return kIconSizes[static_cast<std::size_t>(item.bitmapId - tableCount)]; };
  const auto frames = std::span(list.items).subspan(static_cast<std::size_t>(list.fixedCount));
  int frameWidth = 0, frameHeight = 0;
  for (const ScreenItem& frame : frames) {
    frameWidth = std::max<int>(frameWidth, size(frame).width);
    frameHeight = std::max<int>(frameHeight, size(frame).height);
  }
  for (std::int32_t k = 2; k < list.fixedCount; ++k) {
    const ScreenItem& icon = list.items[static_cast<std::size_t>(k)];
    auto& [x, y] = at(icon);
    if (k - 2 < list.frameCount) {
      // Any of the frames fits where the icon stands.
      x %= display.width - std::max<int>(size(icon).width, frameWidth) + 1;
      y %= std::min(kFramedIconRows, display.height - std::max<int>(size(icon).height, frameHeight) + 1);
    } else {
      y = kFramedIconRows + y % (display.height - size(icon).height - kFramedIconRows + 1);
    }
  }
  for (std::size_t j = 0; j < frames.size() && 2 + j < static_cast<std::size_t>(list.fixedCount); ++j) {
    at(frames[j]) = at(list.items[2 + j]);
  }
}

}  // namespace

void AddDemoBitmaps(std::span<std::uint8_t> image, const std::string& model, std::int32_t start, std::int32_t end) {
  const auto pattern = BitmapCodePatternFor(model);
  // The layout below takes about 0x1000 bytes from start.
  if (!pattern || end - start < 0x2000) return;
  const bool runLength = UsesRunLengthBitmaps(model);
  const DisplayGeometry display = DisplayGeometryFor(model);

  // The code and its anchor word; the 6210/6250 anchor lies before the text.
  // The anchor is a literal the code loads, so it stands on a multiple of 4.
  const std::int32_t codeAt = start + 0x100 + ((-pattern->anchorAdjust) % 4 + 4) % 4;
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
  // Entries: picture address and size; an entry without a picture has 0.
  std::vector<std::pair<std::uint32_t, Size>> entries;
  for (std::size_t k = 0; k < std::size(kTableSizes); ++k) entries.emplace_back(Address(pictureAt[k]), kTableSizes[k]);
  if (HasPicturelessEntry(model)) entries.insert(entries.end() - 1, {0u, Size{0, 0}});

  const std::int32_t table = at;
  const std::int32_t routine = start + kDemoDrawingRoutineAt;
  // Points just behind the routine's literal of the table's address.
  const std::uint32_t kindWord = Address(routine + kTableLiteral + 4);
  PutWord(image, anchor, Address(table));
  Put(image, table, std::vector<std::uint8_t>(12, 0));
  PutWord(image, table + 4, kindWord);
  at = table + 12;
  for (const auto& [address, size] : entries) {
    Put(image, at, std::vector<std::uint8_t>(12, 0));
    PutWord(image, at, address);
    PutWord(image, at + 4, kindWord);
    image[static_cast<std::size_t>(at + 8)] = size.width;
    image[static_cast<std::size_t>(at + 9)] = size.height;
    at += 12;
  }
  PutDrawingRoutine(image, routine, runLength, Address(codeAt), Address(table), Address(at));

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
    PutWord(image, at + 4, kindWord);
    image[static_cast<std::size_t>(at + 8)] = size.width;
    image[static_cast<std::size_t>(at + 9)] = size.height;
    at += 12;
  }

  // Placements: two per bitmap, eight for the last one (the animation
  // frames of most models), spread over the display.
  Positions positions(static_cast<std::size_t>(looseCount));
  for (int i = 0; i < looseCount; ++i) {
    const Size size = kIconSizes[i];
    const int count = i == looseCount - 1 ? 8 : 2;
    for (int j = 0; j < count; ++j) {
      positions[static_cast<std::size_t>(i)].emplace_back((i * 13 + j * 29) % (display.width - size.width + 1),
                                                          (i * 7 + j * 11) % (display.height - size.height + 1));
    }
  }
  PutFramesOnIcons(positions, model, display, static_cast<int>(entries.size()));
  for (int i = 0; i < looseCount; ++i) {
    for (const auto& [x, y] : positions[static_cast<std::size_t>(i)]) {
      Put(image, at, std::vector<std::uint8_t>(8, 0));
      PutWord(image, at, Address(entryAt[static_cast<std::size_t>(i)]));
      image[static_cast<std::size_t>(at + 4)] = static_cast<std::uint8_t>(x);
      image[static_cast<std::size_t>(at + 5)] = static_cast<std::uint8_t>(y);
      at += 8;
    }
  }
}

}  // namespace kestrix
