#pragma once

// The control IDs of the "Operators" dialog. Each control carries its ID
// as its objectName (ui::IdName); the dialog and its tests take the IDs
// from here, so that both name the controls alike.

namespace kestrix {

// The dialog and its controls.
namespace operator_ids {
constexpr int kIdOperatorsDialog = 157;
constexpr int kIdCountryList = 1114;
constexpr int kIdAddCountry = 1112;
constexpr int kIdDeleteCountry = 1113;
constexpr int kIdOperatorList = 1020;
constexpr int kIdAddOperator = 1116;
constexpr int kIdDeleteOperator = 1117;
constexpr int kIdOperatorName = 1119;
constexpr int kIdOperatorCode = 1120;
constexpr int kIdCountryName = 1115;
constexpr int kIdCountryCode = 1118;
constexpr int kIdSaveAll = 1121;
constexpr int kIdLoadAll = 1122;
}  // namespace operator_ids

}  // namespace kestrix
