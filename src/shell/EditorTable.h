#pragma once

#include <memory>
#include <span>

#include <QDialog>

#include "core/Document.h"
#include "core/Status.h"
#include "features/Feature.h"
#include "ui/Ui.h"

namespace kestrix::shell {

// Which area must have been located before an editor's parse may run.
using EditorArea = FeatureArea;

// Creates a feature's modal editor on the document; the main window runs it
// and destroys it when it ends. The dialog edits the feature's table in the
// document in place and keeps nothing after it ends.
using EditorDialogFactory = std::unique_ptr<QDialog> (*)(Document& document, const ui::Ui& ui, QWidget* parent);

// One editor button of the main window and the feature behind it. The
// window makes one button per row, in table order, down the columns of its
// two-row button grid; About and Exit close the grid as its last column.
//
// After opening a file the main window runs `parse` for every row whose
// area was found, PPM rows first, and enables the row's button exactly when
// parse succeeds; its error is the reason the button's tip gives. The button then creates the dialog; when it
// ends with OK the window calls `writeBack`, otherwise `parse` again, which
// throws away the edits still held in the table. The write-back is the one
// commit step (WriteTablesBack): one that the core refuses leaves the image
// bytes exactly as they were before OK, shows the core's message and brings
// the same dialog back with every edit.
struct EditorEntry {
  int buttonId;         // a kIdFonts ... kIdViewScreen button of ControlIds.h
  const char* caption;  // the button's text, its Alt key marked with '&'
  EditorArea area;
  EditorDialogFactory makeDialog;
  Status (*writeBack)(Document& document);
  Status (*parse)(Document& document);
  // Whether writeBack writes only inside the PPM (see Feature).
  bool writeBackStaysInPpm = false;
};

// The editors of the program: a button and a dialog added to a row of the
// feature table, whose area, parse and rebuild the entry carries.
std::span<const EditorEntry> EditorTable();

}  // namespace kestrix::shell
