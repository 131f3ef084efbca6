// The main window driven through the scripted ui: opening, the fields and
// enable rules, the file dialogs' requests, saving and its messages.

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "DialogTestSupport.h"
#include "GuiTestSupport.h"
#include "core/CheckValues.h"
#include "shell/MainWindow.h"
#include "ui/ScriptedUi.h"

using namespace kestrix;
using namespace kestrix::guitest;
using shell::MainWindow;
using ui::MessageKind;

// Lets Bytes be a QTest data column, as notAnImageKeepsThePreviousOne_data needs.
Q_DECLARE_METATYPE(kestrix::guitest::Bytes)

// The offscreen platform turns Alt mnemonics off; desktops have them on.
extern Q_GUI_EXPORT void qt_set_sequence_auto_mnemonic(bool on);

namespace {

// Each area's fields in display order. Index 5 of kMcuFields is the MCU end, which
// openWithPpmThenWithout leaves out of its before-and-after comparison.
constexpr int kMcuFields[] = {shell::kIdMcuVersion, shell::kIdMcuPhoneType, shell::kIdMcuSwType,
                              shell::kIdMcuRelease, shell::kIdMcuStart,     shell::kIdMcuEnd};
constexpr int kPpmFields[] = {shell::kIdPpmVersion, shell::kIdPpmPhoneType, shell::kIdPpmSwType,
                              shell::kIdPpmRelease, shell::kIdPpmLanguage,  shell::kIdPpmStart,
                              shell::kIdPpmEnd};
// Buttons grouped by the area their editor needs, so a test can check a whole area's enable state
// in one loop.
constexpr int kPpmButtons[] = {shell::kIdFonts, shell::kIdRingtones, shell::kIdOperators, shell::kIdLanguages};
constexpr int kMcuButtons[] = {shell::kIdBitmaps, shell::kIdViewScreen};

// Everything a user can see of the window, to compare before and after.
QStringList Snapshot(MainWindow& window) {
  // A field adds objectName=text and a button adds objectName followed by + or - for its enable
  // state. Sorting makes the list independent of findChildren's order, so two snapshots compare
  // equal when every field and button reads the same.
  QStringList state;
  for (auto* field : window.findChildren<QLineEdit*>()) state << field->objectName() + "=" + field->text();
  for (auto* button : window.findChildren<QPushButton*>()) {
    state << button->objectName() + (button->isEnabled() ? "+" : "-");
  }
  state.sort();
  return state;
}

Bytes ImageBytes(const MainWindow& window) {
  // A copy, so later edits to the window's image do not change what was taken here.
  return Bytes(window.image().data().begin(), window.image().data().end());
}

}  // namespace

