#pragma once

// The control IDs of the bitmap dialogs. Each control carries its ID
// as its objectName (ui::IdName); the dialog and its tests take the IDs
// from here, so that both name the controls alike.

namespace kestrix {

// The "Bitmaps" editor.
namespace bitmap_ids {
constexpr int kIdBitmapId = 1062;
constexpr int kIdWidth = 1072;
constexpr int kIdHeight = 1037;
constexpr int kIdColumn = 1060;
constexpr int kIdRow = 1061;
constexpr int kIdInfo = 1146;
constexpr int kIdPencil = 1077;
constexpr int kIdSaveToBmp = 1066;
constexpr int kIdLoadFromBmp = 1067;
constexpr int kIdSaveAll = 1068;
constexpr int kIdLoadAll = 1069;
}  // namespace bitmap_ids

// Its "Save All" question: separate files or one sheet.
namespace save_all_ids {
constexpr int kIdSeparateFiles = 1075;
constexpr int kIdOneSheet = 1076;
constexpr int kIdPrefix = 1079;
}  // namespace save_all_ids

// The screen view.
namespace screen_view_ids {
constexpr int kIdIcon = 1137;
constexpr int kIdBitmapId = 1138;
constexpr int kIdX = 1139;
constexpr int kIdY = 1141;
constexpr int kIdAnimate = 1143;
constexpr int kIdNote = 1144;
}  // namespace screen_view_ids

}  // namespace kestrix
