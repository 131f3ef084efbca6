#pragma once

// The control IDs of the "Fonts" dialog and its two questions. Each control
// carries its ID as its objectName (ui::IdName); the dialogs and their
// tests take the IDs from here, so that both name the controls alike.

namespace kestrix::fonts {

constexpr int kIdFontSets = 1015;
constexpr int kIdSizeName = 1022;
constexpr int kIdWeightName = 1023;
constexpr int kIdCharacterCount = 1024;
constexpr int kIdCharacterIds = 1034;
constexpr int kIdXSize = 1036;
constexpr int kIdXSizeSpin = 1039;
constexpr int kIdYSize = 1025;
constexpr int kIdSaveFonts = 1052;
constexpr int kIdLoadFonts = 1051;
constexpr int kIdImportFont = 1082;
constexpr int kIdFontBlocks = 1053;

// The dialogs: the editor and its "Select font to load" list.
constexpr int kIdFontsDialog = 132;
constexpr int kIdSelectFontDialog = 134;

// "Change X size?" and "Load Font from BMP as...".
constexpr int kIdChangeXSizeDialog = 154;
constexpr int kIdLoadFontBmpDialog = 153;

constexpr int kIdFirstChoice = 1075;
constexpr int kIdSecondChoice = 1076;
constexpr int kIdSpaceBetweenChars = 1081;

}  // namespace kestrix::fonts
