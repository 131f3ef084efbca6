// The "Operators" dialog on the demo image: what its controls show, the
// field rules (code checks, names cut or refused), adding and deleting, the
// file buttons through the scripted ui, and OK and Cancel through the main
// window's editor table.

#include <functional>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "gui/DialogTestSupport.h"
#include "gui/EditorRun.h"
#include "gui/GuiTestSupport.h"
#include "gui/MarkingTranslator.h"
#include "operators/OperatorFiles.h"
#include "operators/OperatorSection.h"
#include "operators/OperatorsControlIds.h"
#include "operators/OperatorsDialog.h"
#include "ui/NumberField.h"
#include "ui/ScriptedUi.h"
#include "ui/TypedText.h"

using namespace kestrix;
using namespace kestrix::guitest;
using namespace kestrix::operator_ids;
using shell::MainWindow;

namespace {

// Empties a field with the keyboard, then types into it.
void Retype(QWidget& dialog, int id, const QString& text) {
  // Selecting everything first lets one Backspace clear the whole field as a single edit. The
  // dialog therefore sees an empty field before the new text arrives. For an empty `text` that
  // Backspace is the only key sent, which is how the "emptied" rows reach the empty-field refusal.
  auto* field = Control<QLineEdit>(dialog, id);
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
  TypeKeys(field, text);
}

// A failed parse gives an empty list instead of calling value() on a failure, so a caller
// comparing country names gets a plain mismatch.
std::vector<Country> CountriesInBytes(const FlashImage& image) {
  auto parsed = ParseOperators(image);
  return parsed ? parsed.value().countries : std::vector<Country>{};
}

}  // namespace

// Every dialog here is built on `image_` and `table_`, and the tests read `table_` right after
// typing or clicking. The dialog's edits therefore show up in this table while it is still open.
// `init` rebuilds both before each test function.
class OperatorsDialogTest : public QObject {
  Q_OBJECT

 private:
  // Every file the tests write, and the image's own file name, lie in this folder, so saves and
  // loads stay inside it.
  QTemporaryDir dir_;
  // Records the messages and file dialogs the dialog asks for and answers file dialogs from what
  // was queued (`QueueFileCancel`, `QueueFileName`); the dialog reaches it through `services()`.
  ui::ScriptedUi scripted_;
  FlashImage image_;
  OperatorTable table_;

  QString Path(const QString& name) const { return dir_.filePath(name); }

  // Each message that is not a warning adds "(not a warning)" after its text. A comparison with a
  // list of plain texts therefore also fails on the kind: an error "X" gives {"X", "(not a
  // warning)"} rather than {"X"}.
  QStringList Messages() const {
    QStringList texts;
    for (const auto& message : scripted_.messages()) {
      texts << message.text;
      if (message.kind != ui::MessageKind::Warning) texts << QStringLiteral("(not a warning)");
    }
    return texts;
  }

 private Q_SLOTS:
  // Qt Test calls `init` before every test function, so each test starts with no recorded
  // messages, the unedited demo image and a freshly parsed table.
  void init() {
    scripted_ = ui::ScriptedUi();
    image_ = DemoImage();
    // The file dialogs take their suggested path from this name: for "demo.phone.fls" the file
    // buttons are expected to offer "demo.kxo" in the same folder.
    image_.fileName = Path(QStringLiteral("demo.phone.fls")).toStdString();
    auto parsed = ParseOperators(image_);
    // A failed QVERIFY in `init` ends the test function that was about to run.
    QVERIFY(parsed.ok());
    table_ = std::move(parsed.value());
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
    OperatorsDialog dialog(image_, table_, scripted_.services());
    dialog.show();
    // A new dialog's result is 0, which equals `QDialog::Rejected`. Setting -1 first means that
    // Rejected can only come from the Escape key, not from a result that was already there.
    dialog.setResult(-1);
    // The key goes to the focused-style line edit rather than to the dialog itself, so it travels
    // the path a user's keystroke takes.
    QTest::keyClick(Control<QLineEdit>(dialog, kIdCountryCode), static_cast<Qt::Key>(key));
    QCOMPARE(dialog.result(), result);
    QVERIFY(!dialog.isVisible());
  }

