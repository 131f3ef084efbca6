#pragma once

// The editor's language: Qt's own catalogue (qtbase_<lang>.qm, for the
// standard buttons and dialogs) and Kestrix's (kestrix_<lang>.qm), loaded
// into the running application. The program calls these once at start; the
// widget tests call them to open the dialogs in each language.

#include <QString>
#include <QStringList>

namespace kestrix::ui {

// The language the editor starts in: `option` (kestrix --lang) when given;
// else the first entry of the colon-separated LANGUAGE variable that Kestrix
// has a catalogue for (or that is English), as gettext programs read it;
// else the locale of messages (LC_ALL, LC_MESSAGES, LANG), else the
// system's. A code such as "de", "de_DE" or "de_DE.UTF-8".
QString ChosenLanguage(const QString& option);

// Whether `language` is English, whose texts are the sources themselves.
bool IsSourceLanguage(const QString& language);

// The languages with a Kestrix catalogue ("de", "pl", "ru"), sorted.
QStringList TranslatedLanguages();

// Loads the catalogues of `language` into the application (a
// QCoreApplication must exist), replacing those loaded before; English
// removes them. False when Kestrix has no catalogue for the language: the
// editor then shows its English source texts. Qt's own catalogue is loaded
// where it is installed (Debian: qt6-translations-l10n) and left out quietly
// where it is not, as Qt's texts then stay English too.
bool InstallTranslations(const QString& language);

// The folder Kestrix's catalogues were found in, empty when there is none.
QString TranslationsFolder();

}  // namespace kestrix::ui
