#include "ui/FileFilter.h"

namespace kestrix::ui {

std::vector<FileFilter> ParseWindowsFilterList(const QString& list) {
  const QStringList parts = list.split(QLatin1Char('|'));
  std::vector<FileFilter> filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) continue;
    FileFilter filter{parts[i], {}};
    for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      const QString trimmed = pattern.trimmed();
      filter.patterns.append(trimmed == QStringLiteral("*.*") ? QStringLiteral("*") : trimmed);
    }
    if (!filter.patterns.isEmpty()) filters.push_back(filter);
  }
  return filters;
}

std::vector<FileFilter> FormatFilters(std::initializer_list<const FileFormat*> formats) {
  return ParseWindowsFilterList(QString::fromStdString(FileFilterList(formats)));
}

QString DefaultSuffix(const FileFormat& format) {
  return QString::fromLatin1(format.extension.data(), static_cast<qsizetype>(format.extension.size()));
}

std::vector<FileFilter> FlashFileFilters() {
  return ParseWindowsFilterList(QStringLiteral("Flash files (*.fls; *.bin)|*.fls;*.bin|All files (*.*)|*.*||"));
}

QString QtNameFilter(const FileFilter& filter) {
  QStringList patterns = filter.patterns;
  for (const QString& pattern : filter.patterns) {
    const QString upper = pattern.toUpper();
    if (upper != pattern && !patterns.contains(upper)) patterns.append(upper);
  }
  return filter.text + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

}  // namespace kestrix::ui
