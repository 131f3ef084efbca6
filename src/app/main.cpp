// kestrix: the editor. Opens the main window, and the flash file named on
// the command line (as the desktop does on a double-click), and ends when
// the window closes. --help and --version answer without a window.

#include <cstdio>
#include <optional>

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTimer>

#include "core/FlashFile.h"
#include "shell/Artwork.h"
#include "shell/MainWindow.h"
#include "ui/QtUi.h"
#include "ui/Translations.h"

namespace {

constexpr int kExitFailure = 1;  // --help or --version could not be written
constexpr int kExitUsage = 2;    // the command line itself was wrong, as with kestrix-cli

void Describe(QCommandLineParser& parser) {
  parser.setApplicationDescription(QStringLiteral(
      "Kestrix edits the flash images (.fls/.bin dumps) of classic Nokia phones: their fonts, language "
      "texts, ringtones, operator names and menu pictures. Saving recomputes every check value.\n"
      "kestrix-cli does the same without a window."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption(QCommandLineOption(
      QStringLiteral("lang"),
      QStringLiteral("The editor's language: de, pl, ru, or en for English. Without it: the LANGUAGE variable, "
                     "else the system's language."),
      QStringLiteral("language")));
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Flash image to open; it is read, never changed."),
                               QStringLiteral("[FILE]"));
}

// Writes text to the stream whole; a full disk or a closed pipe is a
// failure the caller reports, not a silent success.
bool Write(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  return std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream) ==
             static_cast<std::size_t>(bytes.size()) &&
         std::fflush(stream) == 0;
}

int UsageError(const QString& what) {
  (void)Write(stderr, QStringLiteral("kestrix: %1\nRun 'kestrix --help' for usage.\n").arg(what));
  return kExitUsage;
}

// The answer to --help, --version or a wrong file list, as an exit status;
// nothing when the editor should start.
std::optional<int> Answer(const QCommandLineParser& parser, const QString& program) {
  if (parser.isSet(QStringLiteral("help"))) {
    // Without an application object the parser cannot know the program's
    // name; it is the same argv[0] either way.
    QString help = parser.helpText();
    help.replace(QStringLiteral("<executable_name>"), program);
    return Write(stdout, help) ? 0 : kExitFailure;
  }
  if (parser.isSet(QStringLiteral("version"))) {
    return Write(stdout, QStringLiteral("Kestrix %1\n").arg(QStringLiteral(KESTRIX_VERSION))) ? 0 : kExitFailure;
  }
  if (parser.positionalArguments().size() > 1) {
    return UsageError(QStringLiteral("one flash image at a time, not %1").arg(parser.positionalArguments().size()));
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
  kestrix::FailWritesInsteadOfDying();
  QApplication::setApplicationName(QStringLiteral("Kestrix"));
  QApplication::setApplicationVersion(QStringLiteral(KESTRIX_VERSION));
  const QString program = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QStringLiteral("kestrix");

  // First without QApplication, which needs a display: so --help and
  // --version work on a server or in a terminal without X. A command line
  // this parse refuses may hold Qt's own options (-platform, -style ...),
  // which QApplication takes out; it is judged again after that.
  {
    QStringList words;
    for (int i = 0; i < argc; ++i) words.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    Describe(parser);
    if (parser.parse(words)) {
      if (const auto status = Answer(parser, program)) return *status;
    }
  }

  QApplication app(argc, argv);
  QApplication::setDesktopFileName(QStringLiteral("kestrix"));
  QApplication::setWindowIcon(kestrix::shell::ProgramIcon());

  QCommandLineParser parser;
  Describe(parser);
  if (!parser.parse(QApplication::arguments())) return UsageError(parser.errorText());
  // Qt's own options are known only to the parser of a running application.
  if (parser.isSet(QStringLiteral("help-all"))) parser.process(app);
  if (const auto status = Answer(parser, program)) return *status;

  // A language asked for by name and not there is said, and the editor
  // starts in English; one that only the environment names is not worth a
  // word, as gettext programs do.
  const QString lang = parser.value(QStringLiteral("lang"));
  if (!kestrix::ui::InstallTranslations(kestrix::ui::ChosenLanguage(lang)) && !lang.isEmpty()) {
    const QStringList known = kestrix::ui::TranslatedLanguages();
    (void)Write(stderr,
                QStringLiteral("kestrix: no translation into '%1' (there are: %2); the editor stays in English\n")
                    .arg(lang, known.isEmpty() ? QStringLiteral("none") : known.join(QStringLiteral(", "))));
  }

  kestrix::ui::QtUi qtUi;
  kestrix::shell::MainWindow window(qtUi.services());

  if (const QStringList files = parser.positionalArguments(); !files.isEmpty()) {
    // Absolute, so the proposed save name lies beside the file whatever the
    // current folder is. Opened once the window shows, so that a message
    // about the file appears over it.
    const QString path = QFileInfo(files.first()).absoluteFilePath();
    QTimer::singleShot(0, &window, [&window, path] { window.OpenFile(path); });
  }
  window.exec();
  return 0;
}
