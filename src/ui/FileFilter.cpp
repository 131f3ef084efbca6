/*
 * Builds lists of FileFilter, each a description and its glob patterns. The sources are
 * Windows-style filter strings, file type entries and formats, and each filter can be turned into
 * Qt's name-filter syntax.
 */
#include "ui/FileFilter.h"

#include <string>
#include <string_view>

#include <QCoreApplication>

namespace kestrix::ui {

namespace {

QStringList Patterns(const QString& patterns) {
  QStringList parsed;
  // "*.txt; *.log;" gives {"*.txt", "*.log"}. Empty pieces are skipped, each piece is trimmed, and
  // "*.*" becomes "*".
  for (const QString& pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString trimmed = pattern.trimmed();
    parsed.append(trimmed == QStringLiteral("*.*") ? QStringLiteral("*") : trimmed);
  }
  return parsed;
}

// Passes the length explicitly, so the view needs no terminating null.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

std::vector<FileFilter> ParseWindowsFilterList(const QString& list) {
  const QStringList parts = list.split(QLatin1Char('|'));
  std::vector<FileFilter> filters;
  // Reads text and pattern pairs. "Texts|*.txt||" splits into "Texts", "*.txt", "", "" and gives
  // one filter; the empty pair is skipped, and an odd trailing text has no partner and is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) continue;
    FileFilter filter{parts[i], Patterns(parts[i + 1])};
    // A text whose patterns are all empty gives no filter.
    if (!filter.patterns.isEmpty()) filters.push_back(filter);
  }
  return filters;
}

std::vector<FileFilter> TypeFilters(const std::vector<const FileTypeEntry*>& types) {
  std::vector<FileFilter> filters;
  for (const FileTypeEntry* type : types) {
    // Translated when asked for, so the list follows the language loaded last.
    QString text = QCoreApplication::translate(kFileTypesContext, std::string(type->description).c_str());
    if (!type->shownPatterns.empty()) text += QStringLiteral(" (") + Text(type->shownPatterns) + QLatin1Char(')');
    filters.push_back({text, Patterns(Text(type->patterns))});
  }
  return filters;
}

std::vector<FileFilter> FormatFilters(std::initializer_list<const FileFormat*> formats) {
  std::vector<const FileTypeEntry*> types;
  for (const FileFormat* format : formats) types.push_back(&format->type);
  // All files is always the last entry.
  types.push_back(&kAllFilesEntry);
  return TypeFilters(types);
}

QString DefaultSuffix(const FileFormat& format) {
  return QString::fromLatin1(format.extension.data(), static_cast<qsizetype>(format.extension.size()));
}

std::vector<FileFilter> FlashFileFilters() {
  // The descriptions are translated, the patterns are not.
  return {{QCoreApplication::translate("kestrix::ui", "Flash files (%1)").arg(QStringLiteral("*.fls; *.bin")),
           {QStringLiteral("*.fls"), QStringLiteral("*.bin")}},
          {QCoreApplication::translate("kestrix::ui", "All files (%1)").arg(QStringLiteral("*.*")), {QStringLiteral("*")}}};
}

QString QtNameFilter(const FileFilter& filter) {
  QStringList patterns = filter.patterns;
  // Loops over the original list while appending to the copy. "*.fls" adds "*.FLS", "*" stays as
  // it is, and contains() stops a pattern already listed in upper case from being added twice.
  for (const QString& pattern : filter.patterns) {
    const QString upper = pattern.toUpper();
    if (upper != pattern && !patterns.contains(upper)) patterns.append(upper);
  }
  // For example: "Flash files (*.fls; *.bin) (*.fls *.bin *.FLS *.BIN)".
  return filter.text + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

}  // namespace kestrix::ui
