// ParseMenuBitmaps against its floor: one linear pass over the range the
// parse covers, from offset 0 (the code pattern is searched from there) to
// the end of the scan behind the table (4096 bytes past the first loose
// bitmap, or the image's end when there is none). Target: within 3x.
//
// Two 4 MiB demo images of a 3310 (PPM at 0x300000): as made, and with the
// loose entries' kind words cleared, so that the scan finds nothing and
// runs to the end of the image, the slowest case. Each benchmark measures
// its floor first and reports the ratio as the counter "floor_ratio". Both
// are CPU times, as in KestrixBench.cpp: other processes on a shared machine
// stretch wall times at random. Nothing fails on a slow machine.

#include <benchmark/benchmark.h>

#include "FloorTiming.h"
#include "LinearPass.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bitmaps/MenuBitmaps.h"
#include "core/ByteOrder.h"
#include "features/Feature.h"

namespace {

using kestrix::bench::MeasureAgainstFloor;

constexpr std::int32_t kBitmapBenchImageSize = 0x400000;

struct ParseCase {
  kestrix::FlashImage image;
  std::int32_t scanEnd = 0;
};

const ParseCase* MakeCase(bool withLoose) {
  static ParseCase cases[2];
  static bool made[2] = {false, false};
  ParseCase& c = cases[withLoose ? 1 : 0];
  if (made[withLoose ? 1 : 0]) return &c;
  auto demo = kestrix::MakeDemoImage(
      {.model = "3310", .size = kBitmapBenchImageSize, .ppmOffset = 0x300000, .checkEnd = 0x3A0000});
  if (!demo) return nullptr;
  c.image = std::move(demo.value());
  kestrix::FlashImage& image = c.image;
  auto parsed = kestrix::ParseMenuBitmaps(image);
  if (!parsed) return nullptr;
  if (!withLoose) {
    const kestrix::MenuBitmapTable& table = parsed.value();
    for (std::size_t i = static_cast<std::size_t>(table.tableBitmapCount); i < table.menuBitmaps.size(); ++i) {
      kestrix::WriteBE32(&image.data()[static_cast<std::size_t>(table.menuBitmaps[i].dataOffset + 4)], 0);
    }
    parsed = kestrix::ParseMenuBitmaps(image);
    if (!parsed || std::ssize(parsed.value().menuBitmaps) != parsed.value().tableBitmapCount) return nullptr;
  }
  const kestrix::MenuBitmapTable& table = parsed.value();
  c.scanEnd = withLoose ? std::min(image.size(), table.menuBitmaps[static_cast<std::size_t>(table.tableBitmapCount)].dataOffset + 4 + 4096)
                        : image.size();
  made[withLoose ? 1 : 0] = true;
  return &c;
}

void BM_ParseMenuBitmaps(benchmark::State& state) {
  const ParseCase* made = MakeCase(state.range(0) != 0);
  if (made == nullptr) {
    state.SkipWithError("the demo image has no menu bitmaps as laid out");
    return;
  }
  ParseCase c = *made;
  const auto bytes = c.image.data();
  MeasureAgainstFloor(
      state, [&] { benchmark::DoNotOptimize(kestrix::ParseMenuBitmaps(c.image)); },
      [&] { benchmark::DoNotOptimize(kestrix::bench::SumOfWords(bytes.data(), static_cast<std::size_t>(c.scanEnd))); },
      3);
  state.SetLabel(state.range(0) != 0 ? "demo image (target floor_ratio <= 3)"
                                     : "no loose bitmaps: scan to the end (target floor_ratio <= 3)");
  state.SetBytesProcessed(state.iterations() * c.scanEnd);
}

}  // namespace

BENCHMARK(BM_ParseMenuBitmaps)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
