// Every dialog the program shows carries its resource ID as its objectName,
// as its controls carry theirs, so tests and assistive tools find each one
// the same way. Every dialog's buttons and fields can be reached with Alt
// keys, and no editor drops its edits on Esc without asking.

#include <functional>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include "EveryDialog.h"
#include "GuiTestSupport.h"
#include "bitmaps/SaveAllDialog.h"
#include "fonts/FontChoiceDialogs.h"
#include "fonts/FontsDialog.h"
#include "shell/MainWindow.h"
#include "ui/KeyboardAccess.h"
#include "ui/ScriptedUi.h"
#include "ui/SelectIdsDialog.h"

using namespace kestrix;
using namespace kestrix::guitest;

// An edit made in a dialog.
using EditAction = std::function<void(QWidget&)>;
Q_DECLARE_METATYPE(EditAction)

namespace {

// What is wrong with a window's Alt keys: a button with a caption, a label
// of a field that takes input or the group of an unlabelled text box that
// has none, or a key used twice.
QStringList AltKeyFaults(QWidget& window) {
  QStringList faults;
  QMap<QChar, QString> keys;
  const auto check = [&](const QString& caption) {
    const qsizetype amp = caption.indexOf(QLatin1Char('&'));
    if (amp < 0 || amp + 1 >= caption.size()) {
      faults << QStringLiteral("no Alt key: ") + caption;
      return;
    }
    const QChar key = caption.at(amp + 1).toLower();
    if (keys.contains(key)) faults << QStringLiteral("%1 and %2 share Alt+%3").arg(keys[key], caption).arg(key);
    keys[key] = caption;
  };
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (!ui::WithoutAltKey(button->text()).contains(QRegularExpression(QStringLiteral("\\w")))) continue;
    check(button->text());
  }
  QSet<QWidget*> labelled;
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->buddy()) continue;
    labelled.insert(label->buddy());
    if (ui::NeedsAltKey(label->buddy())) check(label->text());
  }
  for (QPlainTextEdit* text : window.findChildren<QPlainTextEdit*>()) {
    if (labelled.contains(text) || !ui::NeedsAltKey(text)) continue;
    auto* group = qobject_cast<QGroupBox*>(text->parentWidget());
    if (!group) {
      faults << QStringLiteral("a text box without a label: ") + text->objectName();
    } else {
      check(group->title());
    }
  }
  return faults;
}

}  // namespace

class DialogNamesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void everyDialogIsNamedByItsId_data() {
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < EveryDialog().size(); ++i) QTest::newRow(EveryDialog()[i].what) << static_cast<int>(i);
  }
  void everyDialogIsNamedByItsId() {
    QFETCH(int, row);
    const DialogRow& dialog = EveryDialog()[static_cast<std::size_t>(row)];
    DemoWindow demo;
    QVERIFY(demo.Open());
    QString name;
    dialog.open(demo.window, [&name](QWidget& shown) { name = shown.objectName(); });
    QCOMPARE(name, QString::number(dialog.id));
  }

  // Alt and a letter reach every button and field, each letter once a window.
  void everyDialogHasAltKeys_data() { everyDialogIsNamedByItsId_data(); }
  void everyDialogHasAltKeys() {
    QFETCH(int, row);
    const DialogRow& dialog = EveryDialog()[static_cast<std::size_t>(row)];
    DemoWindow demo;
    QVERIFY(demo.Open());
    QStringList faults{QStringLiteral("not opened")};
    dialog.open(demo.window, [&faults](QWidget& shown) { faults = AltKeyFaults(shown); });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
  }

  // Esc with an edit made asks first: "Keep editing" leaves the dialog and
  // its edit, "Discard" ends it as Cancel. Without an edit Esc ends it at once.
  void escAsksBeforeEditsGo_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("edit");
    using Edit = EditAction;
    QTest::addColumn<Edit>("act");
    const Edit nothing = [](QWidget&) {};
    QTest::newRow("Fonts: X Size") << int{shell::kIdFonts} << true << Edit([](QWidget& dialog) {
      auto* xSize = Control<QLineEdit>(dialog, fonts::kIdXSize);
      const int now = xSize->text().toInt();
      xSize->setText(QString::number(now == 16 ? 15 : now + 1));
    });
    QTest::newRow("Languages: a text") << int{shell::kIdLanguages} << true << Edit([](QWidget& dialog) {
      auto* text = Control<QPlainTextEdit>(dialog, 1124);
      text->setFocus();
      text->moveCursor(QTextCursor::End);
      QTest::keyClicks(text, QStringLiteral("x"));
    });
    QTest::newRow("Ringtones: Add") << int{shell::kIdRingtones} << true
                                    << Edit([](QWidget& dialog) { Control<QPushButton>(dialog, 1097)->click(); });
    QTest::newRow("Operators: Add country") << int{shell::kIdOperators} << true
                                            << Edit([](QWidget& dialog) { Control<QPushButton>(dialog, 1112)->click(); });
    QTest::newRow("Bitmaps: width") << int{shell::kIdBitmaps} << true << Edit([](QWidget& dialog) {
      auto* width = Control<QSpinBox>(dialog, 1072);
      width->setValue(width->value() == 1 ? 2 : width->value() - 1);
    });
    QTest::newRow("View screen: Y") << int{shell::kIdViewScreen} << true << Edit([](QWidget& dialog) {
      auto* y = Control<QSpinBox>(dialog, 1141);
      y->setValue(y->value() == 0 ? 1 : y->value() - 1);
    });
    QTest::newRow("Fonts, no edit") << int{shell::kIdFonts} << false << nothing;
    QTest::newRow("Operators, no edit") << int{shell::kIdOperators} << false << nothing;
  }
  void escAsksBeforeEditsGo() {
    QFETCH(int, button);
    QFETCH(bool, edit);
    QFETCH(EditAction, act);
    DemoWindow demo;
    QVERIFY(demo.Open());
    shell::MainWindow& window = demo.window;
    ui::ScriptedUi& scripted = demo.scripted;
    const Bytes before(window.image().data().begin(), window.image().data().end());
    bool keptOpen = false;
    bool ended = false;
    QTimer::singleShot(0, &window, [&] {
      QPointer<QDialog> shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!shown) return;
      act(*shown);
      const auto esc = [&] { QTest::keyClick(shown->focusWidget() ? shown->focusWidget() : shown.data(), Qt::Key_Escape); };
      if (edit) {
        esc();  // no answer queued: the question gets "Keep editing"
        keptOpen = shown && shown->isVisible();
        scripted.QueueAnswer(ui::Answer::Discard);
      }
      esc();
      ended = !shown || !shown->isVisible();
      if (shown && shown->isVisible()) shown->reject();
    });
    Control<QPushButton>(window, button)->click();
    QCOMPARE(keptOpen, edit);
    QVERIFY(ended);
    QStringList asked;
    for (const auto& message : scripted.messages()) asked << message.text;
    QCOMPARE(asked, edit ? QStringList(2, QStringLiteral("Discard the changes made in this dialog?")) : QStringList{});
    QVERIFY(!window.modified());
    QVERIFY(std::equal(before.begin(), before.end(), window.image().data().begin(), window.image().data().end()));
  }
};

QTEST_MAIN(DialogNamesTest)
#include "DialogNamesTest.moc"
