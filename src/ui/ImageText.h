#pragma once

// The image's 8-bit texts (names, display texts) are Windows-1250 bytes; the
// widgets show Unicode. Typed text goes the other way through
// ConvertTypedText (TypedText.h), which names what it cannot store.

#include <string>
#include <string_view>

#include <QString>

#include "core/Windows1250.h"

namespace kestrix::ui {

inline QString FromImageText(std::string_view bytes) { return QString::fromStdString(DecodeWindows1250(bytes)); }

// The core's messages are written for the command line ("cannot open x:
// ..."); in a box they start a sentence and end with a full stop. An empty
// message stays empty rather than becoming a lone ".".
inline QString MessageSentence(const std::string& message) {
  QString text = QString::fromStdString(message);
  if (text.isEmpty()) return text;
  text[0] = text[0].toUpper();
  if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
  return text;
}

}  // namespace kestrix::ui
