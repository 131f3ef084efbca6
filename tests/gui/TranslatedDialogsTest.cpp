// Every dialog in German and in Russian, at the default font and at half as
// large again: no caption is cut (its text wider than its widget), and none
// is left in English. The same dialog opened in English gives the source
// texts to compare with, widget by widget.

#include <functional>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include "EveryDialog.h"
#include "GuiTestSupport.h"
#include "ui/EditGuard.h"
#include "ui/FileFilter.h"
#include "ui/KeyboardAccess.h"
#include "ui/QtUi.h"
#include "ui/Translations.h"

using namespace kestrix;
using namespace kestrix::guitest;

namespace {

// A text a person sees on a widget, and what it needs to be seen whole.
struct Caption {
  QString kind;    // "label", "button", "group title", "tab", "window title", "tooltip"
  QString name;    // the widget's objectName (its resource ID), may be empty
  QString text;    // as shown: without the Alt key's '&', rich text as plain
  int needed = 0;  // the width the text needs, 0 when it is not judged (wraps, title, tip)
  int has = 0;     // the width it is given
};

QString Plain(const QString& text, bool rich) {
  if (!rich) return ui::WithoutAltKey(text);
  QTextDocument document;
  document.setHtml(text);
  return document.toPlainText();
}

int Widest(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

// Push buttons, check boxes and radio buttons draw their text in the
// style's contents rectangle, beside the icon or indicator, clipped.
void ButtonWidths(QAbstractButton* button, Caption& caption) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  option.icon = button->icon();
  option.iconSize = button->iconSize();
  QStyle::SubElement contents = QStyle::SE_PushButtonContents;
  if (qobject_cast<QCheckBox*>(button)) contents = QStyle::SE_CheckBoxContents;
  if (qobject_cast<QRadioButton*>(button)) contents = QStyle::SE_RadioButtonContents;
  const int icon =
      button->icon().isNull() || contents != QStyle::SE_PushButtonContents ? 0 : button->iconSize().width() + 4;
  caption.needed = Widest(button->fontMetrics(), caption.text) + icon;
  caption.has = button->style()->subElementRect(contents, &option, button).width();
}

// The visible captions of window, in the order of its widgets (which is
// the same whatever the language, so two lists compare entry by entry).
std::vector<Caption> Captions(QWidget& window) {
  std::vector<Caption> captions;
  captions.push_back({QStringLiteral("window title"), window.objectName(), window.windowTitle()});
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  widgets.prepend(&window);
  for (QWidget* widget : widgets) {
    if (widget != &window && !widget->isVisibleTo(&window)) continue;
    const QString name = widget->objectName();
    if (!widget->toolTip().isEmpty()) captions.push_back({QStringLiteral("tooltip"), name, widget->toolTip()});
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      if (label->text().isEmpty()) continue;
      const bool rich = label->textFormat() == Qt::RichText ||
                        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
      Caption caption{QStringLiteral("label"), name, Plain(label->text(), rich)};
      if (label->wordWrap()) {
        // A wrapped text is cut when its lines need more height than it has.
        caption.needed = label->heightForWidth(label->width());
        caption.has = label->height();
        caption.kind = QStringLiteral("wrapped label (heights)");
      } else {
        caption.needed = Widest(label->fontMetrics(), caption.text) + 2 * label->margin() +
                         (label->indent() > 0 ? label->indent() : 0);
        caption.has = label->contentsRect().width();
      }
      captions.push_back(caption);
    } else if (auto* tool = qobject_cast<QToolButton*>(widget)) {
      if (tool->text().isEmpty() || tool->toolButtonStyle() == Qt::ToolButtonIconOnly) continue;
      captions.push_back({QStringLiteral("tool button"), name, ui::WithoutAltKey(tool->text()),
                          tool->sizeHint().width(), tool->width()});
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      if (button->text().isEmpty()) continue;
      Caption caption{QStringLiteral("button"), name, ui::WithoutAltKey(button->text())};
      ButtonWidths(button, caption);
      captions.push_back(caption);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      if (group->title().isEmpty()) continue;
      Caption caption{QStringLiteral("group title"), name, ui::WithoutAltKey(group->title())};
      // As QGroupBox measures its own title for its minimum width.
      QStyleOptionGroupBox option;
      option.initFrom(group);
      option.text = group->title();
      option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
      if (group->isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
      const QFontMetrics metrics = group->fontMetrics();
      int titleWidth = metrics.horizontalAdvance(caption.text + QLatin1Char(' '));
      if (group->isCheckable()) {
        titleWidth += group->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, group) +
                      group->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, group);
      }
      caption.needed = group->style()
                           ->sizeFromContents(QStyle::CT_GroupBox, &option, QSize(titleWidth, metrics.height()), group)
                           .width();
      caption.has = group->width();
      captions.push_back(caption);
    } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i) {
        captions.push_back({QStringLiteral("tab"), name, ui::WithoutAltKey(tabs->tabText(i))});
      }
      // Together: a bar narrower than its tabs elides them or scrolls them away.
      captions.push_back({QStringLiteral("tab bar"), name, QString(), tabs->sizeHint().width(), tabs->width()});
    }
  }
  return captions;
}

