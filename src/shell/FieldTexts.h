#pragma once

#include <QString>

#include "core/FlashImage.h"
#include "ui/PathText.h"

namespace kestrix::shell {

// The fourteen texts of the main window's read-only fields. The window keeps
// them and pushes all of them to the controls at the end of every open and
// save; nothing else writes the fields.
struct FieldTexts {
  QString fileName;

  QString mcuVersion;
  QString mcuPhoneType;
  QString mcuSwType;
  QString mcuRelease;
  QString mcuStart;
  QString mcuEnd;

  QString ppmVersion;
  QString ppmPhoneType;
  QString ppmSwType;
  QString ppmRelease;
  QString ppmLanguage;
  QString ppmStart;
  QString ppmEnd;

  // The MCU texts when the MCU text was located, the PPM texts when the PPM
  // was, every other field empty. Image texts are Windows-1250.
  static FieldTexts ForImage(const FlashImage& image);
};

// Paths are converted as in every dialog.
using ui::PathBytes;
using ui::PathText;

}  // namespace kestrix::shell
