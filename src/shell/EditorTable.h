#pragma once

#include <memory>
#include <span>

#include <QDialog>

#include "core/FlashImage.h"
#include "core/Status.h"
#include "ui/Ui.h"

namespace kestrix::shell {

// Which area must have been located before an editor's parse may run.
enum class EditorArea { Ppm, Mcu };

// Creates a feature's modal editor on the image; the main window runs it and
// destroys it when it ends. The dialog edits the feature's table in `image`
// in place and keeps nothing after it ends.
using EditorDialogFactory = std::unique_ptr<QDialog> (*)(FlashImage& image, const ui::Ui& ui, QWidget* parent);

// One editor button of the main window and the feature behind it.
//
// After opening a file the main window runs `parse` for every row whose
// area was found, in table order, and enables the row's button exactly when
// parse does not return -1. The button then creates the dialog; when it
// ends with OK the window calls `writeBack`, otherwise `parse` again, which
// throws away the edits still held in the table. A write-back that the core
// refuses leaves the image bytes exactly as they were before OK, shows the
// core's message, and parses again so the table matches the image.
struct EditorEntry {
  int buttonId;  // a kIdFonts ... kIdViewScreen button of ControlIds.h
  EditorArea area;
  EditorDialogFactory makeDialog;
  Status (*writeBack)(FlashImage& image);
  int (*parse)(FlashImage& image);
};

// The editors of the program, in the order the window parses them after
// opening a file: fonts, ringtones, operators, languages, then the MCU's
// bitmaps and screen view.
std::span<const EditorEntry> EditorTable();

}  // namespace kestrix::shell
