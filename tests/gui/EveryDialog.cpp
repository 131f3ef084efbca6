/*
 * Builds the single table of every dialog the GUI tests can reach, each paired with a function
 * that opens it over a main window and hands it to an inspect callback. Button rows click the real
 * button, catch the modal dialog from inside its own event loop and reject it when it is a
 * QDialog. The other rows construct the dialog directly and inspect it without showing it. The
 * table is built once, on first use, and shared by every caller.
 */
#include "EveryDialog.h"

#include <memory>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "GuiTestSupport.h"
#include "bitmaps/SaveAllDialog.h"
#include "fonts/FontChoiceDialogs.h"
#include "fonts/FontsDialog.h"
#include "shell/ControlIds.h"
#include "ui/SelectIdsDialog.h"

namespace kestrix::guitest {
namespace {

// The dialog that the window's button opens, run modally as the button
// runs it.
OpenDialog FromButton(int buttonId) {
  return [buttonId](shell::MainWindow& window, const Inspect& inspect) {
    // Queued before the click because click() does not return until the dialog's exec() ends, and
    // the zero-delay timer fires inside that nested loop while inspect is still alive. When no
    // dialog opened, activeModalWidget is null and inspect is never touched.
    QTimer::singleShot(0, &window, [&inspect] {
      QPointer<QWidget> shown = QApplication::activeModalWidget();
      if (!shown) return;
      inspect(*shown);
      if (auto* dialog = qobject_cast<QDialog*>(shown.data())) dialog->reject();
    });
    auto* button = Control<QPushButton>(window, buttonId);
    // A missing or greyed button opens nothing, so inspect is not called for that row.
    if (!button || !button->isEnabled()) return;
    button->click();
  };
}

// A dialog made as its editor makes it; not shown.
OpenDialog Made(std::function<std::unique_ptr<QDialog>(shell::MainWindow&)> make) {
  // The dialog lives only for this call and is never exec'd: it is destroyed as soon as inspect
  // returns.
  return [make](shell::MainWindow& window, const Inspect& inspect) { inspect(*make(window)); };
}

}  // namespace

const std::vector<DialogRow>& EveryDialog() {
  static const std::vector<DialogRow> rows = {
      {"main window", [](shell::MainWindow& window, const Inspect& inspect) { inspect(window); }, 102},
      {"About", FromButton(shell::kIdAbout), 100},
      {"Fonts", FromButton(shell::kIdFonts), 132},
      {"Languages", FromButton(shell::kIdLanguages), 158},
      {"Ringtones", FromButton(shell::kIdRingtones), 155},
      {"Operators", FromButton(shell::kIdOperators), 157},
      {"Menu bitmaps", FromButton(shell::kIdBitmaps), 135},
      {"View phone's screen", FromButton(shell::kIdViewScreen), 162},
      {"Change X size?",
       Made([](shell::MainWindow& window) { return std::make_unique<fonts::ChangeXSizeDialog>(&window); }), 154},
      {"Load Font from BMP as...",
       Made([](shell::MainWindow& window) { return std::make_unique<fonts::LoadFontBmpDialog>(&window); }), 153},
      {"Select IDs", Made([](shell::MainWindow& window) {
         return std::make_unique<ui::SelectIdsDialog>(QStringList{QStringLiteral("0041")}, &window);
       }),
       152},
      {"Select font to load", Made([](shell::MainWindow& window) {
         return std::make_unique<ui::SelectIdsDialog>(
             QStringList{QStringLiteral("Small/Normal")}, &window,
             ui::SelectIdsForm{fonts::kIdSelectFontDialog, fonts::FontsDialog::tr("Select font to load"),
                               fonts::kIdFontBlocks});
       }),
       134},
      {"Save all bitmap as..",
       Made([](shell::MainWindow& window) { return std::make_unique<SaveAllDialog>(QStringLiteral("demo"), &window); }),
       151},
  };
  return rows;
}

// Writes the default model's demo to demo.fls in the temporary folder and returns what OpenFile
// says: false when the window refused it.
bool DemoWindow::Open() {
  const QString path = dir.filePath(QStringLiteral("demo.fls"));
  WriteFile(path, DemoBytes());
  return window.OpenFile(path);
}

}  // namespace kestrix::guitest
