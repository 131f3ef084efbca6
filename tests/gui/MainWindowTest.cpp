// The main window driven through the scripted ui: opening, the fields and
// enable rules, the file dialogs' requests, saving and its messages.

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "GuiTestSupport.h"
#include "core/CheckValues.h"
#include "shell/MainWindow.h"
#include "ui/ScriptedUi.h"

using namespace kestrix;
using namespace kestrix::guitest;
using shell::MainWindow;
using ui::MessageKind;

Q_DECLARE_METATYPE(kestrix::guitest::Bytes)

namespace {

constexpr int kMcuFields[] = {shell::kIdMcuVersion, shell::kIdMcuPhoneType, shell::kIdMcuSwType,
                              shell::kIdMcuRelease, shell::kIdMcuStart,     shell::kIdMcuEnd};
constexpr int kPpmFields[] = {shell::kIdPpmVersion, shell::kIdPpmPhoneType, shell::kIdPpmSwType,
                              shell::kIdPpmRelease, shell::kIdPpmLanguage,  shell::kIdPpmStart,
                              shell::kIdPpmEnd};
constexpr int kPpmButtons[] = {shell::kIdFonts, shell::kIdRingtones, shell::kIdOperators, shell::kIdLanguages};
constexpr int kMcuButtons[] = {shell::kIdBitmaps, shell::kIdViewScreen};

QString Text(MainWindow& window, int id) {
  auto* field = Control<QLineEdit>(window, id);
  return field ? field->text() : QStringLiteral("<no field %1>").arg(id);
}

bool Enabled(MainWindow& window, int id) {
  auto* button = Control<QPushButton>(window, id);
  return button && button->isEnabled();
}

// Everything a user can see of the window, to compare before and after.
QStringList Snapshot(MainWindow& window) {
  QStringList state;
  for (auto* field : window.findChildren<QLineEdit*>()) state << field->objectName() + "=" + field->text();
  for (auto* button : window.findChildren<QPushButton*>()) {
    state << button->objectName() + (button->isEnabled() ? "+" : "-");
  }
  state.sort();
  return state;
}

Bytes ImageBytes(const MainWindow& window) {
  return Bytes(window.image().data().begin(), window.image().data().end());
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  std::unique_ptr<ui::ScriptedUi> scripted_;
  std::vector<shell::EditorEntry> editors_;
  std::unique_ptr<MainWindow> window_;

  QString Path(const QString& name) const { return dir_.filePath(name); }
  QString Write(const QString& name, const Bytes& bytes) {
    const QString path = Path(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteFile(path, bytes);
    return path;
  }
  // Opens path through the "..." button, as a user would.
  void OpenThroughDialog(const QString& path) {
    scripted_->QueueFileName(path);
    Control<QPushButton>(*window_, shell::kIdOpen)->click();
  }

 private Q_SLOTS:
  void init() {
    QVERIFY(dir_.isValid());
    probe() = Probe{};
    scripted_ = std::make_unique<ui::ScriptedUi>();
    editors_ = ProbeEditors();
    window_ = std::make_unique<MainWindow>(scripted_->services(), editors_);
  }

  void cleanup() {
    QVERIFY2(!scripted_->HasUnusedAnswers(), "a queued answer was never asked for");
    QCOMPARE(scripted_->unanswered(), 0);
    window_.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
  }

  void controlsCaptionsAndStartState() {
    MainWindow& window = *window_;
    QCOMPARE(window.windowTitle(), QStringLiteral("Kestrix 1.0a by Jat"));
    QVERIFY(!window.windowIcon().isNull());

    for (int id : {shell::kIdFileName, 1006, 1007, 1008, 1017, 1018, 1019, 1002, 1003, 1004, 1005, 1012, 1009, 1010}) {
      auto* field = Control<QLineEdit>(window, id);
      QVERIFY2(field, qPrintable(QStringLiteral("field %1").arg(id)));
      QVERIFY(field->isReadOnly());
      QVERIFY(field->text().isEmpty());
      QVERIFY2(!field->accessibleName().isEmpty(), qPrintable(QStringLiteral("field %1").arg(id)));
    }
    const std::pair<int, const char*> buttons[] = {
        {1001, "..."},       {1013, "Fonts"},     {1014, "Languages"},   {1015, "Ringtones"}, {1016, "Bitmaps"},
        {1020, "Operators"}, {1131, "View screen"}, {1043, "About"},    {2, "Exit"}};
    for (const auto& [id, caption] : buttons) {
      auto* button = Control<QPushButton>(window, id);
      QVERIFY2(button, caption);
      QCOMPARE(button->text(), QString::fromLatin1(caption));
    }
    auto* save = Control<QPushButton>(window, shell::kIdSave);
    QVERIFY(save);
    QCOMPARE(save->accessibleName(), QStringLiteral("Save"));
    QCOMPARE(save->iconSize(), QSize(16, 16));

    // Start: nothing to save, no editor.
    QVERIFY(!save->isEnabled());
    for (int id : {1013, 1014, 1015, 1016, 1020, 1131}) QVERIFY(!Enabled(window, id));
    QVERIFY(Enabled(window, shell::kIdOpen));
    QVERIFY(Enabled(window, shell::kIdAbout));

    QStringList groups;
    for (auto* group : window.findChildren<QGroupBox*>()) groups << group->title();
    QCOMPARE(groups, (QStringList{"MCU info", "PPM info"}));
    auto* mcuVersion = Control<QLineEdit>(window, shell::kIdMcuVersion);
    QVERIFY(mcuVersion->parentWidget()->inherits("QGroupBox"));
    QCOMPARE(qobject_cast<QGroupBox*>(mcuVersion->parentWidget())->title(), QStringLiteral("MCU info"));

    // Every field is labelled for keyboard and screen reader users.
    QStringList labels;
    for (auto* label : window.findChildren<QLabel*>()) {
      if (label->buddy()) labels << label->text();
    }
    for (const char* label : {"Flash file:", "Version:", "Phone type:", "SW-Type", "Release:", "Lang.:",
                              "MCU's address in the file:", "PPM's address in the file:"}) {
      QVERIFY2(labels.contains(QString::fromLatin1(label)), label);
    }
  }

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

    const QStringList mcuBefore = [&] {
      QStringList texts;
      for (int id : kMcuFields) texts << Text(window, id);
      return texts;
    }();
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
  }

  void mcuTextWithoutOtherContent() {
    OpenThroughDialog(Write("mcu-only.fls", McuTextOnly(DemoBytes())));
    MainWindow& window = *window_;
    QCOMPARE(Text(window, shell::kIdMcuPhoneType), QStringLiteral("3310"));
    QCOMPARE(Text(window, shell::kIdMcuEnd), QStringLiteral("010000"));
    for (int id : kMcuFields) QVERIFY(!Text(window, id).isEmpty());
    for (int id : kPpmFields) QVERIFY(Text(window, id).isEmpty());
    for (int id : kMcuButtons) QVERIFY(!Enabled(window, id));
    for (int id : kPpmButtons) QVERIFY(!Enabled(window, id));
    QVERIFY(Enabled(window, shell::kIdSave));
    QVERIFY(scripted_->messages().empty());
  }

  void neitherAreaDisablesSaveAgain_data() {
    QTest::addColumn<Bytes>("bytes");
    QTest::newRow("erased flash") << Blank();
    QTest::newRow("empty file") << Bytes{};
  }
  void neitherAreaDisablesSaveAgain() {
    QFETCH(Bytes, bytes);
    OpenThroughDialog(Write("demo.fls", DemoBytes()));
    QVERIFY(Enabled(*window_, shell::kIdSave));
    OpenThroughDialog(Write("blank.fls", bytes));
    QVERIFY(scripted_->messages().empty());
    QVERIFY(!Enabled(*window_, shell::kIdSave));
    for (auto* field : window_->findChildren<QLineEdit*>()) {
      if (field->objectName() != shell::IdName(shell::kIdFileName)) QVERIFY(field->text().isEmpty());
    }
    QCOMPARE(Text(*window_, shell::kIdFileName), Path("blank.fls"));
  }

  void damagedPpmIsExplainedOnce() {
    OpenThroughDialog(Write("damaged.fls", WithDamagedPpm(DemoBytes())));
    QCOMPARE(scripted_->messages().size(), std::size_t{1});
    const auto& message = scripted_->messages().front();
    QCOMPARE(message.kind, MessageKind::Warning);
    QVERIFY2(message.text.contains(QStringLiteral("PPM at 0x140000 is damaged")), qPrintable(message.text));
    for (int id : kPpmFields) QVERIFY(Text(*window_, id).isEmpty());
    for (int id : kPpmButtons) QVERIFY(!Enabled(*window_, id));
    QVERIFY(!Text(*window_, shell::kIdMcuVersion).isEmpty());
    // The damaged marker still ends the MCU area.
    QCOMPARE(Text(*window_, shell::kIdMcuEnd), QStringLiteral("140000"));
  }

  void openDialogRequest() {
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
    QCOMPARE(QString::fromStdString(window_->image().fileName), Path("demo.fls"));
  }

  void defaultSaveName_data() {
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("plain") << "flash/phone.fls" << "flash/phone(edited).fls";
    QTest::newRow("two dots in the name") << "flash/phone.v5.bin" << "flash/phone(edited).fls";
    QTest::newRow("no extension") << "flash/phone" << "flash/phone(edited).fls";
    // The first "." of the whole path cuts it, even in a folder name.
    QTest::newRow("dot in a folder") << "my.files/phone.fls" << "my(edited).fls";
  }
  void defaultSaveName() {
    QFETCH(QString, loaded);
    QFETCH(QString, proposed);
    if (dir_.path().contains(QLatin1Char('.'))) QSKIP("the temporary folder's path has a dot of its own");
    OpenThroughDialog(Write(loaded, DemoBytes()));
    const Bytes bytes = ImageBytes(*window_);

    scripted_->QueueFileCancel();
    Control<QPushButton>(*window_, shell::kIdSave)->click();
    const auto& call = scripted_->fileDialogs().back();
    QVERIFY(call.save);
    QCOMPARE(call.request.initialPath, Path(proposed));
    QCOMPARE(call.request.defaultSuffix, QStringLiteral("fls"));
    QCOMPARE(call.request.filters, scripted_->fileDialogs().front().request.filters);
    // Cancelled: nothing written, the image not even stamped.
    QVERIFY(!QFileInfo::exists(Path(proposed)));
    QVERIFY(ImageBytes(*window_) == bytes);
  }

  void saveWritesWhatTheCliWrites() {
    const QString input = Write("demo.fls", DemoBytes());
    OpenThroughDialog(input);
    scripted_->QueueFileName(Path("window.fls"));
    Control<QPushButton>(*window_, shell::kIdSave)->click();
    QVERIFY(scripted_->messages().empty());

    QProcess cli;
    cli.start(QStringLiteral(KESTRIX_CLI), {QStringLiteral("save"), input, Path("cli.fls")});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);

    const Bytes fromWindow = ReadFile(Path("window.fls"));
    QVERIFY(!fromWindow.empty());
    QVERIFY(fromWindow == ReadFile(Path("cli.fls")));
    // The image stays loaded, stamped, and is what was written.
    QVERIFY(ImageBytes(*window_) == fromWindow);
    QCOMPARE(QString::fromStdString(window_->image().fileName), input);
    QVERIFY(ReadFile(input) == DemoBytes());  // the input file itself is never touched
  }

