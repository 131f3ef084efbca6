// How far opening and saving an image stay from what the hardware allows.
//
// Each measured operation has a floor beside it: the least any program must
// do for the same bytes. Opening reads a file and looks at every byte, so its
// floor is fopen/fread plus one linear pass; writing the check values reads
// the image once, so its floor is the linear pass alone. After the runs the
// ratios are printed with their targets. Nothing here fails on a slow
// machine: the figures are for people to read.
//
// The image is a 4 MiB demo image of a 3310 with the PPM at 0x300000 and the
// check block ending at 0x3A0000, written to a temporary file.
//
// Beside it, demo images of 2, 16 and 64 MiB with the same tables (the
// larger ones erased flash behind the demo's check block) measure what the
// batch tool does per image against `cat`: opening as kestrix-cli does (read
// once into its own memory, the areas located), against read(2) of the file into a
// reused buffer. The read-back verification of a save is held
// against one linear pass over the image, and the copy the editor takes of
// the PPM (the tables) when it opens a dialog against memcpy of those bytes
// into a reused buffer; that copy does not grow with the image. The one
// sweep for the MCU checksum and the PPM CRC is held against the two
// computed one after the other.

#include <benchmark/benchmark.h>

#include "FloorTiming.h"
#include "LinearPass.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "features/Feature.h"
#include "core/FlashFile.h"
#include "core/MappedRead.h"
#include "core/PpmSnapshot.h"

namespace {

constexpr std::int32_t kImageSize = 0x400000;

std::string& ImagePath() {
  static std::string path;
  return path;
}

kestrix::FlashImage& MemoryImage() {
  static kestrix::FlashImage image;
  return image;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// (a) The floor of opening: the file read whole into fresh memory, then every
// byte looked at once.
void BM_ReadFloor(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(ImagePath().c_str(), "rb"));
    if (!file) {
      state.SkipWithError("cannot open the image file");
      return;
    }
    std::fseek(file.get(), 0, SEEK_END);
    const auto size = static_cast<std::size_t>(std::ftell(file.get()));
    std::fseek(file.get(), 0, SEEK_SET);
    const std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[size]);
    if (std::fread(bytes.get(), 1, size, file.get()) != size) {
      state.SkipWithError("cannot read the image file");
      return;
    }
    benchmark::DoNotOptimize(kestrix::bench::SumOfWords(bytes.get(), size));
  }
  state.SetBytesProcessed(state.iterations() * kImageSize);
}

// (b) What the editor does on File > Open.
void BM_OpenFlashImage(benchmark::State& state) {
  for (auto _ : state) {
    auto image = kestrix::OpenFlashImage(ImagePath());
    if (!image) {
      state.SkipWithError(image.message().c_str());
      return;
    }
    benchmark::DoNotOptimize(image.value().ppmOffset);
  }
  state.SetBytesProcessed(state.iterations() * kImageSize);
}

// (c) The floor of a pass over an image already in memory.
void BM_LinearPassFloor(benchmark::State& state) {
  const auto bytes = MemoryImage().data();
  for (auto _ : state) {
    benchmark::DoNotOptimize(kestrix::bench::SumOfWords(bytes.data(), bytes.size()));
  }
  state.SetBytesProcessed(state.iterations() * kImageSize);
}

// (d) What the Save button does before it writes the bytes.
void BM_WriteCheckValues(benchmark::State& state) {
  kestrix::FlashImage& image = MemoryImage();
  for (auto _ : state) {
    benchmark::DoNotOptimize(image.WriteCheckValues());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kImageSize);
}


// Demo images of several sizes with the same tables, as files.
constexpr std::int32_t kSizesMiB[] = {2, 16, 64};

std::map<std::int64_t, std::string>& SizedImagePaths() {
  static std::map<std::int64_t, std::string> paths;
  return paths;
}

kestrix::Result<kestrix::FlashImage> SizedDemo(std::int64_t mib) {
  return kestrix::MakeDemoImage({.model = "3310", .size = static_cast<std::int32_t>(mib << 20)});
}

// The floor of opening: `cat`, the file read with read(2) into a buffer
// that stays from one run to the next.
std::uint64_t ReadLikeCat(const std::string& path, std::vector<std::uint8_t>& buffer) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::uint64_t total = 0;
  while (true) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n <= 0) break;
    total += static_cast<std::uint64_t>(n);
  }
  ::close(fd);
  return total;
}

