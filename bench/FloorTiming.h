#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace kestrix::bench {

// CPU seconds of the calling thread: what the operation itself cost, not
// what other programs on a busy machine took from it.
inline double ThreadSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs `operation` and its `floor` in turn, each timed on its own, so that a
// change of clock speed or cache state affects both alike; the benchmark's
// time is the operation's, and the counter "floor_ratio" is operation time
// over floor time. Nothing fails on a slow machine: the ratio is reported,
// with the target (the counter "floor_target", when there is one) beside it
// in the closing lines of kestrix_bench.
template <typename Operation, typename Floor>
void MeasureAgainstFloor(benchmark::State& state, Operation&& operation, Floor&& floor, double target = 0) {
  if (target > 0) state.counters["floor_target"] = target;
  double operationSeconds = 0;
  double floorSeconds = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    operation();
    const double done = ThreadSeconds();
    state.PauseTiming();
    const double floorStart = ThreadSeconds();
    floor();
    floorSeconds += ThreadSeconds() - floorStart;
    operationSeconds += done - start;
    state.ResumeTiming();
  }
  state.counters["floor_ratio"] = floorSeconds > 0 ? operationSeconds / floorSeconds : 0;
}

// The console's table, then, once every run is in, each floor_ratio
// counter with its target (0: none) in the order the runs came.
class FloorRatioReporter : public benchmark::ConsoleReporter {
 public:
  FloorRatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0) continue;
      const auto ratio = run.counters.find("floor_ratio");
      if (ratio == run.counters.end()) continue;
      const auto target = run.counters.find("floor_target");
      floorRatios_.push_back({run.benchmark_name(), ratio->second.value,
                              target == run.counters.end() ? 0.0 : target->second.value});
    }
  }

  void PrintFloorRatios() const {
    for (const FloorRatio& floor : floorRatios_) {
      if (floor.target > 0) {
        std::printf("ratio %s: %.2f (target <= %g)%s\n", floor.name.c_str(), floor.ratio, floor.target,
                    floor.ratio <= floor.target ? "" : "  MISSED");
      } else {
        std::printf("ratio %s: %.2f (no target)\n", floor.name.c_str(), floor.ratio);
      }
    }
  }

 private:
  struct FloorRatio {
    std::string name;
    double ratio;
    double target;
  };
  std::vector<FloorRatio> floorRatios_;
};

}  // namespace kestrix::bench
