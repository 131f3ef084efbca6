#pragma once

// A path as the file system spells it (the bytes every file function of the
// program takes), shown as text, and back. The one conversion between the
// two: file dialogs, fields and messages all go through it.

#include <string>

#include <QString>

namespace kestrix::ui {

QString PathText(const std::string& path);
std::string PathBytes(const QString& path);

}  // namespace kestrix::ui
