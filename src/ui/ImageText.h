#pragma once

// The image's 8-bit texts (names, display texts) are Windows-1250 bytes; the
// widgets show and take Unicode. The dialogs convert at their edge with these.

#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "core/Windows1250.h"
#include "ui/TypedText.h"

namespace kestrix::ui {

inline QString FromImageText(std::string_view bytes) { return QString::fromStdString(DecodeWindows1250(bytes)); }

// A character without a Windows-1250 form is left out: the image could not
// hold it anyway, and the rest of what was typed still counts. Fields that
// take free text show the user what is left out (TypedText.h).
inline std::string ToImageText(const QString& text) { return ConvertTypedText(text).bytes; }

// The core's messages are written for the command line ("cannot open x:
// ..."); in a box they start a sentence.
inline QString MessageSentence(const std::string& message) {
  QString text = QString::fromStdString(message);
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
  return text;
}

}  // namespace kestrix::ui
