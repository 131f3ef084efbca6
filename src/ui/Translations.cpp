#include "ui/Translations.h"

#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kestrix::ui {
namespace {

// The installed program reads /usr/share/kestrix/translations (bin/../share);
// in the build tree the program (build/src/app) and the tests
// (build/tests/<area>) sit two folders below build/, whose
// share/kestrix/translations the build fills.
QStringList CandidateFolders() {
  const QString here = QCoreApplication::applicationDirPath();
  return {here + QStringLiteral("/../share/kestrix/translations"),
          here + QStringLiteral("/../../share/kestrix/translations")};
}

QString CatalogueName(const QString& language) { return QStringLiteral("kestrix_%1.qm").arg(language); }

// "de_DE.UTF-8" and "de_DE@euro" name the locale de_DE.
QString LocaleName(const QString& language) {
  return language.trimmed().section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
}

QLocale LocaleOf(const QString& language) { return QLocale(LocaleName(language)); }

// The Kestrix catalogue's language code for the locale ("de"), empty when
// there is none.
QString CatalogueLanguage(const QString& language) {
  const QLocale locale = LocaleOf(language);
  if (locale.language() == QLocale::C) return {};
  const QString code = locale.name().section(QLatin1Char('_'), 0, 0);
  return TranslatedLanguages().contains(code) ? code : QString();
}

std::unique_ptr<QTranslator>& Loaded(int which) {
  static std::unique_ptr<QTranslator> translators[2];
  return translators[which];
}

void RemoveLoaded() {
  for (int which = 0; which < 2; ++which) {
    if (Loaded(which)) QCoreApplication::removeTranslator(Loaded(which).get());
    Loaded(which).reset();
  }
}

}  // namespace

bool IsSourceLanguage(const QString& language) {
  // "C" and "POSIX" are the locale of no language, whose texts are English.
  const QString name = LocaleName(language);
  return LocaleOf(language).language() == QLocale::English || name == QStringLiteral("C") ||
         name == QStringLiteral("POSIX");
}

QString TranslationsFolder() {
  for (const QString& folder : CandidateFolders()) {
    if (!QDir(folder).entryList({QStringLiteral("kestrix_*.qm")}, QDir::Files).isEmpty()) {
      return QDir::cleanPath(folder);
    }
  }
  return {};
}

QStringList TranslatedLanguages() {
  const QString folder = TranslationsFolder();
  if (folder.isEmpty()) return {};
  QStringList languages;
  for (const QString& file : QDir(folder).entryList({QStringLiteral("kestrix_*.qm")}, QDir::Files, QDir::Name)) {
    languages.append(QFileInfo(file).completeBaseName().mid(8));
  }
  return languages;
}

QString ChosenLanguage(const QString& option) {
  if (!option.isEmpty()) return option;
  const QString variable = qEnvironmentVariable("LANGUAGE");
  for (const QString& entry : variable.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
    if (IsSourceLanguage(entry) || !CatalogueLanguage(entry).isEmpty()) return entry;
  }
  // The locale of messages, in the order the C library reads it.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QString locale = qEnvironmentVariable(name);
    if (!locale.isEmpty()) return locale;
  }
  return QLocale::system().name();
}

bool InstallTranslations(const QString& language) {
  RemoveLoaded();
  if (IsSourceLanguage(language)) return true;
  const QString code = CatalogueLanguage(language);
  if (code.isEmpty()) return false;

  auto kestrix = std::make_unique<QTranslator>();
  if (!kestrix->load(QDir(TranslationsFolder()).filePath(CatalogueName(code)))) return false;
  auto qt = std::make_unique<QTranslator>();
  if (qt->load(LocaleOf(language), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt.get());
    Loaded(0) = std::move(qt);
  }
  QCoreApplication::installTranslator(kestrix.get());
  Loaded(1) = std::move(kestrix);
  return true;
}

}  // namespace kestrix::ui