  void opensOnTheFirstCountryAndOperator() {
    OperatorsDialog dialog(image_, table_, scripted_.services());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Operators"));
    // The demo image holds six countries in this order. The operator list shows the first
    // country's (D) three operators.
    QCOMPARE(Items(dialog, kIdCountryList), (QStringList{"D", "H", "FIN", "TR", "XX", "3310"}));
    QCOMPARE(Row(dialog, kIdCountryList), 0);
    QCOMPARE(Items(dialog, kIdOperatorList), (QStringList{"T-Mobile D", "Vodafone.de", "E-Plus"}));
    QCOMPARE(Row(dialog, kIdOperatorList), 0);
    QCOMPARE(Text(dialog, kIdCountryName), QStringLiteral("D"));
    QCOMPARE(Text(dialog, kIdCountryCode), QStringLiteral("262"));
    QCOMPARE(Text(dialog, kIdOperatorName), QStringLiteral("T-Mobile D"));
    QCOMPARE(Text(dialog, kIdOperatorCode), QStringLiteral("1"));

    // The name and code fields follow the selection: H has code 216, and its second operator is
    // Westel 900 with code 30.
    Select(dialog, kIdCountryList, 1);
    Select(dialog, kIdOperatorList, 1);
    QCOMPARE(Text(dialog, kIdCountryCode), QStringLiteral("216"));
    QCOMPARE(Text(dialog, kIdOperatorName), QStringLiteral("Westel 900"));
    QCOMPARE(Text(dialog, kIdOperatorCode), QStringLiteral("30"));

    // A country without operators: the operator's controls are off and empty.
    Select(dialog, kIdCountryList, 4);
    // Row 4, "XX", has no operators.
    QVERIFY(Items(dialog, kIdOperatorList).isEmpty());
    for (int id : {kIdDeleteOperator, kIdOperatorName, kIdOperatorCode}) QVERIFY(!Enabled(dialog, id));
    QVERIFY(Enabled(dialog, kIdAddOperator));
    QCOMPARE(Text(dialog, kIdOperatorName), QString());
    // The emptied code field shows "0", not nothing, while the name field is empty.
    QCOMPARE(Text(dialog, kIdOperatorCode), QStringLiteral("0"));
  }

  // Every keystroke is read back; a refused value is only marked while the
  // user types (a message then would take the next keys) and leaves the
  // stored code as it is. Leaving the field (Tab) shows the refusal and puts
  // the kept code back, so field and table agree once the entry is over.
  void codeFieldsAreChecked_data() {
    // Columns: the code field typed into, the text typed, the expected refusal ("" when accepted),
    // and the code the table holds afterwards.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("stored");
    // The message names the field and the code it keeps: the one the field
    // had when the entry began, not the digits typed on the way ("100" of
    // "1000").
    const auto country = [](const char* why) {
      return QStringLiteral("Country's code: %1\n\nThe code stays 262.").arg(QLatin1String(why));
    };
    const auto operatorCode = [](const char* why) {
      return QStringLiteral("Operator's code: %1\n\nThe code stays 1.").arg(QLatin1String(why));
    };
    QTest::newRow("country 216") << kIdCountryCode << "216" << QString() << 216;
    // "1", "10" and "100" are valid on the way, yet the table ends at 262 right after typing. A
    // refusal therefore restores the code from the start of the entry, not the last valid
    // keystroke.
    QTest::newRow("country 1000") << kIdCountryCode << "1000"
                                  << country("Please enter an integer between 0 and 999.") << 262;
    // Only the Backspace is sent here, and an empty field gets its own refusal text.
    QTest::newRow("country emptied") << kIdCountryCode << "" << country("Please enter an integer.") << 262;
    // Letters are dropped as they are typed, with no refusal: "2a1" leaves "21" in the field and
    // 21 in the table.
    QTest::newRow("country, letters ignored") << kIdCountryCode << "2a1" << QString() << 21;
    QTest::newRow("operator 30") << kIdOperatorCode << "30" << QString() << 30;
    QTest::newRow("operator 100") << kIdOperatorCode << "100"
                                  << operatorCode("Please enter an integer between 0 and 99.") << 1;
    QTest::newRow("operator emptied") << kIdOperatorCode << "" << operatorCode("Please enter an integer.") << 1;
  }
  void codeFieldsAreChecked() {
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, stored);
    OperatorsDialog dialog(image_, table_, scripted_.services());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* code = Control<QLineEdit>(dialog, field);
    // The field needs focus so that the Tab further down leaves it, which is when the refusal is
    // shown and the kept code is put back.
    code->setFocus();
    Retype(dialog, field, typed);
    const Country& country = table_.countries[0];
    // The lambda reads `table_` on each call, so it sees whatever the dialog has written by then.
    const auto storedCode = [&] { return field == kIdCountryCode ? int{country.code} : int{country.operators[0].code}; };
    QVERIFY(Messages().isEmpty());
    QCOMPARE(storedCode(), stored);
    // Letters never reach the field, so the expected text is the typed text without its "a".
    // QString::remove changes `typed` itself, which is not used again.
    QCOMPARE(Text(dialog, field), typed.remove(QLatin1Char('a')));
    // While typing, a refusal shows only as the mark and as the tooltip, and the tooltip holds the
    // full text the message will have.
    QCOMPARE(ui::NumberFieldCheck::Marked(code), !message.isEmpty());
    QCOMPARE(code->toolTip(), message);