// The image opened as the editor opens it (read once into its own memory,
// the areas located), against `cat`.
void BM_OpenImage(benchmark::State& state) {
  const std::string& path = SizedImagePaths()[state.range(0)];
  std::vector<std::uint8_t> buffer(128 << 10);
  kestrix::bench::MeasureAgainstFloor(
      state,
      [&] {
        auto image = kestrix::OpenFlashImage(path);
        if (!image) {
          state.SkipWithError(image.message().c_str());
          return;
        }
        benchmark::DoNotOptimize(image.value().ppmOffset);
      },
      [&] { benchmark::DoNotOptimize(ReadLikeCat(path, buffer)); }, 1.5);
  state.SetLabel(std::to_string(state.range(0)) + " MiB, against read(2) into a reused buffer");
}

// The image opened as the batch tool opens it: mapped privately, the areas
// located and the file found unchanged, against `cat`.
void BM_OpenImageMapped(benchmark::State& state) {
  const std::string& path = SizedImagePaths()[state.range(0)];
  std::vector<std::uint8_t> buffer(128 << 10);
  kestrix::bench::MeasureAgainstFloor(
      state,
      [&] {
        const kestrix::MappedReadScope scope;
        auto image = kestrix::OpenFlashImage(path);
        if (!image || !kestrix::CheckMappedReads()) {
          state.SkipWithError("the image did not open mapped and unchanged");
          return;
        }
        benchmark::DoNotOptimize(image.value().ppmOffset);
      },
      [&] { benchmark::DoNotOptimize(ReadLikeCat(path, buffer)); }, 1.5);
  state.SetLabel(std::to_string(state.range(0)) + " MiB mapped, against read(2) into a reused buffer");
}

// The verification every save runs before it writes: the bytes looked at
// anew and every check value held against its stored value. Two things
// must each look at the bytes (the search for the PPM marker with the free
// space behind the PPM, and the one sweep for the MCU checksum and the CRC's
// sample of every 64-byte block), so its target is two and a half linear
// passes.
void BM_CheckValuesReadBack(benchmark::State& state) {
  auto made = SizedDemo(2);
  if (!made) {
    state.SkipWithError(made.message().c_str());
    return;
  }
  kestrix::FlashImage image = std::move(made.value());
  (void)image.WriteCheckValues();
  const auto bytes = image.data();
  kestrix::bench::MeasureAgainstFloor(
      state,
      [&] {
        const kestrix::Status verified = kestrix::CheckValuesReadBack(image);
        if (!verified) state.SkipWithError(verified.message().c_str());
      },
      [&] { benchmark::DoNotOptimize(kestrix::bench::SumOfWords(bytes.data(), bytes.size())); }, 2.5);
  state.SetLabel("2 MiB demo, against one linear pass over it");
}

// The MCU checksum and the PPM CRC of the 4 MiB demo in one sweep, against
// the two computed one after the other. The image is larger than a core's
// L2 cache, so each pass streams it in, as in a save: the sweep should cost
// little more than the longer of the two.
void BM_McuChecksumAndPpmCrc(benchmark::State& state) {
  const kestrix::FlashImage& image = MemoryImage();
  const auto bytes = image.data();
  const std::int32_t end = kestrix::McuChecksumEnd(image.Model(), image.mcuEnd);
  kestrix::bench::MeasureAgainstFloor(
      state, [&] { benchmark::DoNotOptimize(kestrix::McuChecksumAndPpmCrc(bytes, end, image.checkEnd)); },
      [&] {
        benchmark::DoNotOptimize(kestrix::McuChecksum(bytes, end));
        benchmark::DoNotOptimize(kestrix::PpmCrc(bytes, image.checkEnd));
      },
      0.85);
  state.SetLabel("4 MiB demo, against the checksum and the CRC one after the other");
}

// What the main window copies when it opens an editor: the PPM, which holds
// the tables, never the whole image.
void BM_EditorTableCopy(benchmark::State& state) {
  auto made = SizedDemo(state.range(0));
  if (!made) {
    state.SkipWithError(made.message().c_str());
    return;
  }
  const kestrix::FlashImage image = std::move(made.value());
  const auto ppm = image.data().subspan(static_cast<std::size_t>(image.ppmOffset),
                                        static_cast<std::size_t>(image.checkEnd - image.ppmOffset));
  std::vector<std::uint8_t> copy(ppm.size());
  kestrix::bench::MeasureAgainstFloor(
      state,
      [&] {
        const kestrix::PpmSnapshot snapshot(image);
        benchmark::DoNotOptimize(snapshot.Matches(image));
      },
      [&] {
        std::memcpy(copy.data(), ppm.data(), ppm.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::DoNotOptimize(std::memcmp(copy.data(), ppm.data(), ppm.size()));
      },
      1.5);
  state.SetLabel(std::to_string(state.range(0)) + " MiB image, against memcpy and memcmp of its PPM");
}

// The median of the repetitions, as CPU seconds per iteration, by benchmark.
// CPU time rather than wall time: on a shared machine other processes stretch
// the wall time at random, and every benchmark here is one thread whose
// kernel time (the reads from the page cache) counts as its CPU time.
class RatioReporter : public kestrix::bench::FloorRatioReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    FloorRatioReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0) continue;
      const std::string& name = run.run_name.function_name;
      const double seconds = run.cpu_accumulated_time / static_cast<double>(run.iterations);
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") medians_[name] = seconds;
      if (run.run_type == Run::RT_Iteration) samples_[name].push_back(seconds);
    }
  }

  // Seconds per iteration, or a negative value when the benchmark did not run.
  double Seconds(const std::string& name) const {
    if (const auto median = medians_.find(name); median != medians_.end()) return median->second;
    const auto samples = samples_.find(name);
    if (samples == samples_.end() || samples->second.empty()) return -1;
    auto sorted = samples->second;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
  }

 private:
  std::map<std::string, double> medians_;
  std::map<std::string, std::vector<double>> samples_;
};

