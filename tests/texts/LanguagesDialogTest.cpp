// The "Languages" dialog on the demo image: what its controls show, the
// editing rules, the file buttons through the scripted ui, and OK and Cancel
// through the main window's editor table.

#include <QJsonArray>
#include <QLabel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "gui/DialogTestSupport.h"
#include "gui/EditorRun.h"
#include "gui/GuiTestSupport.h"
#include "gui/MarkingTranslator.h"
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include "fonts/FontSection.h"
#include "texts/LanguageFiles.h"
#include "texts/LanguagesControlIds.h"
#include "texts/LanguagesDialog.h"
#include "texts/PhoneCharacters.h"
#include "texts/TextChain.h"
#include "texts/TextForms.h"
#include "texts/TextPreviewView.h"
#include "texts/Translation.h"
#include "ui/ScriptedUi.h"
#include "ui/TypedText.h"

using namespace kestrix;
using namespace kestrix::guitest;
using namespace kestrix::language_ids;
using shell::MainWindow;

namespace {

// Reads the text field's whole content, line breaks included.
QString Field(QWidget& dialog) { return Control<QPlainTextEdit>(dialog, kIdText)->toPlainText(); }

// Replaces the text field's content as typing would.
void Type(QWidget& dialog, const QString& text) {
  auto* field = Control<QPlainTextEdit>(dialog, kIdText);
  // Selecting all and pressing Delete empties the field through its own key handling, so the
  // dialog sees the change just as it would see a user's.
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Delete);
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // Lines are joined by the Return key, which the field turns into a line break.
    if (i > 0) QTest::keyClick(field, Qt::Key_Return);
    // One key per character, a pair of surrogates included.
    for (const char32_t character : lines[i].toUcs4()) {
      // With Key_unknown and a text, the field inserts that text as typed input, whatever the key
      // code is.
      QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString::fromUcs4(&character, 1), Qt::NoModifier);
    }
  }
}

// The texts the image's bytes hold now, whatever the table says.
std::vector<LanguageBlock> LanguagesInBytes(const FlashImage& image) {
  // Parses the bytes anew, so a table still held in memory cannot hide what OK or Cancel wrote. A
  // failed parse gives an empty list.
  auto parsed = ParseTexts(image);
  return parsed ? parsed.value().languages : std::vector<LanguageBlock>{};
}

}  // namespace

// Drives LanguagesDialog on the demo image through its control IDs. A scripted ui answers file
// dialogs from a queue and records messages instead of showing them.
class LanguagesDialogTest : public QObject {
  Q_OBJECT

 private:
  // Holds every file a test writes, and it is the folder that the image's file name points into.
  QTemporaryDir dir_;
  // Keeps the file dialog calls and the messages of one test; init replaces it so that nothing
  // carries over.
  ui::ScriptedUi scripted_;
  FlashImage image_;
  // The table the dialog edits. Tests read it to see what each keystroke stored.
  LanguageTable languages_;
  // Empty unless a test reads the image's fonts for the preview.
  FontModel fonts_;

  // Builds a path inside the temporary folder.
  QString Path(const QString& name) const { return dir_.filePath(name); }

 private Q_SLOTS:
  void init() {
    // A new scripted ui per test empties the queued file answers and the recorded calls.
    scripted_ = ui::ScriptedUi();
    image_ = DemoImage();
    // Proposals drop everything from this name's first dot on, so Save language on DEUT proposes
    // demo_DEUT.kxl in this folder.
    image_.fileName = Path(QStringLiteral("demo.phone.fls")).toStdString();
    fonts_ = FontModel();
    auto parsed = ParseTexts(image_);
    QVERIFY(parsed.ok());
    // Every test starts from the table parsed from the unedited demo image.
    languages_ = std::move(parsed.value());
  }

