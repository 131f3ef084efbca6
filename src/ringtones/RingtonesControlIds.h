#pragma once

// The control IDs of the "Ringtones" dialog. Each control carries its ID
// as its objectName (ui::IdName); the dialog and its tests take the IDs
// from here, so that both name the controls alike.

namespace kestrix {

namespace ringtone_ids {
constexpr int kList = 1102;
constexpr int kName = 1087;
constexpr int kId = 1090;
constexpr int kShortName = 1088;
constexpr int kType = 1106;
constexpr int kLength = 1105;
constexpr int kPlace = 1107;
constexpr int kTones = 1086;
constexpr int kUpdateTones = 1100;
constexpr int kNokring = 1098;
constexpr int kUpdateNokring = 1099;
constexpr int kHex = 1089;
constexpr int kUpdateHex = 1108;
constexpr int kUp = 1103;
constexpr int kDown = 1104;
constexpr int kPlay = 1095;
constexpr int kStop = 1096;
constexpr int kAdd = 1097;
constexpr int kDelete = 1101;
constexpr int kLoad = 1092;
constexpr int kSaveAs = 1091;
constexpr int kSaveAll = 1093;
}  // namespace ringtone_ids

}  // namespace kestrix