    QTest::keyClick(code, Qt::Key_Tab);
    // Lets events queued by the focus change run before the recorded messages are read.
    QCoreApplication::processEvents();
    QCOMPARE(Messages(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(storedCode(), stored);
    // After leaving the field it shows the stored code as a plain number: "2a1" ends as "21", and
    // a refused "1000" ends as "262".
    QCOMPARE(Text(dialog, field), QString::number(stored));
    QVERIFY(!ui::NumberFieldCheck::Marked(code));
  }

  // The steps of the report: Operators, H, country code 9999, Tab, OK. The
  // code stays what it was, and OK keeps the dialog open on the field
  // until it holds a valid code; a valid entry that was finished (Tab) is
  // the one a later refusal keeps.
  void aRefusedCodeIsNeverStored() {
    OperatorsDialog dialog(image_, table_, scripted_.services());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Select(dialog, kIdCountryList, 1);
    auto* code = Control<QLineEdit>(dialog, kIdCountryCode);
    code->setFocus();
    const QString refusal =
        QStringLiteral("Country's code: Please enter an integer between 0 and 999.\n\nThe code stays 216.");
    // 9999 on H is refused on Tab. The refusal names 216, the code H had when the entry began.
    Retype(dialog, kIdCountryCode, QStringLiteral("9999"));
    QTest::keyClick(code, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(table_.countries[1].code, 216);
    QCOMPARE(Messages(), QStringList{refusal});
    QCOMPARE(Text(dialog, kIdCountryCode), QStringLiteral("216"));

    // Cleared so that the second refusal, the one from OK, is counted on its own.
    scripted_.ClearRecords();
    code->setFocus();
    Retype(dialog, kIdCountryCode, QStringLiteral("9999"));
    // OK with a refused entry does not close the dialog. It shows the same refusal, puts focus
    // back on the field and restores 216.
    Click(dialog, ui::kIdOk);
    QVERIFY(dialog.isVisible());
    QCOMPARE(Messages(), QStringList{refusal});
    QCOMPARE(QApplication::focusWidget(), code);
    QCOMPARE(Text(dialog, kIdCountryCode), QStringLiteral("216"));
    QCOMPARE(table_.countries[1].code, 216);
    // 345, finished with Tab, is kept by the next refusal.
    Retype(dialog, kIdCountryCode, QStringLiteral("345"));
    QTest::keyClick(code, Qt::Key_Tab);
    // The Tab moved focus away, so it is brought back before typing again.
    code->setFocus();
    Retype(dialog, kIdCountryCode, QStringLiteral("3456"));
    // "3456" is refused while typing, and the table keeps 345 (the last entry finished with Tab)
    // rather than 216.
    QCOMPARE(table_.countries[1].code, 345);
    // "40" is valid but not finished with Tab. OK still takes it: the dialog closes with no
    // message and 40 is stored.
    Retype(dialog, kIdCountryCode, QStringLiteral("40"));
    scripted_.ClearRecords();
    Click(dialog, ui::kIdOk);
    QVERIFY(!dialog.isVisible());
    QVERIFY(scripted_.messages().empty());
    QCOMPARE(table_.countries[1].code, 40);
  }

  // Names take Windows-1250: what has no form there is named under the
  // field while typed, and the field shows the warning colour until the
  // name can be stored whole.
  void namesMarkWhatCannotBeStored_data() {
    // Columns: the name field, the object name of the note label under it, the text typed, and the
    // text the field shows afterwards.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Typed and shown are the same: the field keeps characters it cannot store, and only the
    // stored name leaves them out.
    QTest::newRow("country") << kIdCountryName << "countryNameNote" << QString(u8"Ğ€") << QString(u8"Ğ€");
    QTest::newRow("operator") << kIdOperatorName << "operatorNameNote" << QString(u8"Net中") << QString(u8"Net中");
  }
  void namesMarkWhatCannotBeStored() {
    QFETCH(int, field);
    QFETCH(QString, note);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    OperatorsDialog dialog(image_, table_, scripted_.services());
    dialog.show();
    // The note is looked up by its object name, and the QVERIFY ends the test if the dialog has no
    // such label.
    auto* label = dialog.findChild<QLabel*>(note);
    QVERIFY(label);
    QVERIFY(!label->isVisible());
    Retype(dialog, field, typed);
    QVERIFY(label->isVisible());
    // The note begins with the character that has no Windows-1250 form, in double quotes: Ğ for
    // the country and 中 for the operator.
    const QString missing = field == kIdCountryName ? QString(u8"\"Ğ\"") : QString(u8"\"中\"");
    QVERIFY2(label->text().startsWith(missing + QStringLiteral(" cannot be stored in ")), qPrintable(label->text()));
    QVERIFY(label->text().endsWith(QStringLiteral(" and will be left out.")));
    QCOMPARE(Control<QLineEdit>(dialog, field)->palette().color(QPalette::Base), ui::WarningFieldColour());
    QCOMPARE(Text(dialog, field), shown);
    const Country& country = table_.countries[0];
    // The stored name keeps only the characters that have a form: for the country, the single byte
    // given here; for the operator, "Net" without 中.
    QCOMPARE(field == kIdCountryName ? country.name : country.operators[0].name,
             std::string(field == kIdCountryName ? "\x80" : "Net"));
    // A name that can be stored whole hides the note and drops the warning colour. No message is
    // shown at any point, since the note takes the place of one.
    Retype(dialog, field, QStringLiteral("OK"));
    QVERIFY(!label->isVisible());
    QVERIFY(Control<QLineEdit>(dialog, field)->palette().color(QPalette::Base) != ui::WarningFieldColour());
    QVERIFY(scripted_.messages().empty());
  }

  void countryNameIsCutToFourCharacters() {
    OperatorsDialog dialog(image_, table_, scripted_.services());
    // Row 2 is FIN.
    Select(dialog, kIdCountryList, 2);
    // Ğ has no Windows-1250 form: it goes at once, as the fifth character does.
    Retype(dialog, kIdCountryName, QString(u8"ČĞesko"));
    // Č stays, Ğ is dropped, and then e, s, k fill four characters. The "o" would be the fifth, so
    // it is cut.
    QCOMPARE(Text(dialog, kIdCountryName), QString(u8"Česk"));
    QCOMPARE(table_.countries[2].name, std::string("\xC8" "esk"));
    // The list row is renamed at once, and the selection stays on that row.
    QCOMPARE(Items(dialog, kIdCountryList).at(2), QString(u8"Česk"));
    QCOMPARE(Row(dialog, kIdCountryList), 2);
    QVERIFY(scripted_.messages().empty());
  }

  void operatorNameIsStoredAndLimited() {
    OperatorsDialog dialog(image_, table_, scripted_.services());
    // Row 2 of D's operators is E-Plus.
    Select(dialog, kIdOperatorList, 2);
    Retype(dialog, kIdOperatorName, QString(u8"Łódź GSM"));
    // The name is stored with one Windows-1250 byte per character, while the list keeps showing
    // the Unicode name.
    QCOMPARE(table_.countries[0].operators[2].name, std::string("\xA3\xF3" "d\x9F GSM"));
    QCOMPARE(Items(dialog, kIdOperatorList).at(2), QString(u8"Łódź GSM"));
    // 130 characters typed, 120 bytes stored: the stored operator name is capped at 120.
    Retype(dialog, kIdOperatorName, QString(130, QLatin1Char('n')));
    QCOMPARE(table_.countries[0].operators[2].name, std::string(120, 'n'));
  }

  void addingGivesTheFixedNames() {
    OperatorsDialog dialog(image_, table_, scripted_.services());
    Select(dialog, kIdCountryList, 1);
    // The new country is appended as row 6 even though row 1 was selected, and it becomes the
    // selection, with name "XXXX", code 0 and no operators.
    Click(dialog, kIdAddCountry);
    QCOMPARE(Items(dialog, kIdCountryList).size(), 7);
    QCOMPARE(Row(dialog, kIdCountryList), 6);
    QCOMPARE(Text(dialog, kIdCountryName), QStringLiteral("XXXX"));
    QCOMPARE(Text(dialog, kIdCountryCode), QStringLiteral("0"));
    QVERIFY(Items(dialog, kIdOperatorList).isEmpty());
    // Each added operator is called "Noname" and becomes the selection, so after two adds row 1 is
    // current.
    Click(dialog, kIdAddOperator);
    Click(dialog, kIdAddOperator);
    QCOMPARE(Items(dialog, kIdOperatorList), (QStringList{"Noname", "Noname"}));
    QCOMPARE(Row(dialog, kIdOperatorList), 1);
    QCOMPARE(Text(dialog, kIdOperatorName), QStringLiteral("Noname"));
    QCOMPARE(Text(dialog, kIdOperatorCode), QStringLiteral("0"));
    QCOMPARE(table_.countries[6].operators.size(), std::size_t{2});
  }

  void deleteSelectsTheNextOrTheLast_data() {
    // Columns: the list, the row selected before deleting, the row selected after, and the name
    // field shown after.
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("shown");  // the name field of the new current item
    // Deleting row 0 selects the new row 0 (Vodafone.de, formerly row 1). Deleting the last of
    // three selects the new last row 1. For countries, FIN at row 2 gives way to TR, and 3310 at
    // row 5 gives way to XX at row 4.
    QTest::newRow("first operator") << kIdOperatorList << 0 << 0 << "Vodafone.de";
    QTest::newRow("last operator") << kIdOperatorList << 2 << 1 << "Vodafone.de";
    QTest::newRow("middle country") << kIdCountryList << 2 << 2 << "TR";
    QTest::newRow("last country") << kIdCountryList << 5 << 4 << "XX";
  }
  void deleteSelectsTheNextOrTheLast() {
    QFETCH(int, list);
    QFETCH(int, selected);
    QFETCH(int, after);
    QFETCH(QString, shown);
    OperatorsDialog dialog(image_, table_, scripted_.services());
    Select(dialog, list, selected);
    // The count is taken before deleting, so the check after it sees exactly one row fewer.
    const int count = static_cast<int>(Items(dialog, list).size());
    Click(dialog, list == kIdOperatorList ? kIdDeleteOperator : kIdDeleteCountry);
    QCOMPARE(Items(dialog, list).size(), count - 1);
    QCOMPARE(Row(dialog, list), after);
    QCOMPARE(Text(dialog, list == kIdOperatorList ? kIdOperatorName : kIdCountryName), shown);
  }

  void deletingEveryCountryLeavesNothingToWorkOn() {
    OperatorsDialog dialog(image_, table_, scripted_.services());
    // Each press removes the current country, and the deletion then selects another, so six
    // presses empty the six-country table.
    for (int i = 0; i < 6; ++i) Click(dialog, kIdDeleteCountry);
    QVERIFY(table_.countries.empty());
    QVERIFY(Items(dialog, kIdCountryList).isEmpty());
    QVERIFY(Items(dialog, kIdOperatorList).isEmpty());
    for (int id : {kIdDeleteCountry, kIdCountryName, kIdCountryCode, kIdAddOperator, kIdDeleteOperator, kIdOperatorName,
                   kIdOperatorCode}) {
      QVERIFY2(!Enabled(dialog, id), qPrintable(ui::IdName(id)));
    }
    QVERIFY(Text(dialog, kIdCountryName).isEmpty());
    // The buttons are disabled and cannot be clicked, so the slots are called directly. With no
    // country they leave the table empty.
    dialog.AddOperator();
    dialog.DeleteOperator();
    dialog.DeleteCountry();
    QVERIFY(table_.countries.empty());
    // Adding a country brings the controls back.
    Click(dialog, kIdAddCountry);
    QVERIFY(Enabled(dialog, kIdCountryName));
    QVERIFY(Enabled(dialog, kIdAddOperator));
  }

  void fileButtonsAskForTheirFiles_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("save");
    // The rows call button 1121 "Save all" and 1122 "Load all"; `save` is the flag the recorded
    // file dialog must carry.
    QTest::newRow("Save all") << 1121 << true;
    QTest::newRow("Load all") << 1122 << false;
  }
  void fileButtonsAskForTheirFiles() {
    QFETCH(int, button);
    QFETCH(bool, save);
    OperatorsDialog dialog(image_, table_, scripted_.services());
    // The queued answer cancels the file dialog, so only the request is checked. Nothing is read
    // or written, and no message follows.
    scripted_.QueueFileCancel();
    Click(dialog, button);
    QCOMPARE(scripted_.fileDialogs().size(), std::size_t{1});
    const auto& call = scripted_.fileDialogs().front();
    QCOMPARE(call.save, save);
    QCOMPARE(call.request.defaultSuffix, QStringLiteral("kxo"));
    // Derived from the image's file name set in `init`: "demo.phone.fls" in the temporary folder
    // is offered as "demo.kxo" there.
    QCOMPARE(call.request.initialPath, Path(QStringLiteral("demo.kxo")));
    QCOMPARE(call.request.filters,
             (std::vector<ui::FileFilter>{{QStringLiteral("Kestrix file (*.kxo)"), {QStringLiteral("*.kxo")}},
                                          {QStringLiteral("All files (*.*)"), {QStringLiteral("*")}}}));
    QVERIFY(scripted_.messages().empty());
  }

  // A translation reaches the file dialogs' descriptions, not their patterns.
  void translationReachesTheFilters() {
    // The brackets this translator puts around the texts of the dialog's context show which texts
    // went through translation.
    const guitest::MarkingTranslator marking(QStringLiteral("kestrix::OperatorsDialog"));
    // The type lists' descriptions are marked in the format rows, in one context.
    const guitest::MarkingTranslator formats(QStringLiteral("kestrix::FileFormats"));
    OperatorsDialog dialog(image_, table_, scripted_.services());
    scripted_.QueueFileCancel();
    Click(dialog, 1121);
    QCOMPARE(scripted_.fileDialogs().size(), std::size_t{1});
    // Only the descriptions come back in brackets. The "(*.kxo)" after them and the pattern lists
    // stay as they were.
    QCOMPARE(scripted_.fileDialogs().front().request.filters,
             (std::vector<ui::FileFilter>{{QStringLiteral("[Kestrix file] (*.kxo)"), {QStringLiteral("*.kxo")}},
                                          {QStringLiteral("[All files] (*.*)"), {QStringLiteral("*")}}}));
  }

  // At a larger font the captions beside the name field take more room;
  // the dialog widens and the name still shows whole.
  void theOperatorNameShowsWholeAtALargerFont() {
    const QFont normal = QApplication::font();
    QFont larger = normal;
    // The application font is 1.5 times its normal size while the dialog is built, so its layout
    // is computed for the larger captions.
    larger.setPointSizeF(normal.pointSizeF() * 1.5);
    QApplication::setFont(larger);
    // The guard restores the font even when a QVERIFY below returns early, so later test functions
    // run at the normal size.
    const auto restore = qScopeGuard([&normal] { QApplication::setFont(normal); });
    OperatorsDialog dialog(image_, table_, scripted_.services());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* name = Control<QLineEdit>(dialog, kIdOperatorName);
    QVERIFY(!name->text().isEmpty());
    // The name's text width must fit inside the field's content width with 8 pixels to spare. On
    // failure, the message gives the width and the text.
    QVERIFY2(name->fontMetrics().horizontalAdvance(name->text()) < name->contentsRect().width() - 8,
             qPrintable(QStringLiteral("%1 px for \"%2\"").arg(name->contentsRect().width()).arg(name->text())));
  }

  void savingAndLoadingAllGivesTheSameSection() {
    OperatorsDialog dialog(image_, table_, scripted_.services());
    Click(dialog, kIdAddCountry);
    scripted_.QueueFileName(Path(QStringLiteral("all.kxo")));
    Click(dialog, 1121);
    // Copies the image bytes as they are right after Save all, with the added "XXXX" country.
    const std::vector<std::uint8_t> saved(image_.data().begin(), image_.data().end());
    Select(dialog, kIdCountryList, 1);
    Click(dialog, kIdDeleteCountry);
    scripted_.QueueFileName(Path(QStringLiteral("all.kxo")));
    // Deleting H and then loading the saved file brings the image bytes back to the copy and the
    // list back to seven countries. The selected row number stays 1.
    Click(dialog, 1122);
    QVERIFY(scripted_.messages().empty());
    QVERIFY(std::equal(saved.begin(), saved.end(), image_.data().begin(), image_.data().end()));
    QCOMPARE(Items(dialog, kIdCountryList), (QStringList{"D", "H", "FIN", "TR", "XX", "3310", "XXXX"}));
    QCOMPARE(Row(dialog, kIdCountryList), 1);
  }

  void failingFileCommandsSayWhyAndChangeNothing_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("Load all, missing") << 1122 << "missing.kxo" << "The operators were not loaded";
    QTest::newRow("Load all, not a section") << 1122 << "short.kxo" << "The operators were not loaded";
    QTest::newRow("Save all, no folder") << 1121 << "no/such/a.kxo" << "The operators were not saved";
  }
  void failingFileCommandsSayWhyAndChangeNothing() {
    QFETCH(int, button);
    QFETCH(QString, file);
    QFETCH(QString, message);
    // Three bytes that are too short to be an operator section, for the "short.kxo" row.
    WriteFile(Path(QStringLiteral("short.kxo")), Bytes{0x00, 0x01, 0x02});
    const std::vector<std::uint8_t> before(image_.data().begin(), image_.data().end());
    OperatorsDialog dialog(image_, table_, scripted_.services());
    // An edit made before the failing command, which must survive it.
    Retype(dialog, kIdCountryName, QStringLiteral("EDIT"));
    scripted_.QueueFileName(Path(file));
    Click(dialog, button);
    // Exactly one warning. Its text starts with the row's message, and a reason may follow.
    QCOMPARE(scripted_.messages().size(), std::size_t{1});
    QCOMPARE(scripted_.messages().front().kind, ui::MessageKind::Warning);
    QVERIFY2(scripted_.messages().front().text.startsWith(message), qPrintable(scripted_.messages().front().text));
    // The image bytes, the table and the list are all as they were after the edit.
    QVERIFY(std::equal(before.begin(), before.end(), image_.data().begin(), image_.data().end()));
    QCOMPARE(table_.countries[0].name, std::string("EDIT"));
    QCOMPARE(Items(dialog, kIdCountryList).at(0), QStringLiteral("EDIT"));
  }