  void enterIsOkAndEscapeIsCancel_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter") << int{Qt::Key_Return} << int{QDialog::Accepted};
    QTest::newRow("Escape") << int{Qt::Key_Escape} << int{QDialog::Rejected};
  }
  void enterIsOkAndEscapeIsCancel() {
    QFETCH(int, key);
    QFETCH(int, result);
    LanguagesDialog dialog(image_, languages_, fonts_, scripted_.services());
    dialog.show();
    // -1 is neither result, so the comparison below fails if the key closed nothing.
    dialog.setResult(-1);
    // The key goes to the text list because in the text field Return makes a line break.
    QTest::keyClick(Control<QListWidget>(dialog, kIdTextList), static_cast<Qt::Key>(key));
    QCOMPARE(dialog.result(), result);
    // Either key also hides the dialog.
    QVERIFY(!dialog.isVisible());
  }

  void opensOnTheFirstLanguageAndText() {
    LanguagesDialog dialog(image_, languages_, fonts_, scripted_.services());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Languages"));
    QCOMPARE(Items(dialog, kIdLanguageList), (QStringList{"ENGL", "DEUT", "MAGY", "TURK", "CHIN"}));
    QCOMPARE(Row(dialog, kIdLanguageList), 0);
    QCOMPARE(Items(dialog, kIdTextList).size(), 6);
    QCOMPARE(Row(dialog, kIdTextList), 0);
    QCOMPARE(Field(dialog), QStringLiteral("Menu 3310"));
    // Language 0 holds ID 1. The ID is shown but cannot be edited.
    QCOMPARE(Control<QLineEdit>(dialog, kIdLanguageId)->text(), QStringLiteral("1"));
    QVERIFY(Control<QLineEdit>(dialog, kIdLanguageId)->isReadOnly());
  }

  // The phone's characters reach the widgets as Unicode; line breaks show
  // as such in the field and as spaces in the list.
  void showsDisplayTexts_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("text");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("listed");
    // The columns are the language index, the text index, the ID shown, the field's text and the
    // list's entry. An escape stays as typed in both the field and the list.
    QTest::newRow("escapes") << 0 << 4 << "1" << R"(Price \x7B5\x7D a\x5Cb)" << R"(Price \x7B5\x7D a\x5Cb)";
    QTest::newRow("line break") << 0 << 2 << "1" << "Call\nregister"
                                << "Call register";
    QTest::newRow("table of ID 2") << 1 << 4 << "2" << QString(u8"Grőße Änderung") << QString(u8"Grőße Änderung");
    QTest::newRow("table of ID 12") << 2 << 4 << "12" << QString(u8"Hosszű őr") << QString(u8"Hosszű őr");
    QTest::newRow("table of ID 51") << 3 << 4 << "51" << QString(u8"Seçim Ł") << QString(u8"Seçim Ł");
    // Wide text: each two-byte unit one character.
    QTest::newRow("wide text") << 4 << 1 << "30" << "Menu" << "Menu";
    QTest::newRow("wide text, CJK") << 4 << 0 << "30" << QString(u8"菜单") << QString(u8"菜单");
    // A text that starts with a line break is listed with a leading space.
    QTest::newRow("wide text, line break") << 4 << 2 << "30" << "\nA" << " A";
  }
  void showsDisplayTexts() {
    QFETCH(int, language);
    QFETCH(int, text);
    QFETCH(QString, id);
    QFETCH(QString, field);
    QFETCH(QString, listed);
    LanguagesDialog dialog(image_, languages_, fonts_, scripted_.services());
    Select(dialog, kIdLanguageList, language);
    Select(dialog, kIdTextList, text);
    QCOMPARE(Control<QLineEdit>(dialog, kIdLanguageId)->text(), id);
    QCOMPARE(Field(dialog), field);
    QCOMPARE(Items(dialog, kIdTextList).at(text), listed);
  }

  void selectingALanguageWithFewerTextsTakesItsLast() {
    // DEUT keeps only texts 0 and 1.
    languages_.languages[1].texts.resize(2);
    LanguagesDialog dialog(image_, languages_, fonts_, scripted_.services());
    Select(dialog, kIdTextList, 4);
    Select(dialog, kIdLanguageList, 1);
    // Text 4 does not exist in DEUT, so the last text, index 1, is chosen.
    QCOMPARE(Row(dialog, kIdTextList), 1);
    QCOMPARE(Field(dialog), QStringLiteral("Mitteilungen"));
    // Back in a longer language the index stays where it is now.
    Select(dialog, kIdLanguageList, 0);
    QCOMPARE(Row(dialog, kIdTextList), 1);
  }

  void everyKeystrokeIsStoredAtOnce() {
    LanguagesDialog dialog(image_, languages_, fonts_, scripted_.services());
    Select(dialog, kIdLanguageList, 1);
    Select(dialog, kIdTextList, 3);
    // Typed in DEUT: two lines, the second ending in an escape written out by hand.
    Type(dialog, u8"Größe\nÄ\\x7b");
    // The display form: Windows-1250, line breaks as CR LF, nothing checked.
    QCOMPARE(languages_.languages[1].texts[3], std::string("Gr\xF6\xDF" "e\r\n\xC4\\x7b"));
    // The list updates at once, shows the line break as a space, and keeps its row.
    QCOMPARE(Items(dialog, kIdTextList).at(3), QString(u8"Größe Ä\\x7b"));
    QCOMPARE(Row(dialog, kIdTextList), 3);
    // Selecting another text and coming back shows what was stored.
    Select(dialog, kIdTextList, 0);
    Select(dialog, kIdTextList, 3);
    QCOMPARE(Field(dialog), QString(u8"Größe\nÄ\\x7b"));
  }

  // What the language's character table cannot hold is named under the
  // field while it is typed, never dropped without a word; the rest is
  // stored as typed.
  void charactersWithoutAPhoneFormAreMarked_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("note");  // empty: no note
    QTest::addColumn<QByteArray>("stored");
    // Each note quotes the left-out characters in the order they were typed, separated by commas,
    // and then adds this sentence.
    const QString tail = QStringLiteral(" cannot be stored for this language and will be left out.");
    // In ENGL both CJK characters are named and dropped, which leaves "Menu " with its trailing
    // space.
    QTest::newRow("CJK in ENGL") << 0 << QString(u8"Menu 中文") << QString(u8"\"中\", \"文\"") + tail
                                 << QByteArray("Menu ");
    QTest::newRow("euro and emoji in DEUT") << 1 << QString(u8"€中😀ß") << QString(u8"\"€\", \"中\", \"😀\"") + tail
                                            << QByteArray("\x80\xDF");
    QTest::newRow("a letter of the table") << 1 << QString(u8"Größe") << QString() << QByteArray("Gr\xF6\xDF" "e");
    QTest::newRow("ID 1 has no braces") << 0 << QStringLiteral("a{b}a") << QStringLiteral("\"{\", \"}\"") + tail
                                        << QByteArray("a{b}a");
    // A backslash escape is valid text and draws no note. A backslash that does not start an
    // escape is named, yet the bytes are stored as typed.
    QTest::newRow("an escape is kept") << 0 << QStringLiteral("\\x7B") << QString() << QByteArray("\\x7B");
    QTest::newRow("a lone backslash is not") << 0 << QStringLiteral("a\\b") << QStringLiteral("\"\\\"") + tail
                                             << QByteArray("a\\b");
    // The field's line break is stored as CR LF.
    QTest::newRow("line breaks are kept") << 0 << QStringLiteral("a\nb") << QString() << QByteArray("a\r\nb");
  }
  void charactersWithoutAPhoneFormAreMarked() {
    QFETCH(int, language);
    QFETCH(QString, typed);
    QFETCH(QString, note);
    QFETCH(QByteArray, stored);
    LanguagesDialog dialog(image_, languages_, fonts_, scripted_.services());
    // The dialog is shown because isVisible on the label is false for every child of a hidden
    // dialog.
    dialog.show();
    Select(dialog, kIdLanguageList, language);
    Select(dialog, kIdTextList, 3);
    Type(dialog, typed);
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("leftOutNote"));
    QVERIFY(label);
    auto* field = Control<QPlainTextEdit>(dialog, kIdText);
    QCOMPARE(label->isVisible(), !note.isEmpty());
    QCOMPARE(label->text(), note);
    // The field's background turns to the warning colour only while there is a note.
    QCOMPARE(field->palette().color(QPalette::Base) == ui::WarningFieldColour(), !note.isEmpty());
    if (!note.isEmpty()) QCOMPARE(label->palette().color(QPalette::WindowText), ui::WarningTextColour());
    // The field keeps what was typed, so the user sees what the note means.
    QCOMPARE(Field(dialog), typed);
    // The bytes compared are the table's display form for the chosen language.
    QCOMPARE(QByteArray::fromStdString(languages_.languages[static_cast<std::size_t>(language)].texts[3]), stored);
    // Another text that holds nothing of the kind takes the note away.
    Select(dialog, kIdTextList, 0);
    QVERIFY(!label->isVisible());
    QVERIFY(field->palette().color(QPalette::Base) != ui::WarningFieldColour());
  }

  // Not a check: a text with characters the language cannot hold.
  void screenshots() {
    // Runs only when the variable names a folder, and the picture is written there.
    const QByteArray folder = qgetenv("KESTRIX_SCREENSHOTS");
    if (folder.isEmpty()) QSKIP("KESTRIX_SCREENSHOTS names no folder");
    LanguagesDialog dialog(image_, languages_, fonts_, scripted_.services());
    dialog.show();
    Select(dialog, kIdLanguageList, 1);
    Select(dialog, kIdTextList, 3);
    Type(dialog, QString(u8"Größe €中😀"));
    ScreenShot(dialog, QString::fromLocal8Bit(folder) + "/languages-marked.png");
  }

  void duplicateNamesCopiesAndKeepsTheCopiedLanguage() {
    LanguagesDialog dialog(image_, languages_, fonts_, scripted_.services());
    // Both clicks copy ENGL because the selection stays on the original. The copies are named
    // ENG0, then ENG1.
    Click(dialog, kIdDuplicate);
    Click(dialog, kIdDuplicate);
    QCOMPARE(Items(dialog, kIdLanguageList),
             (QStringList{"ENGL", "DEUT", "MAGY", "TURK", "CHIN", "ENG0", "ENG1"}));
    QCOMPARE(Row(dialog, kIdLanguageList), 0);
    QCOMPARE(languages_.languages[6].texts, languages_.languages[0].texts);
    // The copy keeps the original's language ID, 1.
    QCOMPARE(languages_.languages[6].languageId, 1);
  }

  void deleteSelectsTheNextOrTheLast_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("shownName");
    // The columns are the row selected, the row selected afterwards and the name in that row.
    // Deleting row 4 of 5 leaves row 3, TURK, selected.
    QTest::newRow("first") << 0 << 0 << "DEUT";
    QTest::newRow("middle") << 2 << 2 << "TURK";
    QTest::newRow("last") << 4 << 3 << "TURK";
  }
  void deleteSelectsTheNextOrTheLast() {
    QFETCH(int, selected);
    QFETCH(int, after);
    QFETCH(QString, shownName);
    LanguagesDialog dialog(image_, languages_, fonts_, scripted_.services());
    Select(dialog, kIdLanguageList, selected);
    Click(dialog, kIdDelete);
    QCOMPARE(Items(dialog, kIdLanguageList).size(), 4);
    QCOMPARE(Row(dialog, kIdLanguageList), after);
    QCOMPARE(Items(dialog, kIdLanguageList).at(after), shownName);
    // The deletion reaches the table at once, not only the list.
    QCOMPARE(languages_.languages.size(), std::size_t{4});
  }

  void deletingEveryLanguageLeavesNothingToWorkOn() {
    LanguagesDialog dialog(image_, languages_, fonts_, scripted_.services());
    // Each deletion selects the next row, so five clicks empty the table.
    for (int i = 0; i < 5; ++i) Click(dialog, kIdDelete);
    QVERIFY(languages_.languages.empty());
    QVERIFY(Items(dialog, kIdLanguageList).isEmpty());
    QVERIFY(Items(dialog, kIdTextList).isEmpty());
    QVERIFY(Field(dialog).isEmpty());
    QVERIFY(Control<QLineEdit>(dialog, kIdLanguageId)->text().isEmpty());
    // 1126 and 1127 are the Save language and Load language buttons of the rows below. All four
    // buttons must be disabled.
    for (int id : {kIdDuplicate, kIdDelete, 1126, 1127}) QVERIFY(!Control<QPushButton>(dialog, id)->isEnabled());
    QVERIFY(!Control<QPlainTextEdit>(dialog, kIdText)->isEnabled());
    // The commands themselves do nothing either.
    dialog.Duplicate();
    dialog.Delete();
    dialog.SaveLanguage();
    dialog.LoadLanguage();
    QVERIFY(languages_.languages.empty());
    QVERIFY(scripted_.fileDialogs().empty());
  }

  void fileButtonsAskForTheirFiles_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("proposed");
    // The columns are the button, whether a save dialog opens, the default suffix and the proposed
    // file name in the temporary folder. Only Save All proposes a bare base with no suffix.
    QTest::newRow("Save language") << 1126 << true << "kxl" << "demo_DEUT.kxl";
    QTest::newRow("Load language") << 1127 << false << "kxl" << "demo_DEUT.kxl";
    QTest::newRow("Save langpack") << 1128 << true << "kxl" << "demo_languages.kxl";
    QTest::newRow("Load langpack") << 1129 << false << "kxl" << "demo_DEUT.kxl";
    QTest::newRow("Save All") << 1130 << true << "" << "demo";
  }
  void fileButtonsAskForTheirFiles() {
    QFETCH(int, button);
    QFETCH(bool, save);
    QFETCH(QString, suffix);
    QFETCH(QString, proposed);
    // A byte copy of the image, kept to prove that a cancelled dialog changed nothing.
    const std::vector<std::uint8_t> before(image_.data().begin(), image_.data().end());
    LanguagesDialog dialog(image_, languages_, fonts_, scripted_.services());
    Select(dialog, kIdLanguageList, 1);
    // The next file dialog answers Cancel.
    scripted_.QueueFileCancel();
    Click(dialog, button);

    // Each button opens exactly one dialog, and every one offers the same two filters.
    QCOMPARE(scripted_.fileDialogs().size(), std::size_t{1});
    const auto& call = scripted_.fileDialogs().front();
    QCOMPARE(call.save, save);
    QCOMPARE(call.request.defaultSuffix, suffix);
    QCOMPARE(call.request.initialPath, Path(proposed));
    QCOMPARE(call.request.filters,
             (std::vector<ui::FileFilter>{{QStringLiteral("Language files (*.kxl)"), {QStringLiteral("*.kxl")}},
                                          {QStringLiteral("All files (*.*)"), {QStringLiteral("*")}}}));
    // Cancelled: nothing written, nothing changed.
    QVERIFY(scripted_.messages().empty());
    QVERIFY(std::equal(before.begin(), before.end(), image_.data().begin(), image_.data().end()));
  }

  // A translation reaches the file dialogs' descriptions, not their
  // patterns, and the room line is one sentence with both figures.
  void translationReachesFiltersAndTheRoomLine() {
    // Strings of this context come back in brackets, so a translated string can be told from an
    // untranslated one.
    const guitest::MarkingTranslator marking(QStringLiteral("kestrix::LanguagesDialog"));
    // The type lists' descriptions are marked in the format rows, in one context.
    const guitest::MarkingTranslator formats(QStringLiteral("kestrix::FileFormats"));
    LanguagesDialog dialog(image_, languages_, fonts_, scripted_.services());
    Select(dialog, kIdLanguageList, 1);
    scripted_.QueueFileCancel();
    Click(dialog, kIdSaveLanguage);
    scripted_.QueueFileCancel();
    Click(dialog, kIdExportTranslation);
    const auto& calls = scripted_.fileDialogs();
    QCOMPARE(calls.size(), std::size_t{2});
    // Only the descriptions get brackets. The patterns *.kxl, *.po and * stay as they are.
    QCOMPARE(calls[0].request.filters,
             (std::vector<ui::FileFilter>{{QStringLiteral("[Language files] (*.kxl)"), {QStringLiteral("*.kxl")}},
                                          {QStringLiteral("[All files] (*.*)"), {QStringLiteral("*")}}}));
    QCOMPARE(calls[1].request.filters,
             (std::vector<ui::FileFilter>{{QStringLiteral("[PO files] (*.po)"), {QStringLiteral("*.po")}},
                                          {QStringLiteral("[All files] (*.*)"), {QStringLiteral("*")}}}));
    // The block size and free space of language 1 as the core measures them, filled into a single
    // translated sentence.
    const TextRoom figures = MeasureTextRoom(image_, languages_, 1);
    QCOMPARE(Control<QLabel>(dialog, 1137)->text(),
             QStringLiteral("[This language's block takes %1 bytes; %2 bytes are free behind the PPM.]")
                 .arg(figures.blockBytes)
                 .arg(figures.freeBytes));
  }

  void saveAllWritesOneFilePerLanguage() {
    LanguagesDialog dialog(image_, languages_, fonts_, scripted_.services());
    // With another suffix, out.x gives out_ENGL.kxl and the other four names.
    scripted_.QueueFileName(Path(QStringLiteral("out.x")));
    Click(dialog, 1130);
    for (const char* name : {"ENGL", "DEUT", "MAGY", "TURK", "CHIN"}) {
      QVERIFY2(QFile::exists(Path(QStringLiteral("out_%1.kxl").arg(QLatin1String(name)))), name);
    }
    // Success shows no message, not even a confirmation.
    QVERIFY(scripted_.messages().empty());
  }

  void savingAndLoadingALanguageGivesTheSameSection() {
    LanguagesDialog dialog(image_, languages_, fonts_, scripted_.services());
    Select(dialog, kIdLanguageList, 2);
    Select(dialog, kIdTextList, 5);
    // Typed into text 5 of MAGY. The save below writes it into the image first.
    Type(dialog, u8"Árvíztűrő");
    scripted_.QueueFileName(Path(QStringLiteral("magy.kxl")));
    Click(dialog, 1126);
    // The image as the save left it, including the typed text.
    const std::vector<std::uint8_t> saved(image_.data().begin(), image_.data().end());
    // This edit is in the table only, and the load must undo it.
    Type(dialog, QStringLiteral("not kept"));
    scripted_.QueueFileName(Path(QStringLiteral("magy.kxl")));
    Click(dialog, 1127);
    QVERIFY(scripted_.messages().empty());
    QVERIFY(std::equal(saved.begin(), saved.end(), image_.data().begin(), image_.data().end()));
    // The lists show the loaded table; the language and text stay current.
    QCOMPARE(Row(dialog, kIdLanguageList), 2);
    QCOMPARE(Row(dialog, kIdTextList), 5);
    QCOMPARE(Field(dialog), QString(u8"Árvíztűrő"));
  }

  // A file that cannot be read or written: a message, and the image and the
  // unsaved edits stay as they were.
  void failingFileCommandsSayWhyAndChangeNothing_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("Load language, missing") << 1127 << "missing.kxl" << "The language was not loaded";
    QTest::newRow("Load langpack, missing") << 1129 << "missing.kxl" << "The language pack was not loaded";
    // An empty file column queues the temporary folder itself, a path that names a folder.
    QTest::newRow("Load langpack, a folder") << 1129 << "" << "The language pack was not loaded";
    QTest::newRow("Save language, no folder") << 1126 << "no/such/a.kxl" << "The language was not saved";
    QTest::newRow("Save langpack, no folder") << 1128 << "no/such/a.kxl" << "The language pack was not saved";
  }
  void failingFileCommandsSayWhyAndChangeNothing() {
    QFETCH(int, button);
    QFETCH(QString, file);
    QFETCH(QString, message);
    const std::vector<std::uint8_t> before(image_.data().begin(), image_.data().end());
    LanguagesDialog dialog(image_, languages_, fonts_, scripted_.services());
    // The default selection is language 0, text 0, so this edit goes to ENGL's first text.
    Type(dialog, QStringLiteral("edited"));
    scripted_.QueueFileName(file.isEmpty() ? dir_.path() : Path(file));
    Click(dialog, button);
    QCOMPARE(scripted_.messages().size(), std::size_t{1});
    QCOMPARE(scripted_.messages().front().kind, ui::MessageKind::Warning);
    // Only the start of the message is fixed; the rest is not checked.
    QVERIFY2(scripted_.messages().front().text.startsWith(message), qPrintable(scripted_.messages().front().text));
    QVERIFY(std::equal(before.begin(), before.end(), image_.data().begin(), image_.data().end()));
    // The unsaved edit survives both in the table and in the field.
    QCOMPARE(languages_.languages[0].texts[0], std::string("edited"));
    QCOMPARE(Field(dialog), QStringLiteral("edited"));
  }

  // Typed into a wide-text language: characters become two-byte units; the
  // escape form the field used to show is still taken.
  void wideTextIsTypedAsUnicode_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("phone");
    // Each character becomes two bytes, so three ASCII characters and one CJK character give 8
    // bytes.
    QTest::newRow("characters") << QString(u8"OK 中") << QByteArray("\x00O\x00K\x00 \x4E\x2D", 8);
    // The escape form gives the same bytes as typing the letters themselves.
    QTest::newRow("escapes") << QStringLiteral(R"(\x00M\x00e)") << QByteArray("\x00M\x00" "e", 4);
    // A typed line break becomes a single two-byte unit.
    QTest::newRow("line break") << QStringLiteral("a\nb") << QByteArray("\x00" "a\x00\x0A\x00" "b", 6);
  }
  void wideTextIsTypedAsUnicode() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, phone);
    LanguagesDialog dialog(image_, languages_, fonts_, scripted_.services());
    Select(dialog, kIdLanguageList, 4);
    Select(dialog, kIdTextList, 1);
    Type(dialog, typed);
    // Converts the stored display text back to phone bytes with the language's own ID.
    const auto bytes = DisplayToPhone(languages_.languages[4].texts[1], languages_.languages[4].languageId);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())), phone);
    // Writes the table into the image and reparses it, so the check below reads what the image's
    // bytes hold.
    QVERIFY(RebuildTexts(image_, languages_));
    auto reparsed = ParseTexts(image_);
    QVERIFY(reparsed.ok());
    languages_ = std::move(reparsed.value());
    // In the expected text the escapes vanish and the line break comes back as CR LF.
    QCOMPARE(QString::fromStdString(UnicodeText(languages_.languages[4], languages_.languages[4].texts[1])),
             QString(typed).replace(QStringLiteral(R"(\x00)"), QString()).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
  }

  // The preview under the field is the core's picture of the current text in
  // the chosen set; the note names what the font lacks.
  void previewFollowsTextAndSet() {
    // The fonts are parsed before the dialog is built so that it has sets to offer; without this
    // step fonts_ stays empty.
    const auto fonts = ParseFonts(image_);
    QVERIFY(fonts.ok());
    fonts_ = fonts.value();
    LanguagesDialog dialog(image_, languages_, fonts_, scripted_.services());
    auto* sets = Control<QComboBox>(dialog, 1134);
    QCOMPARE(sets->count(), 4);
    QCOMPARE(sets->currentText(), QStringLiteral("Normal/Normal"));
    QVERIFY(Control<QSpinBox>(dialog, 1135)->value() > 1);
    auto* view = Control<TextPreviewView>(dialog, 1133);
    // Draws the same preview through the core for a given set, language and text. It then compares
    // the pixels, and the view's size hint against the picture's size times the view's scale.
    const auto expect = [&](std::size_t set, std::size_t language, std::size_t text) {
      const LanguageBlock& block = languages_.languages[language];
      const TextPreview wanted = DrawTextPreview(fonts_.sets[set], PhoneCharacterCodes(block, block.texts[text]),
                                                 DisplaySizeOf(image_));
      QVERIFY(view->preview().has_value());
      QCOMPARE(view->preview()->pixels, wanted.pixels);
      QCOMPARE(view->sizeHint(), QSize(wanted.width, wanted.height) * view->scale());
    };
    // Set 1 is the default, Normal/Normal.
    expect(1, 0, 0);
    Select(dialog, kIdLanguageList, 1);
    Select(dialog, kIdTextList, 5);
    expect(1, 1, 5);
    // DEUT's text 5 holds a character the font lacks, and the note names it with its code point.
    QVERIFY(Control<QLabel>(dialog, 1136)->text().contains(QString(u8"ü (U+00FC)")));
    sets->setCurrentIndex(3);
    expect(3, 1, 5);
    // Five lines of 14 rows each need 70 rows. The 48 rows hold 3 whole lines, so 2 run past the
    // display.
    Type(dialog, QStringLiteral("A\nB\nC\nD\nE"));  // five lines of 14 rows on 48
    expect(3, 1, 5);
    QVERIFY2(Control<QLabel>(dialog, 1136)->text().contains(QStringLiteral("2 lines run past the 84 \u00D7 48 display.")),
             qPrintable(Control<QLabel>(dialog, 1136)->text()));
  }

  // The room line: the current block and the free space, updated as the user
  // types; a text that cannot be written says so, and OK is refused with why.
  void roomLineAndOkWhenTextsDoNotFit() {
    LanguagesDialog dialog(image_, languages_, fonts_, scripted_.services());
    dialog.show();
    Select(dialog, kIdLanguageList, 1);
    auto* room = Control<QLabel>(dialog, 1137);
    const auto expected = [&] {
      // Measured afresh from the current table on every call, so the expected text follows the
      // typing.
      const TextRoom figures = MeasureTextRoom(image_, languages_, 1);
      return QStringLiteral("This language's block takes %1 bytes; %2 bytes are free behind the PPM.")
          .arg(figures.blockBytes)
          .arg(figures.freeBytes);
    };
    QCOMPARE(room->text(), expected());
    const QString before = room->text();
    Type(dialog, QStringLiteral("longer text than before"));
    QCOMPARE(room->text(), expected());
    // A longer text must change at least one figure.
    QVERIFY(room->text() != before);

    // The text too long is named by its place in the list, as the user
    // sees it: the third line is text 3.
    Select(dialog, kIdTextList, 2);
    // 256 characters is one more than the 255 a text may hold.
    Type(dialog, QString(256, QLatin1Char('x')));
    const QString tooLong = QStringLiteral(
        "Text 3 in the list of the language \"%1\" is 256 characters long in the phone's form; a text holds at most 255.")
                                .arg(Items(dialog, kIdLanguageList).at(1));
    QCOMPARE(room->text(), tooLong);
    Click(dialog, ui::kIdOk);
    // OK is refused: the dialog stays open and shows one warning that repeats the room line.
    QVERIFY(dialog.isVisible());
    QCOMPARE(scripted_.messages().size(), std::size_t{1});
    QCOMPARE(scripted_.messages().front().kind, ui::MessageKind::Warning);
    QCOMPARE(scripted_.messages().front().text,
             QStringLiteral("The texts do not fit into the image; shorten them before OK.\n\n") + tooLong);

    // 255 characters, the most allowed, let OK close the dialog with Accepted.
    Type(dialog, QString(255, QLatin1Char('x')));
    Click(dialog, ui::kIdOk);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int{QDialog::Accepted});
  }

  void typedCharactersWithoutAFormAreNamed() {
    LanguagesDialog dialog(image_, languages_, fonts_, scripted_.services());
    Type(dialog, QString(u8"Müll"));  // ENGL, ID 1: no ü
    // The note under the field names it once; the room line stays about room.
    auto* note = dialog.findChild<QLabel*>(QStringLiteral("leftOutNote"));
    QVERIFY(note);
    QVERIFY2(note->text().startsWith(QString(u8"\"ü\" cannot be stored")), qPrintable(note->text()));
    auto* room = Control<QLabel>(dialog, 1137);
    // The room line mentions no character, only room.
    QVERIFY2(!room->text().contains(QString(u8"ü")), qPrintable(room->text()));
    Type(dialog, QStringLiteral("Mull"));
    // Once the text has a phone form, the note is either empty or hidden.
    QVERIFY(note->text().isEmpty() || note->isHidden());
  }

  void translationButtonsExportAndImportPoFiles() {
    LanguagesDialog dialog(image_, languages_, fonts_, scripted_.services());
    Select(dialog, kIdLanguageList, 1);
    scripted_.QueueFileName(Path(QStringLiteral("de.po")));
    // 1131 exports the selected language as a PO file, and the proposal is demo_DEUT.po.
    Click(dialog, 1131);
    QCOMPARE(scripted_.fileDialogs().size(), std::size_t{1});
    const auto& exportCall = scripted_.fileDialogs().back();
    QVERIFY(exportCall.save);
    QCOMPARE(exportCall.request.defaultSuffix, QStringLiteral("po"));
    QCOMPARE(exportCall.request.initialPath, Path(QStringLiteral("demo_DEUT.po")));
    QCOMPARE(exportCall.request.filters,
             (std::vector<ui::FileFilter>{{QStringLiteral("PO files (*.po)"), {QStringLiteral("*.po")}},
                                          {QStringLiteral("All files (*.*)"), {QStringLiteral("*")}}}));
    QFile exported(Path(QStringLiteral("de.po")));
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QByteArray po = exported.readAll();
    // The file is exactly what the core's export gives for language 1.
    QCOMPARE(po.toStdString(), ExportTranslation(image_, languages_, 1, 0));

    // Translated: text 1 gets a new text, the rest stays.
    QByteArray translated = po;
    // Changes DEUT's text 1. The PO file is UTF-8, while the table keeps its own display form.
    translated.replace("msgstr \"Mitteilungen\"", "msgstr \"Nachrichten \xC3\x84\"");
    QFile edited(Path(QStringLiteral("de2.po")));
    QVERIFY(edited.open(QIODevice::WriteOnly));
    edited.write(translated);
    edited.close();
    const std::vector<std::uint8_t> bytes(image_.data().begin(), image_.data().end());
    scripted_.QueueFileName(Path(QStringLiteral("de2.po")));
    Click(dialog, 1132);
    QVERIFY(!scripted_.fileDialogs().back().save);
    QCOMPARE(scripted_.messages().size(), std::size_t{1});
    QCOMPARE(scripted_.messages().back().kind, ui::MessageKind::Information);
    // Of DEUT's 6 texts, 1 changed and 5 were kept.
    QCOMPARE(scripted_.messages().back().text,
             QStringLiteral("Translation imported: 1 text changed, 5 kept, 0 skipped (fuzzy)."));
    QCOMPARE(languages_.languages[1].texts[1], std::string("Nachrichten \xC4"));
    QCOMPARE(Items(dialog, kIdTextList).at(1), QString(u8"Nachrichten Ä"));
    // The table changed, the image's bytes wait for OK.
    QVERIFY(std::equal(bytes.begin(), bytes.end(), image_.data().begin(), image_.data().end()));

    // A refused file: a warning naming the entry, and nothing changes.
    translated.replace("msgctxt \"text 4\"", "msgctxt \"text 40\"");
    // Truncate makes the new content replace the old in full.
    QVERIFY(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
    edited.write(translated);
    edited.close();
    // A copy of the table as it was before the refused import.
    const auto table = languages_.languages;
    scripted_.QueueFileName(Path(QStringLiteral("de2.po")));
    Click(dialog, 1132);
    QCOMPARE(scripted_.messages().size(), std::size_t{2});
    QCOMPARE(scripted_.messages().back().kind, ui::MessageKind::Warning);
    QVERIFY2(scripted_.messages().back().text.contains(QStringLiteral("(\"text 40\"): unknown context")),
             qPrintable(scripted_.messages().back().text));
    // A refused file changes no text in any language.
    for (std::size_t i = 0; i < table.size(); ++i) QCOMPARE(languages_.languages[i].texts, table[i].texts);
  }

  // OK and Cancel through the main window's editor table.
  void endingsThroughTheMainWindow_data() {
    QTest::addColumn<int>("command");  // a file button used before the ending, 0 for none
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("first");  // ENGL's first text in the image afterwards
    QTest::newRow("OK writes the edit") << 0 << true << "edited";
    QTest::newRow("Cancel drops the edit") << 0 << false << "Menu 3310";
    // Save langpack writes the table into the image, so Cancel cannot undo the edit.
    QTest::newRow("Cancel after a save keeps it") << 1128 << false << "edited";
    // Load language replaces ENGL's block from engl.kxl, and Cancel keeps that load as well.
    QTest::newRow("Cancel after a load keeps the load") << 1127 << false << "from a file";
  }
  void endingsThroughTheMainWindow() {
    QFETCH(int, command);
    QFETCH(bool, ok);
    QFETCH(QString, first);

    const QString flash = Path(QStringLiteral("demo.fls"));
    WriteFile(flash, DemoBytes());
    // A language file whose first text differs.
    FlashImage other = image_;
    LanguageTable otherLanguages = languages_;
    otherLanguages.languages[0].texts[0] = "from a file";
    QVERIFY(SaveLanguageFile(other, otherLanguages, 0, Path(QStringLiteral("engl.kxl")).toStdString()));

    MainWindow window(scripted_.services());
    QVERIFY(window.OpenFile(flash));
    // Opens the dialog through the main window's command and runs the callback on it.
    const bool ran = RunEditor<LanguagesDialog>(window, shell::kIdLanguages, [&](LanguagesDialog& dialog) {
      Type(dialog, QStringLiteral("edited"));
      if (command != 0) {
        scripted_.QueueFileName(Path(QStringLiteral("engl.kxl")));
        Click(dialog, command);
      }
      Click(dialog, ok ? ui::kIdOk : ui::kIdCancel);
    });
    QVERIFY(ran);
    QVERIFY(scripted_.messages().empty());
    // Reads the window's image bytes, not its table.
    QCOMPARE(QString::fromStdString(LanguagesInBytes(window.image())[0].texts[0]), first);
    // The table the window holds matches the image again.
    const LanguageTable* held = window.document().Find<LanguageTable>();
    QVERIFY(held != nullptr);
    QCOMPARE(QString::fromStdString(held->languages[0].texts[0]), first);
  }

  // A translator's round: the texts dumped as JSON, translated with accented
  // letters, applied with the command-line tool, then seen in the dialog.
  void translatedTextsAppliedWithTheCliShowInTheDialog() {
    const QString flash = Path(QStringLiteral("demo.fls"));
    WriteFile(flash, DemoBytes());
    QProcess cli;
    // Dumps only the languages, as JSON on standard output.
    cli.start(QStringLiteral(KESTRIX_CLI), {QStringLiteral("dump"), flash, QStringLiteral("--only"),
                                            QStringLiteral("languages")});
    // Waits at most 60 seconds for the tool to finish.
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    QJsonObject model = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    QJsonArray languages = model[QStringLiteral("languages")].toArray();
    QCOMPARE(languages.size(), 5);

    const struct {
      int language;
      int text;
      QString translated;
    } changes[] = {
        {1, 1, QString(u8"Grüße und Straße\r\nÜbersicht")},
        {2, 5, QString(u8"Árvíztűrő tükörfúrógép")},
        {3, 2, QString(u8"Seçim listesi \\x7B ün Ł")},
    };
    for (const auto& change : changes) {
      QJsonObject language = languages[change.language].toObject();
      QJsonArray texts = language[QStringLiteral("texts")].toArray();
      // Replaces one text of a language. The JSON arrays are copies, so each level must be written
      // back.
      texts[change.text] = change.translated;
      language[QStringLiteral("texts")] = texts;
      languages[change.language] = language;
    }
    model[QStringLiteral("languages")] = languages;
    QFile json(Path(QStringLiteral("model.json")));
    QVERIFY(json.open(QIODevice::WriteOnly));
    json.write(QJsonDocument(model).toJson());
    json.close();

    const QString applied = Path(QStringLiteral("applied.fls"));
    // Applies the edited model to the flash file and writes the result to a new file.
    cli.start(QStringLiteral(KESTRIX_CLI), {QStringLiteral("apply"), flash, json.fileName(), applied});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);

    MainWindow window(scripted_.services());
    QVERIFY(window.OpenFile(applied));
    QStringList shown;
    const bool ran = RunEditor<LanguagesDialog>(window, shell::kIdLanguages, [&](LanguagesDialog& dialog) {
      for (const auto& change : changes) {
        Select(dialog, kIdLanguageList, change.language);
        Select(dialog, kIdTextList, change.text);
        shown << Field(dialog);
      }
      Click(dialog, ui::kIdCancel);
    });
    QVERIFY(ran);
    // CR LF in the JSON shows as a single line break in the field, and the escape stays as typed.
    QCOMPARE(shown, (QStringList{u8"Grüße und Straße\nÜbersicht", u8"Árvíztűrő tükörfúrógép", u8"Seçim listesi \\x7B ün Ł"}));
  }
};

// Creates the application object the widget tests need and runs every private slot in turn.
QTEST_MAIN(LanguagesDialogTest)
#include "LanguagesDialogTest.moc"