// Texts that are the same in every language. Kept short: each entry says why.
bool SameInEveryLanguage(const QString& text) {
  // Numbers, addresses, IDs, symbols and single letters (X, Y, the "..."
  // button): no word to translate.
  static const QRegularExpression noWord(QStringLiteral("^(?:[^\\p{L}]*\\p{L}?[^\\p{L}]*|[0-9A-Fa-fx:\\s\\-]*)$"));
  if (noWord.match(text).hasMatch()) return true;
  // Names: the program's name, its author's, and the file formats and areas
  // that users and other tools know by these names.
  static const QRegularExpression names(
      QStringLiteral("^(?:\\W|\\d|Kestrix|by Jat|1\\.0a|BMP|MIDI|RTTTL|Nokring|PO|WAV|OK|MCU|PPM|ID|IDs)*$"));
  if (names.match(text).hasMatch()) return true;
  // The main window's caption: the file's name and the program's.
  static const QRegularExpression caption(QStringLiteral("^(?:.* - )?Kestrix 1\\.0a by Jat$"));
  return caption.match(text).hasMatch();
}

// Words a language spells as English does: the field's own terms
// (Bitmap is German for bitmap) and words that are simply the same.
bool SameIn(const QString& language, const QString& text) {
  static const QMap<QString, QRegularExpression> same = {
      {QStringLiteral("de"), QRegularExpression(QStringLiteral("^(?:Version:?(?: \\S+)?|Bitmaps?)$"))},
  };
  return same.contains(language) && same[language].match(text).hasMatch();
}

// Widgets whose text is data of the image or of the computer (a set's
// name, a path), the same in every language. By resource ID or objectName.
const QStringList& DataWidgets() {
  static const QStringList names = {};
  return names;
}

// What is wrong with the translated dialog's captions.
QStringList Faults(const std::vector<Caption>& english, const std::vector<Caption>& translated, const QString& language,
                   bool judgeTexts) {
  QStringList faults;
  if (english.size() != translated.size()) {
    faults << QStringLiteral(
                  "shows %1 captions, %2 in English: the widgets differ, compared by position only up to "
                  "the shorter list")
                  .arg(translated.size())
                  .arg(english.size());
  }
  for (std::size_t i = 0; i < translated.size(); ++i) {
    const Caption& shown = translated[i];
    const QString source = i < english.size() ? english[i].text : QString();
    const QString who = QStringLiteral("%1 \"%2\"%3")
                            .arg(shown.kind, source.left(60),
                                 shown.name.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(shown.name));
    if (shown.needed > shown.has) {
      faults << QStringLiteral("%1 is cut: \"%2\" needs %3 px, has %4")
                    .arg(who, shown.text)
                    .arg(shown.needed)
                    .arg(shown.has);
    }
    if (judgeTexts && i < english.size() && english[i].kind == shown.kind && !shown.text.isEmpty() &&
        shown.text == source && !SameInEveryLanguage(source) && !SameIn(language, source) &&
        !DataWidgets().contains(shown.name)) {
      faults << QStringLiteral("%1 is still English").arg(who);
    }
  }
  return faults;
}

// The widget, shown and laid out as a person would see it.
void Show(QWidget& widget) {
  if (!widget.isVisible()) widget.show();
  QApplication::processEvents();
}

struct Look {
  QString language;
  double scale;
};

// Opens a window as row opens it, in the language and font of look, and
// returns its captions (empty when it did not open).
using Opener = std::function<void(const Inspect&)>;