  void endingsThroughTheMainWindow_data() {
    QTest::addColumn<bool>("load");
    QTest::addColumn<bool>("ok");
    // Country names as read back from the window's image bytes, not from the dialog's table.
    QTest::addColumn<QStringList>("names");  // the country names in the image afterwards
    QTest::newRow("OK writes the new country") << false << true << QStringList{"D", "H", "FIN", "TR", "XX", "3310", "XXXX"};
    QTest::newRow("Cancel drops it") << false << false << QStringList{"D", "H", "FIN", "TR", "XX", "3310"};
    QTest::newRow("Cancel after a load keeps the load") << true << false << QStringList{"D", "H"};
  }
  void endingsThroughTheMainWindow() {
    QFETCH(bool, load);
    QFETCH(bool, ok);
    QFETCH(QStringList, names);

    const QString flash = Path(QStringLiteral("demo.fls"));
    WriteFile(flash, DemoBytes());
    // A file holding only D and H, made from copies, so `image_` and `table_` stay whole for the
    // main window's own image.
    FlashImage other = image_;
    OperatorTable two = table_;
    two.countries.resize(2);
    QVERIFY(SaveOperatorFile(other, two, Path(QStringLiteral("two.kxo")).toStdString()));

    MainWindow window(scripted_.services());
    QVERIFY(window.OpenFile(flash));
    // Opens the operators editor through the window's command and runs the lambda on the dialog it
    // shows. `ran` reports whether that happened.
    const bool ran = RunEditor<OperatorsDialog>(window, shell::kIdOperators, [&](OperatorsDialog& dialog) {
      Click(dialog, kIdAddCountry);
      Click(dialog, kIdAddOperator);
      // Load all replaces the table with D and H. The third row shows that Cancel afterwards
      // leaves this loaded table in the image, while it drops the added country.
      if (load) {
        scripted_.QueueFileName(Path(QStringLiteral("two.kxo")));
        Click(dialog, 1122);
      }
      Click(dialog, ok ? ui::kIdOk : ui::kIdCancel);
    });
    QVERIFY(ran);
    QVERIFY(scripted_.messages().empty());
    const std::vector<Country> countries = CountriesInBytes(window.image());
    QStringList inBytes;
    for (const Country& country : countries) inBytes << QString::fromStdString(country.name);
    QCOMPARE(inBytes, names);
    // After OK, the last country is the added one with its single "Noname" operator. The record
    // length written for that operator is 12.
    if (ok) {
      QCOMPARE(countries.back().code, std::uint16_t{0});
      QCOMPARE(countries.back().operators.size(), std::size_t{1});
      QCOMPARE(countries.back().operators[0].name, std::string("Noname"));
      QCOMPARE(countries.back().operators[0].recordLength, std::uint8_t{12});
    }
  }

