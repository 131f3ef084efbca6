#pragma once

#include "ui/ControlIds.h"

namespace kestrix::shell {

// The shell names its controls as every dialog does.
using ui::IdName;
using ui::kIdCancel;
using ui::kIdOk;

// The About box's dialog ID (the main window's is 102).
constexpr int kIdAboutDialog = 100;

// The main window.
constexpr int kIdFileName = 1000;
constexpr int kIdOpen = 1001;
constexpr int kIdSave = 1011;
constexpr int kIdMcuVersion = 1006;
constexpr int kIdMcuPhoneType = 1007;
constexpr int kIdMcuSwType = 1008;
constexpr int kIdMcuRelease = 1017;
constexpr int kIdMcuStart = 1018;
constexpr int kIdMcuEnd = 1019;
constexpr int kIdPpmVersion = 1002;
constexpr int kIdPpmPhoneType = 1003;
constexpr int kIdPpmSwType = 1004;
constexpr int kIdPpmRelease = 1005;
constexpr int kIdPpmLanguage = 1012;
constexpr int kIdPpmStart = 1009;
constexpr int kIdPpmEnd = 1010;
constexpr int kIdFonts = 1013;
constexpr int kIdLanguages = 1014;
constexpr int kIdRingtones = 1015;
constexpr int kIdBitmaps = 1016;
constexpr int kIdOperators = 1020;
constexpr int kIdViewScreen = 1131;
// NEWEDITOR: the new editor's button ID.
constexpr int kIdAbout = 1043;
constexpr int kIdExit = kIdCancel;  // Exit is the main window's Cancel

}  // namespace kestrix::shell
