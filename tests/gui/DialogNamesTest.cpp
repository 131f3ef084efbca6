// Every dialog the program shows carries its resource ID as its objectName,
// as its controls carry theirs, so tests and assistive tools find each one
// the same way.

#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "GuiTestSupport.h"
#include "bitmaps/SaveAllDialog.h"
#include "fonts/FontChoiceDialogs.h"
#include "fonts/FontsDialog.h"
#include "shell/MainWindow.h"
#include "ui/ScriptedUi.h"
#include "ui/SelectIdsDialog.h"

using namespace kestrix;
using namespace kestrix::guitest;

namespace {

// The objectName of the dialog that the window's button opens, or "" when
// none opened; the dialog is cancelled.
QString NameOfDialogFrom(shell::MainWindow& window, int buttonId) {
  QString name;
  QTimer::singleShot(0, &window, [&name] {
    QPointer<QWidget> shown = QApplication::activeModalWidget();
    if (!shown) return;
    name = shown->objectName();
    if (auto* dialog = qobject_cast<QDialog*>(shown.data())) dialog->reject();
  });
  auto* button = Control<QPushButton>(window, buttonId);
  if (!button || !button->isEnabled()) return {};
  button->click();
  return name;
}

using NameOf = std::function<QString(shell::MainWindow& window)>;

NameOf FromButton(int buttonId) {
  return [buttonId](shell::MainWindow& window) { return NameOfDialogFrom(window, buttonId); };
}

NameOf Made(std::function<std::unique_ptr<QDialog>(shell::MainWindow&)> make) {
  return [make](shell::MainWindow& window) { return make(window)->objectName(); };
}

struct DialogRow {
  const char* what;
  NameOf nameOf;
  int id;
};

const std::vector<DialogRow>& Dialogs() {
  static const std::vector<DialogRow> rows = {
      {"main window", [](shell::MainWindow& window) { return window.objectName(); }, 102},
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
             ui::SelectIdsForm{fonts::kIdSelectFontDialog, QStringLiteral("Select font to load"),
                               fonts::kIdFontBlocks});
       }),
       134},
      {"Save all bitmap as..",
       Made([](shell::MainWindow& window) { return std::make_unique<SaveAllDialog>(QStringLiteral("demo"), &window); }),
       151},
  };
  return rows;
}

}  // namespace

class DialogNamesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void everyDialogIsNamedByItsId_data() {
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < Dialogs().size(); ++i) QTest::newRow(Dialogs()[i].what) << static_cast<int>(i);
  }
  void everyDialogIsNamedByItsId() {
    QFETCH(int, row);
    const DialogRow& dialog = Dialogs()[static_cast<std::size_t>(row)];
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.fls"));
    WriteFile(path, DemoBytes());
    ui::ScriptedUi scripted;
    shell::MainWindow window(scripted.services());
    QVERIFY(window.OpenFile(path));
    QCOMPARE(dialog.nameOf(window), QString::number(dialog.id));
  }
};

QTEST_MAIN(DialogNamesTest)
#include "DialogNamesTest.moc"
