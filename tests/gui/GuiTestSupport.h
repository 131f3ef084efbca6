#pragma once

// Flash images built in code for the widget tests, and probe editors that
// stand in for the features' dialogs so the editor mechanism is tested
// before any feature has a dialog.

#include <cstdint>
#include <string>
#include <vector>

#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include "core/FlashImage.h"
#include "shell/ControlIds.h"
#include "shell/EditorTable.h"
#include "shell/MainWindow.h"

namespace kestrix::guitest {

using Bytes = std::vector<std::uint8_t>;

// A demo image of the model, located, with the probe's bitmap marker in its
// MCU area so the probe's bitmap parse accepts it.
FlashImage DemoImage(const std::string& model = "3310");
Bytes DemoBytes(const std::string& model = "3310");

// The "PPM V" marker spoiled: only the MCU text is found.
Bytes WithoutPpm(Bytes bytes);
// Section 2's length field pointing far past the image: the PPM is rejected
// as damaged, the MCU still found.
Bytes WithDamagedPpm(Bytes bytes);
// The check block moved to end at 0x1C0000, which is not in the CRC table.
Bytes WithCheckEndOffTable(Bytes bytes);
// Only the MCU area's first bytes up to just behind its version text, then
// erased flash: the MCU text is found and nothing else is.
Bytes McuTextOnly(const Bytes& bytes);
// The MCU version text spoiled: only the PPM is found.
Bytes WithoutMcuText(Bytes bytes);
// Erased flash: neither area.
Bytes Blank();

constexpr std::int32_t kCheckEndOffTable = 0x1C0000;

// One data row per model of the model table, named after it, in the
// QString column "model".
void AddModelRows();

void WriteFile(const QString& path, const Bytes& bytes);
Bytes ReadFile(const QString& path);

// The model's demo written to dir/demo.fls and opened in the window, as a
// user opens a file; false when the window refused it.
bool OpenDemo(shell::MainWindow& window, const QTemporaryDir& dir, const std::string& model = "3310");

template <typename T>
T* Control(QWidget& window, int id) {
  return window.findChild<T*>(shell::IdName(id));
}

// What the probe editors saw and will do. Reset before every test.
struct Probe {
  enum class Ending { Ok, Cancel };
  Ending ending = Ending::Cancel;
  // How the dialog ends when it is run again after a refused OK (it comes
  // back with its edits): one entry a run, then `ending`.
  std::vector<Ending> laterEndings;
  // What the probe dialog does to the image while it is open: xor a byte.
  std::int32_t dialogTouches = -1;
  // What the write-back does: xor this byte, then refuse or not.
  std::int32_t writeBackTouches = -1;
  bool refuseWriteBack = false;
  int refuseFirst = 0;  // refuses this many write-backs, then accepts
  std::int32_t writeBackGrows = 0;  // bytes the write-back adds near the PPM's end
  bool ppmParseFails = false;

  std::vector<int> parses;      // button IDs in the order their parse ran
  std::vector<int> writeBacks;  // button IDs
  std::vector<int> dialogs;     // button IDs
  int runs = 0;                 // exec() calls of probe dialogs
};
Probe& probe();

// The bytes in the MCU area the probe's bitmap parse looks for.
constexpr const char* kBitmapMarker = "PROBE-BITMAPS";

// A row for each of the six editor buttons: the PPM rows parse whenever the
// PPM was located (unless ppmParseFails), the MCU rows only when the image
// carries kBitmapMarker.
std::vector<shell::EditorEntry> ProbeEditors();

// Not a check: under an X server (xvfb-run), the whole screen as a person
// sees it, taken with ImageMagick's import; elsewhere the widget itself.
void ScreenShot(QWidget& shown, const QString& path);

}  // namespace kestrix::guitest
