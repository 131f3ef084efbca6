#pragma once

// Every window of the editor that a test can open on a demo image without a
// person: the main window, each editor of the editor table, the About box
// and the small choice dialogs, each with the resource ID it is named by.
// Tests walk this one list, so a new dialog is checked everywhere once it
// has its row here.

#include <functional>
#include <vector>

#include <QTemporaryDir>
#include <QWidget>

#include "shell/MainWindow.h"
#include "ui/ScriptedUi.h"

namespace kestrix::guitest {

using Inspect = std::function<void(QWidget& dialog)>;
// Opens the dialog over the window, runs inspect on it and ends it
// (Cancel); nothing runs when it did not open.
using OpenDialog = std::function<void(shell::MainWindow& window, const Inspect& inspect)>;

struct DialogRow {
  const char* what;
  OpenDialog open;
  int id;
};
const std::vector<DialogRow>& EveryDialog();

// The main window with the demo image opened, on the scripted ui.
struct DemoWindow {
  QTemporaryDir dir;
  ui::ScriptedUi scripted;
  shell::MainWindow window{scripted.services()};

  bool Open();
};

}  // namespace kestrix::guitest
