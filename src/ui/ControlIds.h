#pragma once

#include <QString>

namespace kestrix::ui {

// Every control of a Kestrix dialog carries its numeric ID as its Qt
// objectName ("1013" for Fonts), and every dialog its resource ID ("132"
// for the Fonts dialog), so tests and assistive tools find them the same way
// everywhere.
inline QString IdName(int id) { return QString::number(id); }

// The standard buttons every dialog shares.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

}  // namespace kestrix::ui
