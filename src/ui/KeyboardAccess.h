#pragma once

// What makes a window usable without the mouse beyond Tab: an Alt key for
// every captioned button and every label of a field, and Return pressing
// the focused push button as Space does. Every dialog calls
// AddKeyboardAccess once its controls are built.

#include <QString>

class QWidget;

namespace kestrix::ui {

// Gives each button and each field label of window without an Alt key one,
// and the group of a text box that has no label: as many as the captions'
// letters allow, each preferring a word's first letter, the Tab order
// deciding between equals. Captions keep their text; only the '&' before
// the key is added.
void AddAltKeys(QWidget* window);

// Whether the label of field should carry an Alt key: the field takes the
// focus from the keyboard and takes input (a read-only field only shows).
bool NeedsAltKey(const QWidget* field);

// Return and Enter on a focused push button of window press that button,
// not the dialog's default one.
void PressFocusedButtonOnReturn(QWidget* window);

// Both of the above.
void AddKeyboardAccess(QWidget* window);

// A caption as a person reads it: the Alt key's '&' left out ("&&" is one '&').
QString WithoutAltKey(const QString& caption);

}  // namespace kestrix::ui
