// The ui adapter's own logic: file type lists, what Qt's file dialog makes
// of them, the sound source, the scripted services, the helpers the dialogs
// share (messages as sentences, paths, the tool button); and the shell's
// artwork.

#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "shell/Artwork.h"
#include "ui/EditGuard.h"
#include "ui/FileFilter.h"
#include "ui/ImageText.h"
#include "ui/KeyboardAccess.h"
#include "ui/PathText.h"
#include "ui/PixelZoom.h"
#include "ui/QtSoundOutput.h"
#include "ui/QtUi.h"
#include "ui/ScriptedUi.h"
#include "ui/ToolButton.h"
#include "ui/TypedText.h"

using namespace kestrix;
using ui::FileFilter;

// Alt keys as the desktop gives them (the offscreen platform has none).
extern Q_GUI_EXPORT void qt_set_sequence_auto_mnemonic(bool on);

Q_DECLARE_METATYPE(std::vector<kestrix::ui::FileFilter>)

class UiTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // NEWUIHELPER: a helper with logic of its own is tested here.
  void initTestCase() { qt_set_sequence_auto_mnemonic(true); }

  // Typed text into the image's 8-bit form: what has no Windows-1250 form,
  // or what the feature drops, is named once each in typed order; a stand-in
  // keeps its place for a parser.
  void typedTextNamesWhatIsLeftOut() {
    const ui::TypedText plain = ui::ConvertTypedText(QString(u8"Grüße"));
    QCOMPARE(QByteArray::fromStdString(plain.bytes), QByteArray("Gr\xFC\xDF" "e"));
    QCOMPARE(plain.leftOut, QString());

    const ui::TypedText mixed = ui::ConvertTypedText(QString(u8"a中€😀中b"));
    QCOMPARE(QByteArray::fromStdString(mixed.bytes), QByteArray("a\x80" "b"));
    QCOMPARE(mixed.leftOut, QString(u8"中😀"));

    // The feature drops "b" and the euro sign: they are named in typed order.
    const auto dropB = [](std::string_view bytes) {
      std::vector<std::size_t> at;
      for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == 'b' || bytes[i] == '\x80') at.push_back(i);
      }
      return at;
    };
    QCOMPARE(ui::ConvertTypedText(QString(u8"b中€b"), dropB).leftOut, QString(u8"b中€"));

    const ui::TypedText parsed = ui::ConvertTypedText(QString(u8"0A 中1"), {}, '?');
    QCOMPARE(QByteArray::fromStdString(parsed.bytes), QByteArray("0A ?1"));
    QCOMPARE(parsed.leftOut, QString(u8"中"));

    QCOMPARE(ui::LeftOutNote::Sentence(QString(u8"中\t"), QStringLiteral("here")),
             QString(u8"\"中\", \"U+0009\" cannot be stored here and will be left out."));
  }

  // Fit takes the largest integer pitch that shows the whole picture with
  // its closing border line; the steps stay within the levels.
  // A core message in a box: a capital first letter and one full stop; an
  // empty message stays empty.
  void messageSentence_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("plain") << "cannot open x.fls: no such file" << "Cannot open x.fls: no such file.";
    QTest::newRow("has its stop") << "section 2 is damaged." << "Section 2 is damaged.";
    QTest::newRow("non-ASCII start") << u8"ügyes" << u8"Ügyes.";
    QTest::newRow("empty") << QString() << QString();
  }
  void messageSentence() {
    QFETCH(QString, message);
    QFETCH(QString, sentence);
    QCOMPARE(ui::MessageSentence(message.toStdString()), sentence);
  }

  // File names go to the file functions as the file system's bytes and come
  // back unchanged, whatever script they are in. On Linux those bytes are
  // UTF-8, the bytes every editor passed before they shared this helper.
  void pathsRoundTrip() {
    for (const QString& path : {QStringLiteral("/tmp/demo.fls"), QString(u8"/tmp/Grüße/телефон 中.fls")}) {
      const std::string bytes = ui::PathBytes(path);
      QCOMPARE(ui::PathText(bytes), path);
#ifdef Q_OS_LINUX
      QCOMPARE(QByteArray::fromStdString(bytes), path.toUtf8());
#endif
    }
  }

  void zoomPitches() {
    QCOMPARE(ui::FitPitch(8, 8, QSize(481, 326)), 40);
    QCOMPARE(ui::FitPitch(87, 50, QSize(481, 326)), 5);
    QCOMPARE(ui::FitPitch(16, 24, QSize(257, 289)), 12);
    QCOMPARE(ui::FitPitch(255, 255, QSize(481, 326)), ui::kMinPitch);
    QCOMPARE(ui::FitPitch(1, 1, QSize(481, 326)), ui::kMaxPitch);
    QCOMPARE(ui::SteppedPitch(40, ui::ZoomStep::In), 48);
    QCOMPARE(ui::SteppedPitch(48, ui::ZoomStep::In), 48);
    QCOMPARE(ui::SteppedPitch(7, ui::ZoomStep::In), 8);
    QCOMPARE(ui::SteppedPitch(7, ui::ZoomStep::Out), 6);
    QCOMPARE(ui::SteppedPitch(3, ui::ZoomStep::Out), 3);

    ui::GridZoom zoom(QSize(481, 326));
    QCOMPARE(zoom.Pitch(8, 8), 40);
    zoom.Apply(ui::ZoomStep::Out, 8, 8);
    QCOMPARE(zoom.Pitch(8, 8), 32);
    QCOMPARE(zoom.Pitch(80, 8), 32);  // a fixed pitch stays when the picture grows
    QCOMPARE(zoom.AreaSize(80, 8), QSize(32 * 80 + 1, 326));
    zoom.Apply(ui::ZoomStep::Fit, 80, 8);
    QCOMPARE(zoom.Pitch(80, 8), 6);
    QCOMPARE(zoom.AreaSize(80, 8), QSize(481, 326));
  }

  void windowsFilterLists_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<std::vector<FileFilter>>("expected");
    QTest::newRow("flash files") << "Flash files (*.fls; *.bin)|*.fls;*.bin|All files (*.*)|*.*||"
                                 << std::vector<FileFilter>{{"Flash files (*.fls; *.bin)", {"*.fls", "*.bin"}},
                                                            {"All files (*.*)", {"*"}}};
    QTest::newRow("blanks around patterns") << "Fonts|*.kxf ; *.KXF|"
                                            << std::vector<FileFilter>{{"Fonts", {"*.kxf", "*.KXF"}}};
    QTest::newRow("text without patterns dropped") << "Text files|*.txt|Dangling"
                                                   << std::vector<FileFilter>{{"Text files", {"*.txt"}}};
    QTest::newRow("empty patterns dropped") << "Nothing||Bitmaps|*.bmp||"
                                            << std::vector<FileFilter>{{"Bitmaps", {"*.bmp"}}};
    QTest::newRow("empty") << "" << std::vector<FileFilter>{};
  }
  void windowsFilterLists() {
    QFETCH(QString, list);
    QFETCH(std::vector<FileFilter>, expected);
    const std::vector<FileFilter> parsed = ui::ParseWindowsFilterList(list);
    QCOMPARE(parsed.size(), expected.size());
    for (std::size_t i = 0; i < parsed.size(); ++i) {
      QCOMPARE(parsed[i].text, expected[i].text);
      QCOMPARE(parsed[i].patterns, expected[i].patterns);
    }
  }

  // The user must see the texts exactly, while Qt filters by the patterns
  // (in both cases).
  void qtFileDialogShowsTheTextsAndFiltersByThePatterns() {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    QStringList filters;
    for (const FileFilter& filter : ui::FlashFileFilters()) filters << ui::QtNameFilter(filter);
    dialog.setNameFilters(filters);

    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    QCOMPARE(types->count(), 2);
    QCOMPARE(types->itemText(0), QStringLiteral("Flash files (*.fls; *.bin)"));
    QCOMPARE(types->itemText(1), QStringLiteral("All files (*.*)"));

    auto* model = dialog.findChild<QFileSystemModel*>();
    QVERIFY(model);
    QCOMPARE(model->nameFilters(), (QStringList{"*.fls", "*.bin", "*.FLS", "*.BIN"}));
    dialog.selectNameFilter(filters[1]);
    QCOMPARE(model->nameFilters(), QStringList{"*"});
  }

  void pcmSource_data() {
    QTest::addColumn<qint64>("position");
    QTest::addColumn<bool>("looping");
    QTest::addColumn<qint64>("asked");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("once from the start") << qint64{0} << false << qint64{100} << QByteArray("abcdef");
    QTest::newRow("once from the middle") << qint64{2} << false << qint64{100} << QByteArray("cdef");
    QTest::newRow("once from the end") << qint64{6} << false << qint64{100} << QByteArray();
    QTest::newRow("looping wraps to the start") << qint64{4} << true << qint64{10} << QByteArray("efabcdefab");
  }
  void pcmSource() {
    QFETCH(qint64, position);
    QFETCH(bool, looping);
    QFETCH(qint64, asked);
    QFETCH(QByteArray, expected);
    ui::PcmSource source(QByteArray("abcdef"), position, looping);
    QByteArray got;
    // In small reads, as an audio sink takes it.
    while (got.size() < asked) {
      const QByteArray piece = source.read(std::min<qint64>(3, asked - got.size()));
      if (piece.isEmpty()) break;
      got += piece;
    }
    QCOMPARE(got, expected);
  }

  void emptyLoopNeverSpins() {
    ui::PcmSource source(QByteArray(), 0, true);
    QCOMPARE(source.read(16), QByteArray());
  }

  void scriptedAnswersInOrderAndUnansweredAsCancel() {
    ui::ScriptedUi scripted;
    ui::Ui services = scripted.services();
    scripted.QueueFileName(QStringLiteral("/a.fls"));
    scripted.QueueFileCancel();
    scripted.QueueAnswer(ui::Answer::Yes);
    QCOMPARE(services.files.GetOpenFileName(nullptr, {}), std::optional<QString>(QStringLiteral("/a.fls")));
    QCOMPARE(services.files.GetSaveFileName(nullptr, {}), std::optional<QString>());
    QCOMPARE(services.messages.Ask(nullptr, ui::MessageKind::Question, QStringLiteral("Sure?"),
                                   ui::MessageButtons::YesNo),
             ui::Answer::Yes);
    QCOMPARE(scripted.unanswered(), 0);
    QVERIFY(!scripted.HasUnusedAnswers());

    QCOMPARE(services.files.GetOpenFileName(nullptr, {}), std::optional<QString>());
    QCOMPARE(services.messages.Ask(nullptr, ui::MessageKind::Question, QStringLiteral("Again?"),
                                   ui::MessageButtons::YesNo),
             ui::Answer::No);
    QCOMPARE(services.fonts.ChooseFont(nullptr, QFont()), std::optional<QFont>());
    QCOMPARE(scripted.unanswered(), 3);
    QCOMPARE(scripted.fileDialogs().size(), std::size_t{3});
    QCOMPARE(scripted.messages().size(), std::size_t{2});
    QCOMPARE(scripted.messages()[1].text, QStringLiteral("Again?"));

    const std::uint8_t samples[4] = {1, 2, 3, 4};
    scripted.SetSoundAvailable(false);
    QVERIFY(!services.sound.Load({}, samples));
    QVERIFY(!services.sound.Play(0, false));
  }

  void toolButtonDrawsPictureAtThreeThreeClipped() {
    QPixmap picture(40, 40);
    picture.fill(Qt::magenta);
    ui::ToolButton button(picture, QStringLiteral("Pencil"));
    button.setFixedSize(20, 20);
    const QImage drawn = button.grab().toImage();
    QCOMPARE(drawn.size(), QSize(20, 20));
    QCOMPARE(drawn.pixelColor(3, 3), QColor(Qt::magenta));
    QCOMPARE(drawn.pixelColor(19, 19), QColor(Qt::magenta));  // clipped, not shrunk
    QVERIFY(drawn.pixelColor(2, 2) != QColor(Qt::magenta));
    QVERIFY(drawn.pixelColor(3, 2) != QColor(Qt::magenta));
    QVERIFY(drawn.pixelColor(2, 3) != QColor(Qt::magenta));
    QCOMPARE(button.accessibleName(), QStringLiteral("Pencil"));
  }

  void toolButtonPushedOnlyByItsOwner() {
    QPixmap picture(8, 8);
    picture.fill(Qt::darkGreen);
    ui::ToolButton button(picture, QStringLiteral("Line"));
    const QImage raised = button.grab().toImage();
    int clicks = 0;
    connect(&button, &QPushButton::clicked, this, [&] { ++clicks; });
    button.click();
    QCOMPARE(clicks, 1);
    QVERIFY(!button.pushed());
    QCOMPARE(button.grab().toImage(), raised);

    button.SetPushed(true);
    QVERIFY(button.pushed());
    const QImage pushed = button.grab().toImage();
    QVERIFY(pushed != raised);
    button.click();
    QVERIFY(button.pushed());
    button.SetPushed(false);
    QCOMPARE(button.grab().toImage(), raised);
  }

  // A screen reader hears which tool is in use: the pushed look is the
  // button's checked state, which only the owner sets.
  void toolButtonTellsScreenReadersItIsPushed() {
    ui::ToolButton button(QPixmap(8, 8), QStringLiteral("Pencil"));
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&button);
    QVERIFY(spoken);
    QVERIFY(spoken->state().checkable);
    QVERIFY(!spoken->state().checked);
    button.SetPushed(true);
    QVERIFY(spoken->state().checked);
    button.click();
    QVERIFY(spoken->state().checked);
    button.SetPushed(false);
    QVERIFY(!spoken->state().checked);
  }

  // Esc and the close box ask before a dialog's edits go; Cancel and a
  // dialog without edits do not.
  void editGuard_data() {
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QString>("how");  // "Esc", "close box" or "Cancel"
    QTest::addColumn<int>("answer");   // -1: none queued
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    const int discard = static_cast<int>(ui::Answer::Discard);
    const int keep = static_cast<int>(ui::Answer::Cancel);
    QTest::newRow("no edits, Esc") << false << "Esc" << -1 << false << true;
    QTest::newRow("no edits, close box") << false << "close box" << -1 << false << true;
    QTest::newRow("Esc, keep editing") << true << "Esc" << keep << true << false;
    QTest::newRow("Esc, discard") << true << "Esc" << discard << true << true;
    QTest::newRow("close box, keep editing") << true << "close box" << keep << true << false;
    QTest::newRow("close box, discard") << true << "close box" << discard << true << true;
    QTest::newRow("Cancel does not ask") << true << "Cancel" << -1 << false << true;
  }
  void editGuard() {
    QFETCH(bool, edited);
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    ui::ScriptedUi scripted;
    QDialog dialog;
    auto* field = new QLineEdit(&dialog);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    int model = 1;
    ui::GuardEdits(&dialog, scripted.services(), model);
    if (edited) model = 2;
    if (answer >= 0) scripted.QueueAnswer(static_cast<ui::Answer>(answer));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    field->setFocus();
    if (how == "Esc") {
      QTest::keyClick(field, Qt::Key_Escape);
    } else if (how == "close box") {
      dialog.close();
    } else {
      cancel->click();
    }
    QCOMPARE(dialog.isVisible(), !closed);
    if (closed) QCOMPARE(dialog.result(), int{QDialog::Rejected});
    QCOMPARE(scripted.messages().size(), std::size_t{asked ? 1u : 0u});
    if (asked) {
      QCOMPARE(scripted.messages()[0].text, QStringLiteral("Discard the changes made in this dialog?"));
      QCOMPARE(scripted.messages()[0].buttons, ui::MessageButtons::DiscardKeepEditing);
    }
  }

  // What the dialog wrote into the image is not its to lose: after Rebase
  // only later edits ask.
  void editGuardRebase() {
    ui::ScriptedUi scripted;
    QDialog dialog;
    int model = 1;
    ui::EditGuard* guard = ui::GuardEdits(&dialog, scripted.services(), model);
    model = 2;
    QVERIFY(guard->edited());
    guard->Rebase();
    QVERIFY(!guard->edited());
    model = 3;
    QVERIFY(guard->edited());
  }

  // Each button and each label of a field that takes the keyboard focus
  // gets an Alt key of its own; keys already given stay, the text around
  // the '&' stays the caption, and a label of a field Tab skips gets none.
  void altKeysForEveryControl() {
    QDialog dialog;
    auto* open = new QPushButton(QStringLiteral("&Open"), &dialog);
    auto* saveAll = new QPushButton(QStringLiteral("Save all"), &dialog);
    auto* saveAs = new QPushButton(QStringLiteral("Save as..."), &dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto* dots = new QPushButton(QStringLiteral("..."), &dialog);
    auto* xSize = new QLineEdit(&dialog);
    auto* xLabel = new QLabel(QStringLiteral("X Size:"), &dialog);
    xLabel->setBuddy(xSize);
    auto* shown = new QLineEdit(&dialog);
    shown->setFocusPolicy(Qt::ClickFocus);
    auto* shownLabel = new QLabel(QStringLiteral("Version:"), &dialog);
    shownLabel->setBuddy(shown);
    ui::AddAltKeys(&dialog);

    const std::vector<std::pair<QString, QString>> captions = {
        {open->text(), "Open"}, {saveAll->text(), "Save all"}, {saveAs->text(), "Save as..."},
        {ok->text(), "OK"},     {xLabel->text(), "X Size:"}};
    QSet<QChar> keys;
    for (const auto& [text, caption] : captions) {
      QCOMPARE(ui::WithoutAltKey(text), caption);
      const qsizetype amp = text.indexOf(QLatin1Char('&'));
      QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
      const QChar key = text.at(amp + 1).toLower();
      QVERIFY2(!keys.contains(key), qPrintable(text));
      keys.insert(key);
    }
    QCOMPARE(open->text(), QStringLiteral("&Open"));
    QCOMPARE(dots->text(), QStringLiteral("..."));
    QCOMPARE(shownLabel->text(), QStringLiteral("Version:"));
  }

  // Return and Enter on a focused push button press that button, not the
  // dialog's default; Space did so before.
  void returnPressesTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int{Qt::Key_Return};
    QTest::newRow("Enter") << int{Qt::Key_Enter};
    QTest::newRow("Space") << int{Qt::Key_Space};
  }
  void returnPressesTheFocusedButton() {
    QFETCH(int, key);
    QDialog dialog;
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* other = new QPushButton(QStringLiteral("Add"), &dialog);
    other->setAutoDefault(false);
    int pressed = 0;
    connect(other, &QPushButton::clicked, &dialog, [&] { ++pressed; });
    ui::AddKeyboardAccess(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    other->setFocus();
    QTest::keyClick(other, static_cast<Qt::Key>(key));
    QCOMPARE(pressed, 1);
    QVERIFY(dialog.isVisible());
  }

  // The program's questions: the Save / Discard / Cancel one and the one
  // before a dialog's edits go have an Alt key on every button, and Esc on
  // the latter keeps editing.
  void questionsHaveAltKeys_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("altKey");
    QTest::addColumn<int>("answer");
    QTest::newRow("save, discard, cancel")
        << static_cast<int>(ui::MessageButtons::SaveDiscardCancel) << QStringList{"Save", "Discard", "Cancel"}
        << int{Qt::Key_D} << static_cast<int>(ui::Answer::Discard);
    QTest::newRow("discard, keep editing")
        << static_cast<int>(ui::MessageButtons::DiscardKeepEditing) << QStringList{"Discard", "Keep editing"}
        << int{Qt::Key_D} << static_cast<int>(ui::Answer::Discard);
    QTest::newRow("Esc keeps editing") << static_cast<int>(ui::MessageButtons::DiscardKeepEditing)
                                       << QStringList{"Discard", "Keep editing"} << int{Qt::Key_Escape}
                                       << static_cast<int>(ui::Answer::Cancel);
  }
  void questionsHaveAltKeys() {
    QFETCH(int, buttons);
    QFETCH(QStringList, captions);
    QFETCH(int, altKey);
    QFETCH(int, answer);
    ui::QtUi qt;
    QStringList shown;
    QTimer::singleShot(0, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      QSet<QChar> keys;
      for (QAbstractButton* button : box->buttons()) {
        const QString text = button->text();
        shown << ui::WithoutAltKey(text);
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        QVERIFY2(amp >= 0, qPrintable(text));
        QVERIFY2(!keys.contains(text.at(amp + 1).toLower()), qPrintable(text));
        keys.insert(text.at(amp + 1).toLower());
      }
      QVERIFY(QTest::qWaitForWindowActive(box));
      if (altKey == Qt::Key_Escape) {
        QTest::keyClick(box, Qt::Key_Escape);
      } else {
        QTest::keyClick(box, static_cast<Qt::Key>(altKey), Qt::AltModifier);
        // A mnemonic shows the button pressed for a moment, then clicks it.
        if (!QTest::qWaitFor([box] { return !box->isVisible(); })) box->button(QMessageBox::Cancel)->click();
      }
      // Never hang; and a key that did nothing gives the other answer.
      if (QApplication::activeModalWidget() == box) {
        box->button(altKey == Qt::Key_Escape ? QMessageBox::Discard : QMessageBox::Cancel)->click();
      }
    });
    const ui::Answer got = qt.Ask(nullptr, ui::MessageKind::Question, QStringLiteral("?"),
                                  static_cast<ui::MessageButtons>(buttons));
    shown.sort();
    captions.sort();
    QCOMPARE(shown, captions);
    QCOMPARE(static_cast<int>(got), answer);
  }

  void artwork() {
    const QImage floppy = shell::FloppyPixmap().toImage();
    QCOMPARE(floppy.size(), QSize(16, 16));
    QCOMPARE(floppy.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(floppy.pixelColor(14, 1).alpha(), 0);  // the cut corner
    QCOMPARE(floppy.pixelColor(8, 8).alpha(), 255);
    const QIcon icon = shell::ProgramIcon();
    for (int size : {16, 32, 48, 256}) {
      QCOMPARE(icon.pixmap(size).size(), QSize(size, size));
      const QImage image = icon.pixmap(size).toImage();
      QCOMPARE(image.pixelColor(size / 2, size / 3).alpha(), 255);  // the display, opaque
      QCOMPARE(image.pixelColor(0, size / 2).alpha(), 0);           // beside the phone, clear
    }
  }
};

QTEST_MAIN(UiTest)
#include "UiTest.moc"
