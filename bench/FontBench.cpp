// RebuildFonts of the demo font section after one character's X size
// changed, against its floor: one move of the PPM behind the range tables
// (what the ReplaceRange calls must at least do once) plus writing the
// section's tables and pictures once. Reported, with no target yet: the
// rebuild plans the layout, moves the tail once per ReplaceRange call and
// keeps an all-or-nothing snapshot of the bytes from the font section to
// the PPM's end plus its growth.
//
// The character's X size alternates between two values, so every rebuild
// moves a character to another strip and rewrites ranges, strip table and
// pictures. Nothing fails on a slow machine; the ratio is only reported.
//
// ParseFonts of the same section against its floor: every byte from the
// first range table to the last picture's end read once, and every row of
// every character written once. Reported, with no target yet: the parse
// also gives each character its own rows and finds the strip table.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "FloorTiming.h"
#include "LinearPass.h"
#include "features/Feature.h"
#include "fonts/FontLayout.h"
#include "fonts/FontSection.h"

namespace {

using kestrix::bench::MeasureAgainstFloor;

kestrix::FlashImage FontBenchImage() {
  auto made = kestrix::MakeDemoImage({});
  return std::move(made.value());
}

// The floor's work on a copy of the PPM behind the range tables: the tail
// moved by 8 bytes one way or the other, and the section's bytes written.
struct Floor {
  std::vector<std::uint8_t> buffer;
  std::size_t tail = 0;
  std::size_t sectionBytes = 0;
  std::size_t turn = 0;

  void Run() {
    const std::size_t shift = ++turn % 2 == 0 ? 8 : 0;
    std::memmove(buffer.data() + (8 - shift), buffer.data() + shift, tail);
    std::memset(buffer.data(), 0, std::min(sectionBytes, buffer.size()));
    benchmark::DoNotOptimize(buffer.data());
  }
};

void BM_RebuildFontsAfterXSizeChange(benchmark::State& state) {
  kestrix::FlashImage image = FontBenchImage();
  kestrix::FontModel fonts = kestrix::ParseFonts(image).value();
  Floor floor;
  const std::int32_t from = fonts.sets[0].rangeTablePosition;
  floor.tail = static_cast<std::size_t>(image.PpmEnd() - from);
  const auto planned = kestrix::PlanFontLayout(fonts.sets, fonts.stripOrder);
  floor.sectionBytes = planned.value().stripTable.size() + planned.value().bitmapArea.size();
  for (const auto& table : planned.value().rangeTables) floor.sectionBytes += table.size();
  floor.buffer.assign(floor.tail + 64, 0);
  std::copy_n(image.data().begin() + from, floor.tail, floor.buffer.begin());

  kestrix::FontChar& ch = fonts.sets[0].chars[33];
  const std::uint8_t sizes[2] = {ch.xSize, static_cast<std::uint8_t>(ch.xSize + 4)};
  std::size_t turn = 0;
  MeasureAgainstFloor(
      state,
      [&] {
        ch.xSize = sizes[++turn % 2];
        const kestrix::Status status = kestrix::RebuildFonts(image, fonts);
        if (!status) state.SkipWithError(status.message().c_str());
        benchmark::DoNotOptimize(image.data().data());
      },
      [&] { floor.Run(); });
  state.SetLabel("demo font section, one X size changed");
}

BENCHMARK(BM_RebuildFontsAfterXSizeChange);

void BM_ParseFonts(benchmark::State& state) {
  const kestrix::FlashImage image = FontBenchImage();
  const kestrix::FontModel fonts = kestrix::ParseFonts(image).value();
  const std::int64_t from = fonts.sets[0].rangeTablePosition;
  const kestrix::FontStrip& last = fonts.strips.back();
  const std::int64_t to = last.dataPosition + kestrix::StripBytes(last.xSize, last.rows);
  std::size_t rows = 0;
  for (const kestrix::FontSet& set : fonts.sets) {
    for (const kestrix::FontChar& ch : set.chars) rows += ch.rows.size();
  }
  std::vector<std::uint16_t> written(rows);
  MeasureAgainstFloor(
      state,
      [&] {
        const auto parsed = kestrix::ParseFonts(image);
        if (!parsed) {
          state.SkipWithError(parsed.message().c_str());
          return;
        }
        benchmark::DoNotOptimize(parsed.value().sets.data());
      },
      [&] {
        benchmark::DoNotOptimize(kestrix::bench::SumOfWords(image.data().data() + from, static_cast<std::size_t>(to - from)));
        std::memset(written.data(), 0, written.size() * sizeof written[0]);
        benchmark::DoNotOptimize(written.data());
      });
  state.SetLabel("demo font section");
}

BENCHMARK(BM_ParseFonts);

}  // namespace