std::vector<Caption> CaptionsIn(const Look& look, const Opener& open) {
  static const QFont normal = QApplication::font();
  QFont font = normal;
  font.setPointSizeF(normal.pointSizeF() * look.scale);
  QApplication::setFont(font);
  if (!ui::InstallTranslations(look.language)) qFatal("no catalogue for %s", qPrintable(look.language));
  std::vector<Caption> captions;
  open([&captions](QWidget& shown) {
    Show(shown);
    captions = Captions(shown);
  });
  ui::InstallTranslations(QStringLiteral("en"));
  QApplication::setFont(normal);
  return captions;
}

// A dialog of EveryDialog() over a fresh demo window.
Opener FromRow(const DialogRow& row) {
  return [&row](const Inspect& inspect) {
    DemoWindow demo;
    if (!demo.Open()) return;
    row.open(demo.window, inspect);
  };
}

// A message box as the program shows it: the window asks through Qt's own
// message boxes; inspect sees the box, which then closes.
Opener MessageBox(std::function<void(shell::MainWindow& window, ui::QtUi& qt)> ask) {
  return [ask](const Inspect& inspect) {
    ui::QtUi qt;
    QTemporaryDir dir;
    shell::MainWindow window(qt.services());
    Show(window);
    QTimer::singleShot(0, &window, [&inspect] {
      QPointer<QWidget> box = QApplication::activeModalWidget();
      if (!box) return;
      inspect(*box);
      if (auto* dialog = qobject_cast<QDialog*>(box.data())) dialog->reject();
    });
    ask(window, qt);
  };
}

struct WindowRow {
  QString what;
  Opener open;
};

const std::vector<WindowRow>& Windows() {
  static const std::vector<WindowRow> rows = [] {
    std::vector<WindowRow> all;
    for (const DialogRow& row : EveryDialog()) all.push_back({QString::fromUtf8(row.what), FromRow(row)});
    // One folder for the English and the translated run, as the messages
    // name the file.
    static const QTemporaryDir dir;
    all.push_back({QStringLiteral("message: cannot open"), MessageBox([](shell::MainWindow& window, ui::QtUi&) {
                     window.OpenFile(dir.filePath(QStringLiteral("missing.fls")));
                   })});
    all.push_back({QStringLiteral("message: not a flash image"), MessageBox([](shell::MainWindow& window, ui::QtUi&) {
                     const QString path = dir.filePath(QStringLiteral("blank.fls"));
                     WriteFile(path, Blank());
                     window.OpenFile(path);
                   })});
    // The buttons of the questions: Kestrix's "Keep editing", and Qt's own
    // Save, Discard and Cancel from its catalogue.
    for (const auto buttons : {ui::MessageButtons::DiscardKeepEditing, ui::MessageButtons::SaveDiscardCancel}) {
      all.push_back({QStringLiteral("question: discard the dialog's edits? (%1)")
                         .arg(buttons == ui::MessageButtons::DiscardKeepEditing ? QStringLiteral("keep editing")
                                                                                : QStringLiteral("save")),
                     MessageBox([buttons](shell::MainWindow& window, ui::QtUi& qt) {
                       qt.Ask(&window, ui::MessageKind::Question, ui::DiscardEditsQuestion(), buttons);
                     })});
    }
    return all;
  }();
  return rows;
}

}  // namespace

class TranslatedDialogsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY2(ui::TranslatedLanguages().contains(QStringLiteral("de")) &&
                 ui::TranslatedLanguages().contains(QStringLiteral("ru")),
             qPrintable(QStringLiteral("no built catalogues beside the test (found in '%1': %2)")
                            .arg(ui::TranslationsFolder(), ui::TranslatedLanguages().join(QLatin1Char(' ')))));
  }

  void everyCaptionIsTranslatedAndWhole_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("scale");
    for (std::size_t i = 0; i < Windows().size(); ++i) {
      for (const char* language : {"de", "ru"}) {
        for (const double scale : {1.0, 1.5}) {
          const QString name =
              QStringLiteral("%1, %2, font x%3").arg(Windows()[i].what, QLatin1String(language)).arg(scale);
          QTest::newRow(qPrintable(name)) << static_cast<int>(i) << QString::fromLatin1(language) << scale;
        }
      }
    }
  }
  void everyCaptionIsTranslatedAndWhole() {
    QFETCH(int, row);
    QFETCH(QString, language);
    QFETCH(double, scale);
    const WindowRow& window = Windows()[static_cast<std::size_t>(row)];
    const std::vector<Caption> english = CaptionsIn({QStringLiteral("en"), 1.0}, window.open);
    QVERIFY2(!english.empty(), "the window did not open in English");
    const std::vector<Caption> translated = CaptionsIn({language, scale}, window.open);
    QVERIFY2(!translated.empty(), "the window did not open translated");
    // The texts are the same at every size; they are judged once.
    const QStringList faults = Faults(english, translated, language, scale == 1.0);
    // One line each, as a long failure message would be cut short.
    for (const QString& fault : faults) qInfo("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("%1 caption(s) cut or left in English, listed above").arg(faults.size())));
  }

  // The choice of language at start: what the option, the LANGUAGE variable
  // and the system give, and what is loaded for it.
  void languageIsChosenAndLoaded() {
    const QByteArray variables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    QMap<QByteArray, QByteArray> saved;
    for (const QByteArray& name : variables) {
      if (qEnvironmentVariableIsSet(name.constData())) saved[name] = qgetenv(name.constData());
      qunsetenv(name.constData());
    }
    qputenv("LANG", "de_DE.UTF-8");
    qputenv("LC_MESSAGES", "pl_PL.UTF-8");
    qputenv("LANGUAGE", "fr:ru_RU.UTF-8:de");
    QCOMPARE(ui::ChosenLanguage(QStringLiteral("pl")), QStringLiteral("pl"));
    QCOMPARE(ui::ChosenLanguage(QString()), QStringLiteral("ru_RU.UTF-8"));
    qputenv("LANGUAGE", "fr:en_GB");
    QCOMPARE(ui::ChosenLanguage(QString()), QStringLiteral("en_GB"));
    // No language of the list has a catalogue: the locale of messages.
    qputenv("LANGUAGE", "fr");
    QCOMPARE(ui::ChosenLanguage(QString()), QStringLiteral("pl_PL.UTF-8"));
    qunsetenv("LC_MESSAGES");
    QCOMPARE(ui::ChosenLanguage(QString()), QStringLiteral("de_DE.UTF-8"));
    qputenv("LC_ALL", "C");
    QCOMPARE(ui::ChosenLanguage(QString()), QStringLiteral("C"));
    for (const QByteArray& name : variables) {
      if (saved.contains(name)) {
        qputenv(name.constData(), saved[name]);
      } else {
        qunsetenv(name.constData());
      }
    }

    // A text of Qt's own catalogue: the caption of the standard Save button.
    const auto save = [] { return QCoreApplication::translate("QPlatformTheme", "Save"); };
    const auto keep = [] { return QCoreApplication::translate("kestrix::ui", "Keep editing"); };
    QVERIFY(ui::InstallTranslations(QStringLiteral("de_DE.UTF-8")));
    QCOMPARE(keep(), QStringLiteral("Weiter bearbeiten"));
    QCOMPARE(save(), QStringLiteral("Speichern"));
    // The file dialogs' type lists: the descriptions translated, the
    // patterns as they are.
    const std::vector<ui::FileFilter> filters = ui::FlashFileFilters();
    QCOMPARE(filters.size(), std::size_t{2});
    QCOMPARE(filters[0].text, QStringLiteral("Flash-Dateien (*.fls; *.bin)"));
    QCOMPARE(filters[0].patterns, QStringList({QStringLiteral("*.fls"), QStringLiteral("*.bin")}));
    QCOMPARE(filters[1].text, QStringLiteral("Alle Dateien (*.*)"));
    QCOMPARE(filters[1].patterns, QStringList{QStringLiteral("*")});
    QVERIFY(ui::InstallTranslations(QStringLiteral("ru")));
    QCOMPARE(save(), QStringLiteral("Сохранить"));
    for (const char* english : {"en", "en_US.UTF-8", "C", "POSIX"}) {
      QVERIFY2(ui::InstallTranslations(QString::fromLatin1(english)), english);
      QCOMPARE(keep(), QStringLiteral("Keep editing"));
      QCOMPARE(save(), QStringLiteral("Save"));
    }
    QVERIFY(ui::InstallTranslations(QStringLiteral("pl")));
    // A language without a catalogue leaves the source texts, not the last
    // language's.
    QVERIFY(!ui::InstallTranslations(QStringLiteral("fr")));
    QVERIFY(!ui::InstallTranslations(QStringLiteral("xx")));
    QCOMPARE(keep(), QStringLiteral("Keep editing"));
  }
};

QTEST_MAIN(TranslatedDialogsTest)
#include "TranslatedDialogsTest.moc"
