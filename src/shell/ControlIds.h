#pragma once

#include <QString>

namespace kestrix::shell {

// Every control of a Kestrix dialog carries its numeric ID as its Qt
// objectName ("1013" for Fonts), so tests and assistive tools find it the
// same way in every dialog.
inline QString IdName(int id) { return QString::number(id); }

// The standard buttons every dialog shares.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;  // also the main window's Exit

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
constexpr int kIdAbout = 1043;
constexpr int kIdExit = kIdCancel;

}  // namespace kestrix::shell
