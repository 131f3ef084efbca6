#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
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

// The console's table, then, once every run is in, each measured
// operation's floor_ratio with its target (0: none), in the order the runs
// came. With repetitions a line gives the median ratio against the target,
// and the lowest and highest of the repetitions when the library reported
// them (not with ReportAggregatesOnly). The mean, standard deviation and
// coefficient of variation are not ratios to a floor and are not listed.
class FloorRatioReporter : public benchmark::ConsoleReporter {
 public:
  FloorRatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0) continue;
      const auto ratio = run.counters.find("floor_ratio");
      if (ratio == run.counters.end()) continue;
      const bool aggregate = run.run_type == Run::RT_Aggregate;
      if (aggregate && run.aggregate_name != "median") continue;
      FloorRatio& floor = Entry(run.run_name.str());
      if (const auto target = run.counters.find("floor_target"); target != run.counters.end()) {
        floor.target = target->second.value;
      }
      if (aggregate) {
        floor.median = ratio->second.value;
        floor.repetitions = run.repetitions;
      } else {
        floor.ratios.push_back(ratio->second.value);
      }
    }
  }

  void PrintFloorRatios() const {
    for (const FloorRatio& floor : floorRatios_) {
      if (floor.ratios.empty() && !floor.median) continue;
      const double ratio = floor.median ? *floor.median : floor.ratios.back();
      std::printf("ratio %s: %.2f", floor.name.c_str(), ratio);
      if (floor.target > 0) {
        std::printf(" (target <= %g)%s", floor.target, ratio <= floor.target ? "" : "  MISSED");
      } else {
        std::printf(" (no target)");
      }
      if (floor.median) {
        std::printf(", median of %lld repetitions", static_cast<long long>(floor.repetitions));
        if (floor.ratios.size() > 1) {
          const auto [lowest, highest] = std::minmax_element(floor.ratios.begin(), floor.ratios.end());
          std::printf(", %.2f to %.2f", *lowest, *highest);
        }
      }
      std::printf("\n");
    }
  }

 private:
  struct FloorRatio {
    std::string name;
    double target = 0;
    std::vector<double> ratios;    // one a repetition, as reported
    std::optional<double> median;  // with repetitions
    std::int64_t repetitions = 0;
  };

  FloorRatio& Entry(const std::string& name) {
    const auto found = std::find_if(floorRatios_.begin(), floorRatios_.end(),
                                    [&](const FloorRatio& floor) { return floor.name == name; });
    if (found != floorRatios_.end()) return *found;
    floorRatios_.push_back({});
    floorRatios_.back().name = name;
    return floorRatios_.back();
  }

  std::vector<FloorRatio> floorRatios_;
};

}  // namespace kestrix::bench
