#pragma once

// The control IDs of the "Languages" dialog. Each control carries its ID
// as its objectName (ui::IdName); the dialog and its tests take the IDs
// from here, so that both name the controls alike.

namespace kestrix {

// The dialog and its controls.
namespace language_ids {
constexpr int kIdLanguagesDialog = 158;
constexpr int kIdLanguageList = 1014;
constexpr int kIdDuplicate = 1122;
constexpr int kIdDelete = 1123;
constexpr int kIdLanguageId = 1125;
constexpr int kIdTextList = 1115;
constexpr int kIdText = 1124;
constexpr int kIdSaveLanguage = 1126;
constexpr int kIdLoadLanguage = 1127;
constexpr int kIdSavePack = 1128;
constexpr int kIdLoadPack = 1129;
constexpr int kIdSaveAll = 1130;
constexpr int kIdExportTranslation = 1131;
constexpr int kIdImportTranslation = 1132;
constexpr int kIdPreview = 1133;
constexpr int kIdPreviewSet = 1134;
constexpr int kIdPreviewScale = 1135;
constexpr int kIdPreviewNote = 1136;
constexpr int kIdRoom = 1137;
}  // namespace language_ids

}  // namespace kestrix
