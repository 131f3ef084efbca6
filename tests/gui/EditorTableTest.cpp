// The editor mechanism of the main window with probe editors: which parse
// runs when, which button it enables, and what OK, Cancel and a refused
// write-back do to the image.

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "DialogTestSupport.h"
#include "GuiTestSupport.h"
#include "shell/MainWindow.h"
#include "ui/ScriptedUi.h"

using namespace kestrix;
using namespace kestrix::guitest;
using shell::MainWindow;

Q_DECLARE_METATYPE(kestrix::guitest::Probe::Ending)

namespace {

// Calls back with every dialog as it ends a run (its Hide event).
class HideWatch final : public QObject {
 public:
  explicit HideWatch(std::function<void(QWidget&)> hidden) : hidden_(std::move(hidden)) {
    QApplication::instance()->installEventFilter(this);
  }
  ~HideWatch() override { QApplication::instance()->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && !event->spontaneous()) {
      if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow()) hidden_(*dialog);
    }
    return false;
  }

 private:
  std::function<void(QWidget&)> hidden_;
};

// Where a button sits in the window's button grid: x the column, y the row;
// (-1, -1) when it is in none.
QPoint GridCell(MainWindow& window, int id) {
  auto* button = Control<QPushButton>(window, id);
  if (button == nullptr) return {-1, -1};
  for (QGridLayout* grid : window.findChildren<QGridLayout*>()) {
    const int index = grid->indexOf(button);
    if (index < 0) continue;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return {column, row};
  }
  return {-1, -1};
}

std::uint8_t ByteAt(const MainWindow& window, std::int32_t offset) {
  return window.image().data()[static_cast<std::size_t>(offset)];
}

}  // namespace

class EditorTableTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  std::unique_ptr<ui::ScriptedUi> scripted_;
  std::vector<shell::EditorEntry> editors_;
  std::unique_ptr<MainWindow> window_;

  void Open(const QString& name, const Bytes& bytes) {
    const QString path = dir_.filePath(name);
    WriteFile(path, bytes);
    QVERIFY(window_->OpenFile(path));
  }

 private Q_SLOTS:
  void init() {
    probe() = Probe{};
    scripted_ = std::make_unique<ui::ScriptedUi>();
    editors_ = ProbeEditors();
    window_ = std::make_unique<MainWindow>(scripted_->services(), editors_);
  }

  void cleanup() {
    window_.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
  }

  // A dialog that comes back after a refused OK comes back where it was,
  // not centred on the window again (which has moved meanwhile).
  void aRefusedOkBringsTheDialogBackWhereItWas() {
    Open("demo.fls", DemoBytes());
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    probe().ending = Probe::Ending::Ok;
    probe().refuseFirst = 1;
    probe().laterEndings = {Probe::Ending::Ok};
    std::vector<QPoint> endedAt;
    HideWatch watch([&](QWidget& dialog) {
      endedAt.push_back(dialog.pos());
      if (endedAt.size() == 1) window_->move(window_->pos() + QPoint(40, 30));
    });
    Control<QPushButton>(*window_, shell::kIdFonts)->click();
    QCOMPARE(probe().runs, 2);
    QCOMPARE(endedAt.size(), std::size_t{2});
    QCOMPARE(endedAt[1], endedAt[0]);
  }

  void parsesPpmEditorsFirstInTableOrder() {
    Open("demo.fls", DemoBytes());
    // The probe table lists Bitmaps first; LocateMcu's editors still come last.
    QCOMPARE(probe().parses, (std::vector<int>{shell::kIdFonts, shell::kIdRingtones, shell::kIdOperators,
                                               shell::kIdLanguages, shell::kIdBitmaps, shell::kIdViewScreen}));
  }

  void rowsSharingAParseAreParsedOnceAndFollowIt() {
    // The screen view takes the Bitmaps row's parse, as the real table does.
    editors_.back().parse = editors_.front().parse;
    window_ = std::make_unique<MainWindow>(scripted_->services(), editors_);
    Open("demo.fls", DemoBytes());
    QCOMPARE(std::count(probe().parses.begin(), probe().parses.end(), shell::kIdBitmaps), 1);
    QVERIFY(Enabled(*window_, shell::kIdBitmaps) && Enabled(*window_, shell::kIdViewScreen));

    // A Cancel in one parses again, and both buttons follow the result.
    probe().parses.clear();
    probe().ending = Probe::Ending::Cancel;
    Control<QPushButton>(*window_, shell::kIdViewScreen)->click();
    QCOMPARE(probe().parses, std::vector<int>{shell::kIdBitmaps});
    // Without the bitmaps, the one parse fails for both.
    Bytes unmarked = DemoBytes();
    unmarked[0x2000] ^= 0xFF;
    probe().parses.clear();
    Open("unmarked.fls", unmarked);
    QCOMPARE(std::count(probe().parses.begin(), probe().parses.end(), shell::kIdBitmaps), 1);
    QVERIFY(!Enabled(*window_, shell::kIdBitmaps) && !Enabled(*window_, shell::kIdViewScreen));
  }

  void aFailedParseDisablesItsButton() {
    Open("demo.fls", DemoBytes());
    QVERIFY(Enabled(*window_, shell::kIdFonts));
    probe().ppmParseFails = true;
    Open("demo2.fls", DemoBytes());
    for (int id : {shell::kIdFonts, shell::kIdRingtones, shell::kIdOperators, shell::kIdLanguages}) {
      QVERIFY(!Enabled(*window_, id));
    }
    QVERIFY(Enabled(*window_, shell::kIdBitmaps));
  }

  void aButtonWithoutRowStaysDisabled() {
    editors_ = {ProbeEditors()[1]};  // Fonts only
    window_ = std::make_unique<MainWindow>(scripted_->services(), editors_);
    Open("demo.fls", DemoBytes());
    QVERIFY(Enabled(*window_, shell::kIdFonts));
    for (int id : {shell::kIdRingtones, shell::kIdOperators, shell::kIdLanguages, shell::kIdBitmaps,
                   shell::kIdViewScreen}) {
      QVERIFY(!Enabled(*window_, id));
    }
  }

  // Every row of the real editor table has its button, with the row's
  // caption, where the window has always shown it.
  void everyEditorRowHasAButton() {
    MainWindow window(scripted_->services());
    std::set<int> ids;
    for (const shell::EditorEntry& entry : shell::EditorTable()) {
      QVERIFY2(ids.insert(entry.buttonId).second, "two rows share a button");
      auto* button = Control<QPushButton>(window, entry.buttonId);
      QVERIFY2(button, qPrintable(shell::IdName(entry.buttonId)));
      QCOMPARE(button->text(), QString::fromLatin1(entry.caption));
    }
    // NEWEDITOR: the new button's cell (a seventh row starts column 3; About and Exit move on).
    const std::pair<int, QPoint> cells[] = {
        {shell::kIdFonts, {0, 0}},     {shell::kIdLanguages, {1, 0}}, {shell::kIdBitmaps, {2, 0}},
        {shell::kIdAbout, {3, 0}},     {shell::kIdRingtones, {0, 1}}, {shell::kIdOperators, {1, 1}},
        {shell::kIdViewScreen, {2, 1}}, {shell::kIdExit, {3, 1}}};
    for (const auto& [id, cell] : cells) QCOMPARE(GridCell(window, id), cell);
  }

  // A new row is a new button: it follows the others down the columns,
  // About and Exit move on to stay the last column, and the button opens the
  // row's dialog once its table is read.
  void aNewRowGetsItsButton() {
    constexpr int kIdNew = 1999;
    shell::EditorEntry added = ProbeEditors()[1];  // the Fonts probe's dialog and parse
    added.buttonId = kIdNew;
    added.caption = "&New editor";
    editors_.push_back(added);
    window_ = std::make_unique<MainWindow>(scripted_->services(), editors_);
    auto* button = Control<QPushButton>(*window_, kIdNew);
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("&New editor"));
    QCOMPARE(GridCell(*window_, kIdNew), QPoint(3, 0));
    QCOMPARE(GridCell(*window_, shell::kIdAbout), QPoint(4, 0));
    QCOMPARE(GridCell(*window_, shell::kIdExit), QPoint(4, 1));
    QVERIFY(!button->isEnabled());
    Open("demo.fls", DemoBytes());
    QVERIFY(button->isEnabled());
    probe().ending = Probe::Ending::Cancel;
    button->click();
    QCOMPARE(probe().dialogs, std::vector<int>{shell::kIdFonts});
  }

  void endings_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<Probe::Ending>("ending");
    QTest::addColumn<int>("refusals");      // write-backs refused before one works; -1: all
    QTest::addColumn<int>("runs");          // how often the one dialog ran
    QTest::addColumn<bool>("writtenBack");  // the write-back's change stays
    QTest::addColumn<bool>("parsedAgain");
    QTest::addColumn<bool>("message");

    // A refused OK brings the same dialog back (its edits with it); there
    // the user presses Cancel, or changes something and OK again.
    for (int button : {shell::kIdFonts, shell::kIdViewScreen}) {
      const QByteArray name = button == shell::kIdFonts ? "PPM editor" : "MCU editor";
      QTest::newRow(name + ", OK") << button << Probe::Ending::Ok << 0 << 1 << true << false << false;
      QTest::newRow(name + ", OK refused, Cancel") << button << Probe::Ending::Ok << -1 << 2 << false << true << true;
      QTest::newRow(name + ", OK refused, OK") << button << Probe::Ending::Ok << 1 << 2 << true << false << true;
      QTest::newRow(name + ", Cancel") << button << Probe::Ending::Cancel << 0 << 1 << false << true << false;
    }
  }
  void endings() {
    QFETCH(int, button);
    QFETCH(Probe::Ending, ending);
    QFETCH(int, refusals);
    QFETCH(int, runs);
    QFETCH(bool, writtenBack);
    QFETCH(bool, parsedAgain);
    QFETCH(bool, message);

    Open("demo.fls", DemoBytes());
    // The dialog changes a PPM byte directly (as a file load inside an editor
    // does); the write-back changes a PPM byte and an MCU byte.
    const std::int32_t dialogByte = window_->image().ppmOffset + 0x100;
    const std::int32_t writeBackByte = 0x3000;
    const std::uint8_t dialogBefore = ByteAt(*window_, dialogByte);
    const std::uint8_t writeBackBefore = ByteAt(*window_, writeBackByte);
    probe().ending = ending;
    probe().refuseWriteBack = refusals < 0;
    probe().refuseFirst = std::max(refusals, 0);
    probe().laterEndings = {refusals < 0 ? Probe::Ending::Cancel : Probe::Ending::Ok};
    probe().dialogTouches = dialogByte;
    probe().writeBackTouches = writeBackByte;
    probe().parses.clear();

    Control<QPushButton>(*window_, button)->click();

    QCOMPARE(probe().dialogs, std::vector<int>{button});
    QCOMPARE(probe().runs, runs);
    const int writeBacks = ending == Probe::Ending::Cancel ? 0 : refusals > 0 ? refusals + 1 : 1;
    QCOMPARE(probe().writeBacks.size(), static_cast<std::size_t>(writeBacks));
    QCOMPARE(probe().parses, parsedAgain ? std::vector<int>{button} : std::vector<int>{});
    // What the dialog did directly stays, whatever ended it.
    QCOMPARE(ByteAt(*window_, dialogByte), static_cast<std::uint8_t>(dialogBefore ^ 0x5A));
    // A refused write-back worked on a copy: none of its bytes reach the image.
    QCOMPARE(ByteAt(*window_, writeBackByte), static_cast<std::uint8_t>(writtenBack ? writeBackBefore ^ 0xA5 : writeBackBefore));
    QCOMPARE(scripted_->messages().size(), std::size_t{message ? 1u : 0u});
    if (message) {
      QCOMPARE(scripted_->messages().front().kind, ui::MessageKind::Error);
      QVERIFY(scripted_->messages().front().text.contains(QStringLiteral("Not enough free space behind the PPM")));
      QVERIFY(scripted_->messages().front().text.contains(QStringLiteral("press OK again")));
    }
    QVERIFY(Enabled(*window_, button));
    // The dialog is gone with the run.
    QCOMPARE(window_->findChildren<QDialog*>().size(), qsizetype{0});
  }
};

QTEST_MAIN(EditorTableTest)
#include "EditorTableTest.moc"