  void crcWarning() {
    OpenThroughDialog(Write("offtable.fls", WithCheckEndOffTable(DemoBytes())));
    QCOMPARE(Text(*window_, shell::kIdPpmEnd), QStringLiteral("1C0000"));
    scripted_->QueueFileName(Path("out.fls"));
    Control<QPushButton>(*window_, shell::kIdSave)->click();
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

  void failedWrite() {
    OpenThroughDialog(Write("demo.fls", DemoBytes()));
    const QString target = Path("no-such-folder/out.fls");
    scripted_->QueueFileName(target);
    Control<QPushButton>(*window_, shell::kIdSave)->click();
    QCOMPARE(scripted_->messages().size(), std::size_t{1});
    const auto& message = scripted_->messages().front();
    QCOMPARE(message.kind, MessageKind::Error);
    QVERIFY2(message.text.contains(target), qPrintable(message.text));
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
    FlashImage probe;
    probe.AllocateData(static_cast<std::int32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), probe.data().begin());
    probe.LocatePpm();
    probe.LocateMcu();
    (void)probe.WriteCheckValues();
    const auto checksum = static_cast<std::uint16_t>(probe.data()[34] << 8 | probe.data()[35]);
    const std::size_t word = 0x200;  // padding of the MCU area
    const auto value = static_cast<std::uint16_t>((bytes[word] << 8 | bytes[word + 1]) + (0xFF00 - checksum));
    bytes[word] = static_cast<std::uint8_t>(value >> 8);
    bytes[word + 1] = static_cast<std::uint8_t>(value);
    OpenThroughDialog(Write("ffcopy.fls", bytes));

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
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(scripted_->fileDialogs().size(), std::size_t{1});
    QCOMPARE(Text(window, shell::kIdFileName), Path("demo.fls"));

    scripted_->QueueFileCancel();
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(scripted_->fileDialogs().size(), std::size_t{2});
    QVERIFY(scripted_->fileDialogs().back().save);

    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int{QDialog::Rejected});
  }

  void exitCloses() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    Control<QPushButton>(*window_, shell::kIdExit)->click();
    QVERIFY(!window_->isVisible());
  }

  void aboutBox() {
    QString title;
    QString text;
    QTimer::singleShot(0, this, [&] {
      QWidget* about = QApplication::activeModalWidget();
      if (!about) return;
      title = about->windowTitle();
      for (auto* label : about->findChildren<QLabel*>()) text += label->text() + QLatin1Char('\n');
      Control<QPushButton>(*about, shell::kIdOk)->click();
    });
    Control<QPushButton>(*window_, shell::kIdAbout)->click();
    QCOMPARE(title, QStringLiteral("About Kestrix"));
    QVERIFY2(text.contains(QStringLiteral("Kestrix 1.0a")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral(KESTRIX_VERSION)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Nokia")), qPrintable(text));
    QCOMPARE(QApplication::topLevelWidgets().size(), 1);  // only the main window
  }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