  // OK on a table the image cannot take: the window shows the core's reason
  // and brings the same dialog back with every edit in it; OK after a fix
  // writes the table.
  void aRefusedOkKeepsTheDialogOpenWithEveryEdit() {
    const QString flash = Path(QStringLiteral("demo.fls"));
    WriteFile(flash, DemoBytes());
    MainWindow window(scripted_.services());
    QVERIFY(window.OpenFile(flash));

    // Filled only when the dialog is shown a second time, after the refused OK.
    QStringList countriesShownAgain;
    qsizetype operatorsShownAgain = 0;
    // After the first OK, the dialog is hidden while the window tries the write-back. This
    // function polls every 10 ms, up to `tries` times (200 gives about 2 s), until the dialog is
    // visible again. It then records what is shown, deletes one operator (256 to 255) and presses
    // OK. The QPointer goes null if the dialog is destroyed, which ends the polling.
    std::function<void(QPointer<OperatorsDialog>, int)> secondRound = [&](QPointer<OperatorsDialog> dialog, int tries) {
      if (!dialog) return;
      if (!dialog->isVisible()) {
        // Not back yet: the write-back is still being tried.
        if (tries > 0) QTimer::singleShot(10, &window, [&, dialog, tries] { secondRound(dialog, tries - 1); });
        return;
      }
      countriesShownAgain = Items(*dialog, kIdCountryList);
      operatorsShownAgain = Items(*dialog, kIdOperatorList).size();
      Click(*dialog, kIdDeleteOperator);
      Click(*dialog, ui::kIdOk);
    };
    const bool ran = RunEditor<OperatorsDialog>(window, shell::kIdOperators, [&](OperatorsDialog& dialog) {
      Retype(dialog, kIdCountryName, QStringLiteral("EDIT"));
      while (Items(dialog, kIdOperatorList).size() < 256) Click(dialog, kIdAddOperator);
      // Queued with a zero delay before OK, so it first runs once control returns to the event
      // loop while the window handles that OK.
      QTimer::singleShot(0, &window, [&, guarded = QPointer<OperatorsDialog>(&dialog)] { secondRound(guarded, 200); });
      Click(dialog, ui::kIdOk);
    });
    QVERIFY(ran);
    // The refused write-back gives exactly one message, and it is an error rather than a warning.
    QCOMPARE(scripted_.messages().size(), std::size_t{1});
    QCOMPARE(scripted_.messages().front().kind, ui::MessageKind::Error);
    const QString& shown = scripted_.messages().front().text;
    QVERIFY2(shown.startsWith(QStringLiteral("The changes could not be written into the image.")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("has 256 operators; a country holds at most 255")), qPrintable(shown));
    // The dialog shown again still holds the renamed country and all 256 operators, so no edit was
    // lost.
    QCOMPARE(countriesShownAgain.value(0), QStringLiteral("EDIT"));
    QCOMPARE(operatorsShownAgain, qsizetype{256});

    // The second OK wrote the table: the first country is "EDIT" with 255 operators.
    const std::vector<Country> written = CountriesInBytes(window.image());
    QVERIFY(!written.empty());
    QCOMPARE(written[0].name, std::string("EDIT"));
    QCOMPARE(written[0].operators.size(), std::size_t{255});
  }
};

// QTEST_MAIN builds the QApplication and runs the private slots in order. The .moc include is
// needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(OperatorsDialogTest)
#include "OperatorsDialogTest.moc"
