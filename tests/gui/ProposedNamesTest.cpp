// Every name the editor proposes for a file is built from the stem of the
// opened image's file name alone: a "." in a folder, a name without an
// extension, several dots, a leading or trailing dot or a space never send
// the proposal into another folder or cut it short. Each place that
// proposes a name is run from its button, as a user would, for every case.

#include <functional>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "EditorRun.h"
#include "GuiTestSupport.h"
#include "bitmaps/SaveAllDialog.h"
#include "shell/MainWindow.h"
#include "ui/ScriptedUi.h"

using namespace kestrix;
using namespace kestrix::guitest;

namespace {

// What a place proposed: the initial path of the file dialog it opened, or
// the prefix field of "Save all bitmap as..".
using Proposal = std::function<QString(shell::MainWindow& window, ui::ScriptedUi& scripted)>;

QString LastFileDialog(const ui::ScriptedUi& scripted) {
  return scripted.fileDialogs().empty() ? QStringLiteral("<no file dialog>")
                                        : scripted.fileDialogs().back().request.initialPath;
}

// The button `buttonId` of the editor behind `editorId`; the file dialog
// it opens is cancelled.
Proposal InEditor(int editorId, int buttonId) {
  return [=](shell::MainWindow& window, ui::ScriptedUi& scripted) {
    QString proposed = QStringLiteral("<editor did not run>");
    RunEditor<QDialog>(window, editorId, [&](QDialog& dialog) {
      Control<QPushButton>(dialog, buttonId)->click();
      proposed = LastFileDialog(scripted);
    });
    return proposed;
  };
}

// Bitmaps' Save all and Load all: the prefix the small dialog shows, or,
// with "one file" chosen, the name the file dialog proposes.
Proposal InBitmapsSaveAll(int buttonId, bool sheet) {
  return [=](shell::MainWindow& window, ui::ScriptedUi& scripted) {
    QString proposed = QStringLiteral("<editor did not run>");
    RunEditor<QDialog>(window, shell::kIdBitmaps, [&](QDialog& dialog) {
      QTimer::singleShot(0, [&] {
        auto* ask = qobject_cast<SaveAllDialog*>(QApplication::activeModalWidget());
        if (!ask) {
          proposed = QStringLiteral("<no Save all dialog>");
          return;
        }
        if (!sheet) {
          proposed = Control<QLineEdit>(*ask, 1079)->text();
          ask->reject();
          return;
        }
        Control<QRadioButton>(*ask, 1076)->setChecked(true);
        ask->accept();
      });
      Control<QPushButton>(dialog, buttonId)->click();
      if (sheet) proposed = LastFileDialog(scripted);
    });
    return proposed;
  };
}

struct Place {
  const char* what;
  Proposal proposal;
  // The proposal is the stem followed by this; a "*" stands for the
  // current language's name. Empty: the place proposes nothing when the
  // name has no extension to cut.
  QString suffix;
  bool emptyWithoutExtension = false;
};

const std::vector<Place>& Places() {
  static const std::vector<Place> places = {
      {"main Save",
       [](shell::MainWindow& window, ui::ScriptedUi& scripted) {
         Control<QPushButton>(window, shell::kIdSave)->click();
         return LastFileDialog(scripted);
       },
       QStringLiteral("(edited).fls")},
      {"Fonts Save Fonts", InEditor(shell::kIdFonts, 1052), QString(), true},
      {"Fonts Load Fonts", InEditor(shell::kIdFonts, 1051), QString(), true},
      {"Languages Save language", InEditor(shell::kIdLanguages, 1126), QStringLiteral("_*.kxl")},
      {"Languages Load language", InEditor(shell::kIdLanguages, 1127), QStringLiteral("_*.kxl")},
      {"Languages Save langpack", InEditor(shell::kIdLanguages, 1128), QStringLiteral("_languages.kxl")},
      {"Languages Load langpack", InEditor(shell::kIdLanguages, 1129), QStringLiteral("_*.kxl")},
      {"Languages Save All", InEditor(shell::kIdLanguages, 1130), QString()},
      {"Languages Export for translation", InEditor(shell::kIdLanguages, 1131), QStringLiteral("_*.po")},
      {"Languages Import translation", InEditor(shell::kIdLanguages, 1132), QStringLiteral("_*.po")},
      {"Operators Save all", InEditor(shell::kIdOperators, 1121), QStringLiteral(".kxo")},
      {"Operators Load all", InEditor(shell::kIdOperators, 1122), QStringLiteral(".kxo")},
      {"Bitmaps Save to BMP", InEditor(shell::kIdBitmaps, 1066), QStringLiteral("_bitmap000.bmp")},
      {"Bitmaps Load from BMP", InEditor(shell::kIdBitmaps, 1067), QStringLiteral("_bitmap000.bmp")},
      {"Bitmaps Save all prefix", InBitmapsSaveAll(1068, false), QString()},
      {"Bitmaps Save all one file", InBitmapsSaveAll(1068, true), QStringLiteral("_bitmaps.bmp")},
      {"Bitmaps Load all prefix", InBitmapsSaveAll(1069, false), QString()},
      {"Bitmaps Load all one file", InBitmapsSaveAll(1069, true), QStringLiteral("_bitmaps.bmp")},
  };
  return places;
}

struct NameCase {
  const char* what;
  const char* folder;  // under the test's temporary folder
  const char* file;
  const char* stem;    // the file's stem, in the same folder
  bool hasExtension;
};

constexpr NameCase kNameCases[] = {
    {"dots in a folder", "v5.27", "img.fls", "img", true},
    {"no extension", "v5.27", "dump", "dump", false},
    {"several dots", "plain", "a.b.fls", "a", true},
    {"leading dot", "x.y", ".x", ".x", false},
    {"trailing dot", "x.y", "img.", "img", true},
    {"folder with spaces", "my phones.v2", "my phone.fls", "my phone", true},
};

bool Matches(const QString& proposed, const QString& stem, const QString& suffix) {
  const qsizetype star = suffix.indexOf(QLatin1Char('*'));
  if (star < 0) return proposed == stem + suffix;
  const QString before = stem + suffix.left(star);
  const QString after = suffix.mid(star + 1);
  if (!proposed.startsWith(before) || !proposed.endsWith(after) || proposed.size() <= before.size() + after.size()) {
    return false;
  }
  return !proposed.mid(before.size(), proposed.size() - before.size() - after.size()).contains(QLatin1Char('/'));
}

}  // namespace

class ProposedNamesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void everyPlaceProposesTheFileNamesStem_data() {
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("nameCase");
    for (std::size_t p = 0; p < Places().size(); ++p) {
      for (std::size_t n = 0; n < std::size(kNameCases); ++n) {
        QTest::addRow("%s, %s", Places()[p].what, kNameCases[n].what) << static_cast<int>(p) << static_cast<int>(n);
      }
    }
  }

  void everyPlaceProposesTheFileNamesStem() {
    QFETCH(int, place);
    QFETCH(int, nameCase);
    const Place& at = Places()[static_cast<std::size_t>(place)];
    const NameCase& name = kNameCases[nameCase];
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QString::fromUtf8(name.folder)));
    const QString folder = dir.filePath(QString::fromUtf8(name.folder));
    const QString path = folder + QLatin1Char('/') + QString::fromUtf8(name.file);
    WriteFile(path, DemoBytes());
    ui::ScriptedUi scripted;
    shell::MainWindow window(scripted.services());
    QVERIFY(window.OpenFile(path));

    const QString proposed = at.proposal(window, scripted);
    if (at.emptyWithoutExtension && !name.hasExtension) {
      QCOMPARE(proposed, QString());
      return;
    }
    const QString stem = folder + QLatin1Char('/') + QString::fromUtf8(name.stem);
    QVERIFY2(Matches(proposed, stem, at.suffix),
             qPrintable(QStringLiteral("proposed %1, expected %2 followed by %3").arg(proposed, stem, at.suffix)));
  }
};

QTEST_MAIN(ProposedNamesTest)
#include "ProposedNamesTest.moc"
