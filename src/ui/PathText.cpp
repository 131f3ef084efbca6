/*
 * Converts path bytes to shown text and back with QFile's decodeName and encodeName.
 */
#include "ui/PathText.h"

#include <QFile>

namespace kestrix::ui {

QString PathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string PathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace kestrix::ui