// Each slot runs between init and cleanup. Before it: a fresh Probe, scripted ui and window over
// the six probe editors. After it: a check that every queued answer was asked for and that no
// question went unanswered.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  std::unique_ptr<ui::ScriptedUi> scripted_;
  std::vector<shell::EditorEntry> editors_;
  // Declared after the scripted ui and the editor table it is built from, so it is destroyed
  // before them.
  std::unique_ptr<MainWindow> window_;

  QString Path(const QString& name) const { return dir_.filePath(name); }
  // Creates missing folders first, so names such as sub/demo.fls or my.files/phone.fls can be
  // written.
  QString Write(const QString& name, const Bytes& bytes) {
    const QString path = Path(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteFile(path, bytes);
    return path;
  }
  QString Label(const char* name) const {
    auto* label = window_->findChild<QLabel*>(QString::fromLatin1(name));
    // A missing label yields a text naming it rather than a null dereference, so the comparison
    // fails and shows which label was missing.
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QString::fromLatin1(name));
  }
  QString AreaNote() const { return Label("areaNote"); }
  QString FreeSpace() const { return Label("freeSpace"); }
  QString Status() const { return Label("status"); }
  // An editor's OK whose write-back changes a byte, as an added operator does.
  void EditSomething() {
    // Ok runs the Fonts write-back, which xors the byte at 0x3000. Resetting writeBackTouches
    // afterwards keeps later clicks from changing any byte.
    probe().ending = Probe::Ending::Ok;
    probe().writeBackTouches = 0x3000;
    Control<QPushButton>(*window_, shell::kIdFonts)->click();
    probe().writeBackTouches = -1;
  }
  // What `kestrix-cli info` prints for the free space of path.
  QString CliFreeSpace(const QString& path) {
    QProcess cli;
    // KESTRIX_CLI is the command-line program's path, fixed at build time. The 60-second wait
    // returns a marker text rather than hanging the test.
    cli.start(QStringLiteral(KESTRIX_CLI), {QStringLiteral("info"), path});
    if (!cli.waitForFinished(60000)) return QStringLiteral("<cli hung>");
    for (const QString& line : QString::fromUtf8(cli.readAllStandardOutput()).split(QLatin1Char('\n'))) {
      // simplified() collapses runs of spaces, so the line can be compared with the window's label
      // word for word.
      if (line.trimmed().startsWith(QStringLiteral("Free space behind the PPM:"))) return line.simplified();
    }
    return QStringLiteral("<no free space line>");
  }

  // Opens path through the "..." button, as a user would.
  void OpenThroughDialog(const QString& path) {
    // Queued before the click, because the scripted ui answers the file dialog that the click asks
    // for from its queue.
    scripted_->QueueFileName(path);
    Control<QPushButton>(*window_, shell::kIdOpen)->click();
  }

 private Q_SLOTS:
  // Turns Alt mnemonics on for the whole run, so the Alt+letter presses in keyboardWithoutFields
  // reach the buttons.
  void initTestCase() { qt_set_sequence_auto_mnemonic(true); }

  void init() {
    QVERIFY(dir_.isValid());
    // probe() is process-wide, so every setting and record left by the previous test is wiped
    // here.
    probe() = Probe{};
    scripted_ = std::make_unique<ui::ScriptedUi>();
    editors_ = ProbeEditors();
    window_ = std::make_unique<MainWindow>(scripted_->services(), editors_);
  }

  void cleanup() {
    QVERIFY2(!scripted_->HasUnusedAnswers(), "a queued answer was never asked for");
    QCOMPARE(scripted_->unanswered(), 0);
    window_.reset();
    // Once the window is gone no top-level widget may remain, so any dialog a test left open fails
    // here.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
  }

  void controlsCaptionsAndStartState() {
    MainWindow& window = *window_;
    QCOMPARE(window.windowTitle(), QStringLiteral("Kestrix 1.0a by Jat"));
    QVERIFY(!window.windowIcon().isNull());

    // Each listed field must be read-only, empty before any file is opened, and carry an
    // accessible name.
    for (int id : {shell::kIdFileName, 1006, 1007, 1008, 1017, 1018, 1019, 1002, 1003, 1004, 1005, 1012, 1009, 1010}) {
      auto* field = Control<QLineEdit>(window, id);
      QVERIFY2(field, qPrintable(QStringLiteral("field %1").arg(id)));
      QVERIFY(field->isReadOnly());
      QVERIFY(field->text().isEmpty());
      QVERIFY2(!field->accessibleName().isEmpty(), qPrintable(QStringLiteral("field %1").arg(id)));
    }
    // The captions with their Alt keys, each key used once.
    const std::pair<int, const char*> buttons[] = {
        {1001, "..."},        {1013, "&Fonts"},     {1014, "&Languages"},    {1015, "&Ringtones"}, {1016, "&Bitmaps"},
        {1020, "&Operators"}, {1131, "&View screen"}, {1043, "&About"},     {2, "E&xit"}};
    QSet<QChar> mnemonics;
    for (const auto& [id, caption] : buttons) {
      auto* button = Control<QPushButton>(window, id);
      QVERIFY2(button, caption);
      QCOMPARE(button->text(), QString::fromLatin1(caption));
      // Folded to lower case so that &F and &f count as the same key.
      const qsizetype amp = button->text().indexOf(QLatin1Char('&'));
      if (amp >= 0) {
        QVERIFY2(!mnemonics.contains(button->text().at(amp + 1).toLower()), caption);
        mnemonics.insert(button->text().at(amp + 1).toLower());
      }
    }
    // Eight of the nine captions carry an &; the "..." button has none.
    QCOMPARE(mnemonics.size(), qsizetype{8});
    // Every disabled editor button says why.
    for (int id : {1013, 1014, 1015, 1016, 1020, 1131}) {
      QCOMPARE(Control<QPushButton>(window, id)->toolTip(), QStringLiteral("Open a flash file first."));
    }
    auto* save = Control<QPushButton>(window, shell::kIdSave);
    QVERIFY(save);
    QCOMPARE(save->accessibleName(), QStringLiteral("Save"));
    QCOMPARE(save->iconSize(), QSize(16, 16));

    // Start: nothing to save, no editor.
    QVERIFY(!save->isEnabled());
    // Editor buttons stay disabled until a file containing their area is opened.
    for (int id : {1013, 1014, 1015, 1016, 1020, 1131}) QVERIFY(!Enabled(window, id));
    QVERIFY(Enabled(window, shell::kIdOpen));
    QVERIFY(Enabled(window, shell::kIdAbout));

    QStringList groups;
    for (auto* group : window.findChildren<QGroupBox*>()) groups << group->title();
    QCOMPARE(groups, (QStringList{"MCU info", "PPM info"}));
    auto* mcuVersion = Control<QLineEdit>(window, shell::kIdMcuVersion);
    // The MCU fields sit inside the MCU group box, not beside it.
    QVERIFY(mcuVersion->parentWidget()->inherits("QGroupBox"));
    QCOMPARE(qobject_cast<QGroupBox*>(mcuVersion->parentWidget())->title(), QStringLiteral("MCU info"));

    // Every field is labelled for keyboard and screen reader users.
    QStringList labels;
    for (auto* label : window.findChildren<QLabel*>()) {
      // Only labels tied to a field by a buddy are counted.
      if (label->buddy()) labels << label->text();
    }
    for (const char* label : {"Flash file:", "Version:", "Phone type:", "SW-Type", "Release:", "Lang.:",
                              "MCU's address in the file:", "PPM's address in the file:"}) {
      QVERIFY2(labels.contains(QString::fromLatin1(label)), label);
    }
  }

  // Opens a full demo, then a copy whose PPM marker is spoiled, in the same window. The second
  // open must clear every PPM field and button while the MCU side stays filled.
  void openWithPpmThenWithout() {
    OpenThroughDialog(Write("demo.fls", DemoBytes()));
    MainWindow& window = *window_;
    QCOMPARE(Text(window, shell::kIdFileName), Path("demo.fls"));
    QCOMPARE(Text(window, shell::kIdPpmPhoneType), QStringLiteral("3310"));
    QCOMPARE(Text(window, shell::kIdPpmSwType), QStringLiteral("NHM-5"));
    QCOMPARE(Text(window, shell::kIdPpmStart), QStringLiteral("140000"));
    QCOMPARE(Text(window, shell::kIdPpmEnd), QStringLiteral("1D0000"));
    QCOMPARE(Text(window, shell::kIdMcuStart), QStringLiteral("000000"));
    QCOMPARE(Text(window, shell::kIdMcuEnd), QStringLiteral("140000"));
    QCOMPARE(Text(window, shell::kIdMcuPhoneType), QStringLiteral("3310"));
    for (int id : kPpmFields) QVERIFY2(!Text(window, id).isEmpty(), qPrintable(QString::number(id)));
    for (int id : kMcuFields) QVERIFY2(!Text(window, id).isEmpty(), qPrintable(QString::number(id)));
    for (int id : kPpmButtons) QVERIFY(Enabled(window, id));
    for (int id : kMcuButtons) QVERIFY(Enabled(window, id));
    QVERIFY(Enabled(window, shell::kIdSave));

    // The MCU fields' texts while the PPM is present, compared below after it is gone.
    const QStringList mcuBefore = [&] {
      QStringList texts;
      for (int id : kMcuFields) texts << Text(window, id);
      return texts;
    }();
    // Cleared so the record holds only the second open's parses.
    probe().parses.clear();
    OpenThroughDialog(Write("noppm.fls", WithoutPpm(DemoBytes())));
    for (int id : kPpmFields) QVERIFY2(Text(window, id).isEmpty(), qPrintable(QString::number(id)));
    for (int id : kPpmButtons) QVERIFY(!Enabled(window, id));
    // The PPM editors' parse is not even tried without a PPM.
    QCOMPARE(probe().parses, (std::vector<int>{shell::kIdBitmaps, shell::kIdViewScreen}));
    QStringList mcuAfter;
    for (int id : kMcuFields) mcuAfter << Text(window, id);
    // The MCU now runs to the end of the image: there is no PPM to stop it.
    QCOMPARE(mcuAfter.mid(0, 5), mcuBefore.mid(0, 5));
    QCOMPARE(Text(window, shell::kIdMcuEnd), QStringLiteral("200000"));
    for (int id : kMcuButtons) QVERIFY(Enabled(window, id));
    QVERIFY(Enabled(window, shell::kIdSave));
    QVERIFY(scripted_->messages().empty());
    // Said in the window, not in a box; the disabled buttons tell why.
    QVERIFY2(AreaNote().startsWith(QStringLiteral("Only the MCU area was found: this file has no PPM area, so Fonts, "
                                                  "Languages, Ringtones and Operators are not available.")),
             qPrintable(AreaNote()));
    for (int id : kPpmButtons) {
      QCOMPARE(Control<QPushButton>(window, id)->toolTip(), QStringLiteral("Not available. No PPM area was found in this file."));
    }
    for (int id : kMcuButtons) QVERIFY(Control<QPushButton>(window, id)->toolTip().isEmpty());
    // There is no free-space line without a PPM.
    QVERIFY(FreeSpace().isEmpty());
  }

  void oneAreaOrAFailedTableIsExplained() {
    OpenThroughDialog(Write("demo.fls", DemoBytes()));
    // An image with both areas needs no note.
    QVERIFY2(AreaNote().isEmpty(), qPrintable(AreaNote()));
    OpenThroughDialog(Write("nomcu.fls", WithoutMcuText(DemoBytes())));
    QVERIFY2(AreaNote().startsWith(QStringLiteral("Only the PPM area was found: this file has no MCU version text, so "
                                                  "Bitmaps and View screen are not available.")),
             qPrintable(AreaNote()));
    for (int id : kMcuButtons) {
      QVERIFY(!Enabled(*window_, id));
      QCOMPARE(Control<QPushButton>(*window_, id)->toolTip(),
               QStringLiteral("Not available. No MCU version text was found in this file."));
    }
    for (int id : kPpmButtons) QVERIFY(Enabled(*window_, id));
    // Both areas, but the PPM editors' tables cannot be read: their reason.
    probe().ppmParseFails = true;
    OpenThroughDialog(Write("demo.fls", DemoBytes()));
    for (int id : kPpmButtons) {
      QCOMPARE(Control<QPushButton>(*window_, id)->toolTip(), QStringLiteral("Not available. The probe's table is damaged."));
    }
    // When only editor tables fail, the note points to the tips rather than naming an area.
    QCOMPARE(AreaNote(), QStringLiteral("A greyed button's tip tells why it is not available."));
    QVERIFY(scripted_->messages().empty());
  }

  void mcuTextWithoutOtherContent() {
    OpenThroughDialog(Write("mcu-only.fls", McuTextOnly(DemoBytes())));
    MainWindow& window = *window_;
    QCOMPARE(Text(window, shell::kIdMcuPhoneType), QStringLiteral("3310"));
    // The MCU runs to the end of the file, whose size McuTextOnly fixes at 0x10000.
    QCOMPARE(Text(window, shell::kIdMcuEnd), QStringLiteral("010000"));
    for (int id : kMcuFields) QVERIFY(!Text(window, id).isEmpty());
    for (int id : kPpmFields) QVERIFY(Text(window, id).isEmpty());
    for (int id : kMcuButtons) QVERIFY(!Enabled(window, id));
    for (int id : kPpmButtons) QVERIFY(!Enabled(window, id));
    // Save stays available even though no editor is.
    QVERIFY(Enabled(window, shell::kIdSave));
    QVERIFY(scripted_->messages().empty());
  }

  // A file with neither area is explained and changes nothing: the image
  // before it (or the empty window) stays, edits included.
  void notAnImageKeepsThePreviousOne_data() {
    QTest::addColumn<Bytes>("bytes");
    QTest::addColumn<bool>("imageBefore");
    // Six rows: erased flash, an empty file and a text file, each once with an edited image
    // already open and once with an empty window.
    const QByteArray text = "This is a text file renamed to .fls\n";
    for (bool before : {true, false}) {
      const QByteArray suffix = before ? ", image before" : ", empty window";
      QTest::newRow("erased flash" + suffix) << Blank() << before;
      QTest::newRow("empty file" + suffix) << Bytes{} << before;
      QTest::newRow("text file" + suffix) << Bytes(text.begin(), text.end()) << before;
    }
  }
  void notAnImageKeepsThePreviousOne() {
    QFETCH(Bytes, bytes);
    QFETCH(bool, imageBefore);
    // Opens and edits the demo first, so the row checks that a failed open keeps unsaved edits as
    // well as the image.
    if (imageBefore) {
      OpenThroughDialog(Write("demo.fls", DemoBytes()));
      probe().ending = Probe::Ending::Ok;
      probe().writeBackTouches = 0x3000;
      Control<QPushButton>(*window_, shell::kIdFonts)->click();
      QVERIFY(window_->modified());
    }
    const QStringList before = Snapshot(*window_);
    const Bytes image = ImageBytes(*window_);
    const QString title = window_->windowTitle();

    const QString path = Write("notes.fls", bytes);
    // Opening another file asks first while modified; discarding only lets
    // the open go on, and this one fails.
    if (imageBefore) scripted_->QueueAnswer(ui::Answer::Discard);
    // Drops the records of the first open and the edit, so the counts below cover only this open.
    scripted_->ClearRecords();
    OpenThroughDialog(path);
    // With an image open before, two messages arrive: the save question, then the error. With an
    // empty window, only the error arrives.
    QCOMPARE(scripted_->messages().size(), std::size_t{imageBefore ? 2u : 1u});
    if (imageBefore) QCOMPARE(scripted_->messages().front().buttons, ui::MessageButtons::SaveDiscardCancel);
    const auto& message = scripted_->messages().back();
    QCOMPARE(message.kind, MessageKind::Error);
    // The path in the message uses the platform's separators, so it is compared in that form.
    QCOMPARE(message.text, QDir::toNativeSeparators(path) +
                               QStringLiteral(" does not look like a flash image of a supported phone: no MCU version "
                                              "text and no PPM area were found."));
    QCOMPARE(Snapshot(*window_), before);
    QVERIFY(ImageBytes(*window_) == image);
    QCOMPARE(window_->windowTitle(), title);
    // The edit survives the failed open, so the window is still modified and savable exactly when
    // it had been edited before.
    QCOMPARE(window_->modified(), imageBefore);
    QCOMPARE(Enabled(*window_, shell::kIdSave), imageBefore);
  }

  // Section 2's length points past the image: one warning, the PPM side empty, the MCU side kept.
  void damagedPpmIsExplainedOnce() {
    OpenThroughDialog(Write("damaged.fls", WithDamagedPpm(DemoBytes())));
    QCOMPARE(scripted_->messages().size(), std::size_t{1});
    const auto& message = scripted_->messages().front();
    QCOMPARE(message.kind, MessageKind::Warning);
    // The same 0x140000 that the PPM start field shows for an intact demo.
    QVERIFY2(message.text.contains(QStringLiteral("PPM at 0x140000 is damaged")), qPrintable(message.text));
    for (int id : kPpmFields) QVERIFY(Text(*window_, id).isEmpty());
    for (int id : kPpmButtons) QVERIFY(!Enabled(*window_, id));
    QVERIFY(!Text(*window_, shell::kIdMcuVersion).isEmpty());
    // The damaged marker still ends the MCU area.
    QCOMPARE(Text(*window_, shell::kIdMcuEnd), QStringLiteral("140000"));
  }

  void openDialogRequest() {
    // Three open dialogs: cancelled, then used to open sub/demo.fls, then cancelled again. Each
    // must carry the same filters and suffix.
    scripted_->QueueFileCancel();
    Control<QPushButton>(*window_, shell::kIdOpen)->click();
    OpenThroughDialog(Write("sub/demo.fls", DemoBytes()));
    scripted_->QueueFileCancel();
    Control<QPushButton>(*window_, shell::kIdOpen)->click();

    const auto& calls = scripted_->fileDialogs();
    QCOMPARE(calls.size(), std::size_t{3});
    for (const auto& call : calls) {
      QVERIFY(!call.save);
      QCOMPARE(call.request.defaultSuffix, QStringLiteral("fls"));
      QCOMPARE(call.request.filters.size(), std::size_t{2});
      QCOMPARE(call.request.filters[0].text, QStringLiteral("Flash files (*.fls; *.bin)"));
      QCOMPARE(call.request.filters[0].patterns, (QStringList{"*.fls", "*.bin"}));
      QCOMPARE(call.request.filters[1].text, QStringLiteral("All files (*.*)"));
    }
    // Before any file: the current folder; then the loaded file's folder.
    QCOMPARE(calls[0].request.initialPath, QDir::currentPath());
    // The third call starts in sub, the folder of the file the second call opened.
    QCOMPARE(calls[2].request.initialPath, Path("sub"));
  }

  void cancelledOpenKeepsEverything() {
    OpenThroughDialog(Write("demo.fls", DemoBytes()));
    const QStringList before = Snapshot(*window_);
    const Bytes bytes = ImageBytes(*window_);
    probe().parses.clear();

    scripted_->QueueFileCancel();
    Control<QPushButton>(*window_, shell::kIdOpen)->click();
    QCOMPARE(Snapshot(*window_), before);
    QVERIFY(ImageBytes(*window_) == bytes);
    // A cancelled open does not even run the parses again.
    QVERIFY(probe().parses.empty());
    QVERIFY(scripted_->messages().empty());
  }

  void failedReadKeepsImage_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << QStringLiteral("missing.fls");
    QTest::newRow("a folder") << QStringLiteral("folder.fls");
  }
  void failedReadKeepsImage() {
    QFETCH(QString, name);
    // folder.fls is made a directory on each run and missing.fls is never written, so either read
    // fails.
    QDir().mkpath(Path("folder.fls"));
    OpenThroughDialog(Write("demo.fls", DemoBytes()));
    const QStringList before = Snapshot(*window_);
    const Bytes bytes = ImageBytes(*window_);

    OpenThroughDialog(Path(name));
    QCOMPARE(scripted_->messages().size(), std::size_t{1});
    const auto& message = scripted_->messages().front();
    QCOMPARE(message.kind, MessageKind::Error);
    QVERIFY2(message.text.contains(Path(name)), qPrintable(message.text));
    QCOMPARE(Snapshot(*window_), before);
    QVERIFY(ImageBytes(*window_) == bytes);
    // The failed read leaves the loaded image's own file name untouched.
    QCOMPARE(QString::fromStdString(window_->image().fileName), Path("demo.fls"));
  }

  void defaultSaveName_data() {
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("proposed");
    // The proposal drops everything from the file name's first dot onwards and adds (edited).fls,
    // so phone.v5.bin becomes phone(edited).fls.
    QTest::newRow("plain") << "flash/phone.fls" << "flash/phone(edited).fls";
    QTest::newRow("two dots in the name") << "flash/phone.v5.bin" << "flash/phone(edited).fls";
    QTest::newRow("no extension") << "flash/phone" << "flash/phone(edited).fls";
    // Only the file name is cut: a "." in a folder name keeps the folder.
    QTest::newRow("dot in a folder") << "my.files/phone.fls" << "my.files/phone(edited).fls";
  }
  void defaultSaveName() {
    QFETCH(QString, loaded);
    QFETCH(QString, proposed);
    OpenThroughDialog(Write(loaded, DemoBytes()));
    const Bytes bytes = ImageBytes(*window_);

    scripted_->QueueFileCancel();
    // A cancelled Save leaves only the request to inspect. Its initial path is the proposed name,
    // in the loaded file's folder.
    Control<QPushButton>(*window_, shell::kIdSave)->click();
    const auto& call = scripted_->fileDialogs().back();
    QVERIFY(call.save);
    QCOMPARE(call.request.initialPath, Path(proposed));
    QCOMPARE(call.request.defaultSuffix, QStringLiteral("fls"));
    // Save offers the same filters as Open, which was this test's first file dialog.
    QCOMPARE(call.request.filters, scripted_->fileDialogs().front().request.filters);
    // Cancelled: nothing written, the image not even stamped.
    QVERIFY(!QFileInfo::exists(Path(proposed)));
    QVERIFY(ImageBytes(*window_) == bytes);
  }

  // Saves the demo through the window and through the command line, requires the same bytes from
  // both, then checks that the window follows the saved file.
  void saveWritesWhatTheCliWrites() {
    const QString input = Write("demo.fls", DemoBytes());
    OpenThroughDialog(input);
    scripted_->QueueFileName(Path("window.fls"));
    Control<QPushButton>(*window_, shell::kIdSave)->click();
    QVERIFY(scripted_->messages().empty());

    QProcess cli;
    // The command-line save of the same input is the reference that the window's file must match
    // byte for byte.
    cli.start(QStringLiteral(KESTRIX_CLI), {QStringLiteral("save"), input, Path("cli.fls")});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);

    const Bytes fromWindow = ReadFile(Path("window.fls"));
    QVERIFY(!fromWindow.empty());
    QVERIFY(fromWindow == ReadFile(Path("cli.fls")));
    // The image stays loaded, stamped, and is what was written.
    QVERIFY(ImageBytes(*window_) == fromWindow);
    QVERIFY(ReadFile(input) == DemoBytes());  // the input file itself is never touched
    // The window now shows the saved file, and says where it went.
    QCOMPARE(QString::fromStdString(window_->image().fileName), Path("window.fls"));
    QCOMPARE(Text(*window_, shell::kIdFileName), Path("window.fls"));
    QCOMPARE(Status(), QStringLiteral("Saved to ") + QDir::toNativeSeparators(Path("window.fls")));
    // Save again proposes that file rather than "window(edited).fls".
    scripted_->QueueFileCancel();
    Control<QPushButton>(*window_, shell::kIdSave)->click();
    QCOMPARE(scripted_->fileDialogs().back().request.initialPath, Path("window.fls"));
  }

  void modifiedStateTitleAndSave() {
    MainWindow& window = *window_;
    OpenThroughDialog(Write("demo.fls", DemoBytes()));
    QCOMPARE(window.windowTitle(), QStringLiteral("demo.fls[*] - Kestrix 1.0a by Jat"));
    QVERIFY(!window.modified() && !window.isWindowModified());

    // Endings that change no byte leave it unmodified.
    probe().ending = Probe::Ending::Cancel;
    Control<QPushButton>(window, shell::kIdFonts)->click();
    probe().ending = Probe::Ending::Ok;
    Control<QPushButton>(window, shell::kIdOperators)->click();
    QVERIFY(!window.modified());
    // A change made inside an editor stays whatever ends it, and counts.
    probe().ending = Probe::Ending::Cancel;
    probe().dialogTouches = window.image().ppmOffset + 0x100;
    Control<QPushButton>(window, shell::kIdRingtones)->click();
    QVERIFY(window.modified() && window.isWindowModified());
    probe().dialogTouches = -1;

    scripted_->QueueFileName(Path("saved.fls"));
    Control<QPushButton>(window, shell::kIdSave)->click();
    // A save that works clears the mark and retitles the window after the new file.
    QVERIFY(!window.modified());
    QCOMPARE(window.windowTitle(), QStringLiteral("saved.fls[*] - Kestrix 1.0a by Jat"));
    QVERIFY(ReadFile(Path("saved.fls")) == ImageBytes(window));
    QCOMPARE(Status(), QStringLiteral("Saved to ") + QDir::toNativeSeparators(Path("saved.fls")));

    // The next change marks it again and makes the save note stale; a
    // failed save keeps the mark.
    EditSomething();
    QVERIFY(window.modified());
    QVERIFY(Status().isEmpty());
    // A folder that does not exist makes the save fail with a single error.
    scripted_->QueueFileName(Path("no-such-folder/x.fls"));
    Control<QPushButton>(window, shell::kIdSave)->click();
    QCOMPARE(scripted_->messages().size(), std::size_t{1});
    QVERIFY(window.modified());
    // After the failed save, the file name still shows the last good save.
    QCOMPARE(Text(window, shell::kIdFileName), Path("saved.fls"));
    // Opening a file starts unmodified.
    scripted_->QueueAnswer(ui::Answer::Discard);
    OpenThroughDialog(Write("other.fls", DemoBytes()));
    QVERIFY(!window.modified());
    QCOMPARE(window.windowTitle(), QStringLiteral("other.fls[*] - Kestrix 1.0a by Jat"));
  }

  // Every way of leaving the changes asks the one question, and only
  // Discard or a save that worked lets them go.
  void questionBeforeChangesAreLost_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("goesOn");  // closed, or the other file opened
    QTest::addColumn<bool>("saved");
    // Five actions times five answers make 25 rows. Only Save and Discard let the action go on,
    // and only Save writes kept.fls.
    const QStringList actions = {"Exit", "Esc", "close box", "Ctrl+Q", "open another"};
    for (const QString& action : actions) {
      const QByteArray name = action.toUtf8();
      QTest::newRow(name + ", Save") << action << "Save" << true << true;
      QTest::newRow(name + ", Save cancelled") << action << "Save cancelled" << false << false;
      QTest::newRow(name + ", Save fails") << action << "Save fails" << false << false;
      QTest::newRow(name + ", Discard") << action << "Discard" << true << false;
      QTest::newRow(name + ", Cancel") << action << "Cancel" << false << false;
    }
  }
  void questionBeforeChangesAreLost() {
    QFETCH(QString, action);
    QFETCH(QString, answer);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    MainWindow& window = *window_;
    window.show();
    // Shown and active, so key presses and the close box reach it.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    OpenThroughDialog(Write("demo.fls", DemoBytes()));
    EditSomething();
    const Bytes edited = ImageBytes(window);
    // A 5110 demo, so the PPM phone type later shows which file is loaded.
    const QString other = Write("other.fls", DemoBytes(std::string("5110")));
    // Removed so that a kept.fls from an earlier row cannot pass this row's exists check.
    QFile::remove(Path("kept.fls"));
    scripted_->ClearRecords();

    // The question's answer is queued first. Then comes what the save dialog that follows Save
    // receives: a name, a cancel, or a path in a missing folder.
    if (answer == "Save" || answer == "Save cancelled" || answer == "Save fails") scripted_->QueueAnswer(ui::Answer::Save);
    if (answer == "Discard") scripted_->QueueAnswer(ui::Answer::Discard);
    if (answer == "Cancel") scripted_->QueueAnswer(ui::Answer::Cancel);
    if (answer == "Save") scripted_->QueueFileName(Path("kept.fls"));
    if (answer == "Save cancelled") scripted_->QueueFileCancel();
    if (answer == "Save fails") scripted_->QueueFileName(Path("no-such-folder/kept.fls"));
    const bool opening = action == "open another";
    // The other file is asked for only when the question let the open go on. Queuing it otherwise
    // would leave an unused answer for cleanup to fail on.
    if (opening && goesOn) scripted_->QueueFileName(other);

    // Offscreen, the window is not active again by itself after a dialog.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (action == "Exit") Control<QPushButton>(window, shell::kIdExit)->click();
    if (action == "Esc") QTest::keyClick(&window, Qt::Key_Escape);
    if (action == "close box") window.close();
    if (action == "Ctrl+Q") QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    if (opening) Control<QPushButton>(window, shell::kIdOpen)->click();

    // The first message must be the question, whatever follows it.
    QVERIFY(!scripted_->messages().empty());
    const auto& question = scripted_->messages().front();
    QCOMPARE(question.kind, MessageKind::Question);
    QCOMPARE(question.buttons, ui::MessageButtons::SaveDiscardCancel);
    QCOMPARE(question.text, QStringLiteral("demo.fls has been changed.\n\nDo you want to save the changes?"));
    QCOMPARE(QFileInfo::exists(Path("kept.fls")), saved);
    // The saved file carries the edited byte at 0x3000.
    if (saved) QCOMPARE(ReadFile(Path("kept.fls")).at(0x3000), edited.at(0x3000));
    if (opening) {
      QVERIFY(window.isVisible());
      QCOMPARE(Text(window, shell::kIdPpmPhoneType), goesOn ? QStringLiteral("5110") : QStringLiteral("3310"));
      QCOMPARE(window.modified(), !goesOn);
    } else {
      QCOMPARE(window.isVisible(), !goesOn);
    }
    if (!goesOn) {
      // Nothing lost: the edit is still there, still marked.
      QVERIFY(ImageBytes(window) == edited || answer == "Save fails");
      QVERIFY(window.modified());
    }
  }

  // Compares the window's free-space label with the command line's report, before and after a
  // write-back that grows the PPM.
  void freeSpaceFollowsEveryEditor() {
    const QString input = Write("demo.fls", DemoBytes());
    OpenThroughDialog(input);
    // The label must read exactly as the command line prints it for the same file.
    QCOMPARE(FreeSpace(), CliFreeSpace(input));
    QCOMPARE(FreeSpace(), QStringLiteral("Free space behind the PPM: %1 bytes").arg(window_->image().PpmFreeSpace()));
    // A write-back that grows the PPM by 16 bytes; the window and the
    // command line agree on what is left.
    const std::int32_t before = window_->image().PpmFreeSpace();
    probe().ending = Probe::Ending::Ok;
    probe().writeBackGrows = 16;
    Control<QPushButton>(*window_, shell::kIdLanguages)->click();
    // Growing the PPM by 16 bytes leaves 16 fewer free, so a free space of N becomes N - 16.
    QCOMPARE(FreeSpace(), QStringLiteral("Free space behind the PPM: %1 bytes").arg(before - 16));
    scripted_->QueueFileName(Path("out.fls"));
    Control<QPushButton>(*window_, shell::kIdSave)->click();
    // After saving, the window and the command line also agree on the written file.
    QCOMPARE(FreeSpace(), CliFreeSpace(Path("out.fls")));
  }

  void crcWarning() {
    OpenThroughDialog(Write("offtable.fls", WithCheckEndOffTable(DemoBytes())));
    // The PPM end field follows the moved check block to 1C0000.
    QCOMPARE(Text(*window_, shell::kIdPpmEnd), QStringLiteral("1C0000"));
    scripted_->QueueFileName(Path("out.fls"));
    Control<QPushButton>(*window_, shell::kIdSave)->click();
    // Exactly one message arrives, and it is the warning.
    QCOMPARE(scripted_->messages().size(), std::size_t{1});
    QCOMPARE(scripted_->messages().front().kind, MessageKind::Warning);
    QCOMPARE(scripted_->messages().front().text,
             QStringLiteral("Kestrix can''t calculate PPM CRC! You have to correct it!"));
    // Still written, with the old CRC left in place.
    const Bytes written = ReadFile(Path("out.fls"));
    QCOMPARE(written.size(), DemoBytes().size());
    const Bytes input = ReadFile(Path("offtable.fls"));
    QVERIFY(std::equal(written.begin() + kCheckEndOffTable - 4, written.begin() + kCheckEndOffTable,
                       input.begin() + kCheckEndOffTable - 4));
  }

  // A save to a folder that does not exist must fail visibly and change nothing.
  void failedWrite() {
    OpenThroughDialog(Write("demo.fls", DemoBytes()));
    const QString target = Path("no-such-folder/out.fls");
    scripted_->QueueFileName(target);
    Control<QPushButton>(*window_, shell::kIdSave)->click();
    QCOMPARE(scripted_->messages().size(), std::size_t{1});
    const auto& message = scripted_->messages().front();
    QCOMPARE(message.kind, MessageKind::Error);
    QVERIFY2(message.text.contains(target), qPrintable(message.text));
    // Neither the target nor any temporary file, hidden ones included, may remain.
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(QDir(Path("")).entryList({"*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
    // Still loaded and savable.
    QCOMPARE(Text(*window_, shell::kIdFileName), Path("demo.fls"));
    QVERIFY(Enabled(*window_, shell::kIdSave));
  }

  // Check values that would not verify once saved (a checksum of 0xFFxx in
  // front of a check block off the CRC table reads back one byte later):
  // Save explains and asks, and writes only on Yes.
  void unverifiedSaveAsksFirst() {
    Bytes bytes = WithCheckEndOffTable(DemoBytes());
    // A separate image, stamped as a save would stamp it, to learn the checksum the file would
    // get.
    FlashImage probe;
    probe.AllocateData(static_cast<std::int32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), probe.data().begin());
    (void)probe.LocatePpm();
    (void)probe.LocateMcu();
    (void)probe.WriteCheckValues();
    // The 16-bit checksum, read big-endian from bytes 34 and 35 of the stamped copy.
    const auto checksum = static_cast<std::uint16_t>(probe.data()[34] << 8 | probe.data()[35]);
    const std::size_t word = 0x200;  // padding of the MCU area
    // Raises the padding word by 0xFF00 minus that checksum, wrapping at 16 bits, to bring the
    // saved checksum to 0xFF00. A checksum of 0x1234, for example, adds 0xECCC.
    const auto value = static_cast<std::uint16_t>((bytes[word] << 8 | bytes[word + 1]) + (0xFF00 - checksum));
    bytes[word] = static_cast<std::uint8_t>(value >> 8);
    bytes[word + 1] = static_cast<std::uint8_t>(value);
    OpenThroughDialog(Write("ffcopy.fls", bytes));

    // No comes first: if Yes came first, unverified.fls would already exist during the No round.
    for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
      scripted_->QueueFileName(Path("unverified.fls"));
      scripted_->QueueAnswer(answer);
      Control<QPushButton>(*window_, shell::kIdSave)->click();
      QVERIFY(!scripted_->messages().empty());
      const auto& asked = scripted_->messages().front();
      QCOMPARE(asked.kind, MessageKind::Warning);
      QCOMPARE(asked.buttons, ui::MessageButtons::YesNo);
      QVERIFY2(asked.text.contains(QStringLiteral("check block would be found ending at 0x1C0001 instead of 0x1C0000")),
               qPrintable(asked.text));
      QVERIFY2(asked.text.contains(QStringLiteral("Save it anyway?")), qPrintable(asked.text));
      QCOMPARE(QFileInfo::exists(Path("unverified.fls")), answer == ui::Answer::Yes);
      // Cleared so that the next round's question is front() again.
      scripted_->ClearRecords();
    }
  }

  void keyboard() {
    MainWindow& window = *window_;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);  // Save is disabled: nothing
    QVERIFY(scripted_->fileDialogs().empty());

    scripted_->QueueFileName(Write("demo.fls", DemoBytes()));
    // Ctrl+O opens through the same file dialog as the "..." button.
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(scripted_->fileDialogs().size(), std::size_t{1});
    QCOMPARE(Text(window, shell::kIdFileName), Path("demo.fls"));

    scripted_->QueueFileCancel();
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(scripted_->fileDialogs().size(), std::size_t{2});
    QVERIFY(scripted_->fileDialogs().back().save);

    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    // Escape closes the window as a rejected dialog.
    QCOMPARE(window.result(), int{QDialog::Rejected});
  }

  // Tab walks the buttons and skips the read-only fields, which a click
  // still reaches; Alt keys press the buttons; F1 is About.
  void keyboardWithoutFields() {
    MainWindow& window = *window_;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    OpenThroughDialog(Write("demo.fls", DemoBytes()));
    Control<QPushButton>(window, shell::kIdOpen)->setFocus();
    QSet<QString> reached;
    // None of the 24 Tab stops may be a line edit.
    for (int i = 0; i < 24; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(focus);
      QVERIFY2(!qobject_cast<QLineEdit*>(focus), qPrintable(focus->objectName()));
      reached.insert(focus->objectName());
    }
    for (int id : {shell::kIdSave, shell::kIdOpen, shell::kIdFonts, shell::kIdViewScreen, shell::kIdAbout, shell::kIdExit}) {
      QVERIFY2(reached.contains(shell::IdName(id)), qPrintable(shell::IdName(id)));
    }
    // Cancel endings, so each Alt press opens and closes its editor without an edit.
    probe().ending = Probe::Ending::Cancel;
    const std::pair<Qt::Key, int> alts[] = {{Qt::Key_F, shell::kIdFonts},     {Qt::Key_L, shell::kIdLanguages},
                                            {Qt::Key_R, shell::kIdRingtones}, {Qt::Key_O, shell::kIdOperators},
                                            {Qt::Key_B, shell::kIdBitmaps},   {Qt::Key_V, shell::kIdViewScreen}};
    for (const auto& [key, id] : alts) {
      // Cleared so each key's record holds only its own editor's ID.
      probe().dialogs.clear();
      // Offscreen, the window is not active again by itself after a dialog.
      window.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&window));
      QTest::keyClick(&window, key, Qt::AltModifier);
      // A mnemonic shows the button pressed for a moment, then clicks it.
      QTRY_COMPARE(probe().dialogs, std::vector<int>{id});
    }
    for (const auto& [key, modifier] : {std::pair{Qt::Key_A, Qt::AltModifier}, std::pair{Qt::Key_F1, Qt::NoModifier}}) {
      QString title;
      // Alt+A clicks a moment later; the box is closed whenever it shows.
      QTimer closer;
      // Runs inside the About box's event loop, where this timer still fires; it records the title
      // and presses the box's OK.
      connect(&closer, &QTimer::timeout, this, [&] {
        if (QWidget* about = QApplication::activeModalWidget()) {
          title = about->windowTitle();
          Control<QPushButton>(*about, shell::kIdOk)->click();
        }
      });
      closer.start(10);
      window.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&window));
      QTest::keyClick(&window, key, modifier);
      QTRY_COMPARE(title, QStringLiteral("About Kestrix"));
      closer.stop();
    }
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* field = Control<QLineEdit>(window, shell::kIdPpmSwType);
    QTest::mouseClick(field, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), field);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_X, Qt::AltModifier);  // Exit, nothing changed: no question
    QTRY_VERIFY(!window.isVisible());
  }

  // The window grows with what it shows: the note of an image with one area
  // takes its lines without squeezing a field.
  void theWindowGrowsWithTheNote() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Both areas, then MCU only, then both again: the note appears and goes, and no field may be
    // squeezed either way.
    for (const Bytes& bytes : {DemoBytes(), WithoutPpm(DemoBytes()), DemoBytes()}) {
      OpenThroughDialog(Write("image.fls", bytes));
      // Lets the layout settle before any sizes are read.
      QCoreApplication::processEvents();
      for (int id : kPpmFields) {
        auto* field = Control<QLineEdit>(*window_, id);
        QVERIFY2(field->height() >= field->sizeHint().height(), qPrintable(AreaNote()));
      }
      auto* note = window_->findChild<QLabel*>(QStringLiteral("areaNote"));
      // The note must be at least as tall as its text needs at its current width.
      QVERIFY(note->height() >= note->heightForWidth(note->width()));
    }
  }

  // Return on a focused button presses it, as Space does.
  void returnPressesTheFocusedButton() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    auto* open = Control<QPushButton>(*window_, shell::kIdOpen);
    open->setFocus();
    scripted_->QueueFileCancel();
    QTest::keyClick(open, Qt::Key_Return);
    // A single file dialog proves that Return pressed Open.
    QCOMPARE(scripted_->fileDialogs().size(), std::size_t{1});
  }

  void exitCloses() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Nothing is modified, so no question is asked before closing.
    Control<QPushButton>(*window_, shell::kIdExit)->click();
    QVERIFY(!window_->isVisible());
  }

  void aboutBox() {
    QString title;
    QString text;
    // Queued before the click, this runs inside the About box's own event loop. It reads the title
    // and every label's text, then presses OK.
    QTimer::singleShot(0, this, [&] {
      QWidget* about = QApplication::activeModalWidget();
      if (!about) return;
      title = about->windowTitle();
      for (auto* label : about->findChildren<QLabel*>()) text += label->text() + QLatin1Char('\n');
      Control<QPushButton>(*about, shell::kIdOk)->click();
    });
    Control<QPushButton>(*window_, shell::kIdAbout)->click();
    QCOMPARE(title, QStringLiteral("About Kestrix"));
    QVERIFY2(text.contains(QStringLiteral("Kestrix")), qPrintable(text));
    // One version: the program's, as kestrix-cli --version gives it.
    QVERIFY2(text.contains(QStringLiteral(KESTRIX_VERSION)), qPrintable(text));
    // The 1.0a from the window title must not appear in the box.
    QVERIFY2(!text.contains(QStringLiteral("1.0a")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Nokia")), qPrintable(text));
    // The box does not remain as a top-level widget after its OK.
    QCOMPARE(QApplication::topLevelWidgets().size(), 1);  // only the main window
  }
};

// Creates the application and runs every private slot; the moc include below supplies the Q_OBJECT
// code for this class.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