void PrintRatio(const RatioReporter& reporter, const char* label, const std::string& measured,
                const std::string& floor, double target) {
  const double top = reporter.Seconds(measured);
  const double bottom = reporter.Seconds(floor);
  if (top < 0 || bottom <= 0) return;  // a filter left one of them out
  const double ratio = top / bottom;
  std::printf("ratio %s: %.2f (target <= %g)%s\n", label, ratio, target, ratio <= target ? "" : "  MISSED");
}

// The demo image must open as it was laid out and verify, or the figures
// would time the wrong work.
bool PrepareImage() {
  auto made = kestrix::MakeDemoImage({.model = "3310", .size = kImageSize, .ppmOffset = 0x300000, .checkEnd = 0x3A0000});
  if (!made) {
    std::fprintf(stderr, "kestrix_bench: demo image: %s\n", made.message().c_str());
    return false;
  }
  MemoryImage() = std::move(made.value());

  ImagePath() = (std::filesystem::temp_directory_path() /
                 ("kestrix_bench_" + std::to_string(::getpid()) + ".fls")).string();
  if (auto written = kestrix::WriteFileAtomically(ImagePath(), MemoryImage().data()); !written) {
    std::fprintf(stderr, "kestrix_bench: %s\n", written.message().c_str());
    return false;
  }
  for (const std::int32_t mib : kSizesMiB) {
    auto sized = SizedDemo(mib);
    if (!sized) {
      std::fprintf(stderr, "kestrix_bench: demo image of %d MiB: %s\n", mib, sized.message().c_str());
      return false;
    }
    (void)sized.value().WriteCheckValues();
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("kestrix_bench_" + std::to_string(::getpid()) + "_" + std::to_string(mib) + ".fls"))
                                 .string();
    if (auto written = kestrix::WriteFileAtomically(path, sized.value().data()); !written) {
      std::fprintf(stderr, "kestrix_bench: %s\n", written.message().c_str());
      return false;
    }
    SizedImagePaths()[mib] = path;
  }
  auto opened = kestrix::OpenFlashImage(ImagePath());
  if (!opened || opened.value().ppmOffset != 0x300000 || opened.value().checkEnd != 0x3A0000 ||
      opened.value().mcuTextOffset == -1) {
    std::fprintf(stderr, "kestrix_bench: the demo image does not open as laid out\n");
    return false;
  }
  const auto stored = opened.value().ReadStoredCheckValues();
  const auto computed = opened.value().ComputeCheckValues();
  if (stored.sectionSums != computed.sectionSums || stored.mcuChecksum != computed.mcuChecksum ||
      !computed.crc || stored.crc != computed.crc) {
    std::fprintf(stderr, "kestrix_bench: the demo image's check values do not verify\n");
    return false;
  }
  return true;
}

}  // namespace

BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenFlashImage)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LinearPassFloor)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WriteCheckValues)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenImage)->Arg(2)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenImageMapped)->Arg(2)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckValuesReadBack)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_McuChecksumAndPpmCrc)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorTableCopy)->Arg(2)->Arg(64)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  if (!PrepareImage()) return 1;

  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::filesystem::remove(ImagePath());
  for (const auto& [mib, path] : SizedImagePaths()) std::filesystem::remove(path);

  std::printf("\n");
  PrintRatio(reporter, "open/floor", "BM_OpenFlashImage", "BM_ReadFloor", 2);
  PrintRatio(reporter, "WriteCheckValues/floor", "BM_WriteCheckValues", "BM_LinearPassFloor", 3);
  reporter.PrintFloorRatios();
  return 0;
}
