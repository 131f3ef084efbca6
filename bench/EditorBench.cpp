// How opening and cancelling an editor grows with the image.
//
// Two main windows hold the 3310 demo: as made (2 MiB) and grown to 64 MiB
// with erased flash behind its check block, the same tables in both. For
// every editor button the dialog is opened from the window and cancelled,
// on the large image and then on the small one; the small one is the floor.
// An editor that costs in proportion to its table, not to the image, stays
// near 1. The windows run offscreen with the program's own services, as a
// user's would; the closing lines give each ratio with its target.

#include <benchmark/benchmark.h>

#include "FloorTiming.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <unistd.h>

#include "core/FlashFile.h"
#include "features/Feature.h"
#include "shell/ControlIds.h"
#include "shell/EditorTable.h"
#include "shell/MainWindow.h"
#include "ui/QtUi.h"

namespace {

constexpr double kTarget = 1.2;

struct Window {
  std::string path;
  std::unique_ptr<kestrix::shell::MainWindow> window;
};

// The demo written to a file of its own and opened in a window, or an
// empty window when either fails (the benchmark then says so).
Window OpenDemo(kestrix::ui::Ui services, std::int32_t mib) {
  Window made{(std::filesystem::temp_directory_path() /
               ("kestrix_editor_bench_" + std::to_string(::getpid()) + "_" + std::to_string(mib) + ".fls"))
                  .string(),
              std::make_unique<kestrix::shell::MainWindow>(services)};
  auto image = kestrix::MakeDemoImage({.model = "3310", .size = mib << 20});
  if (image) (void)image.value().WriteCheckValues();
  if (!image || !kestrix::WriteFileAtomically(made.path, image.value().data()) ||
      !made.window->OpenFile(QString::fromStdString(made.path))) {
    std::fprintf(stderr, "kestrix_editor_bench: the %d MiB demo does not open\n", mib);
    made.window.reset();
  }
  return made;
}

// Presses the editor's button and cancels its dialog as soon as it runs.
bool OpenAndCancel(kestrix::shell::MainWindow& window, int buttonId) {
  auto* button = window.findChild<QPushButton*>(kestrix::shell::IdName(buttonId));
  if (button == nullptr || !button->isEnabled()) return false;
  bool ran = false;
  QTimer::singleShot(0, &window, [&ran] {
    if (QWidget* dialog = QApplication::activeModalWidget(); dialog != nullptr) {
      ran = true;
      dialog->close();
    }
  });
  button->click();
  return ran;
}

void BM_EditorOpenCancel(benchmark::State& state, Window* large, Window* small, int buttonId) {
  if (!large->window || !small->window) {
    state.SkipWithError("the demo images did not open");
    return;
  }
  bool ran = true;
  kestrix::bench::MeasureAgainstFloor(
      state, [&] { ran = OpenAndCancel(*large->window, buttonId) && ran; },
      [&] { ran = OpenAndCancel(*small->window, buttonId) && ran; }, kTarget);
  if (!ran) state.SkipWithError("the editor did not open");
  state.SetLabel("64 MiB image, against the same on the 2 MiB demo");
}

}  // namespace

int main(int argc, char** argv) {
  // A benchmark needs no screen; a display given on purpose is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  QApplication app(argc, argv);

  kestrix::ui::QtUi qtUi;
  Window small = OpenDemo(qtUi.services(), 2);
  Window large = OpenDemo(qtUi.services(), 64);
  for (const kestrix::shell::EditorEntry& row : kestrix::shell::EditorTable()) {
    QString name = QString::fromUtf8(row.caption);
    name.remove(QLatin1Char('&'));
    benchmark::RegisterBenchmark(("BM_EditorOpenCancel/" + name.toStdString()).c_str(), BM_EditorOpenCancel,
                                 &large, &small, row.buttonId)
        ->Unit(benchmark::kMillisecond);
  }

  kestrix::bench::FloorRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  large.window.reset();
  small.window.reset();
  std::filesystem::remove(large.path);
  std::filesystem::remove(small.path);

  std::printf("\n");
  reporter.PrintFloorRatios();
  return 0;
}
