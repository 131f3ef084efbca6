#pragma once

// A list of entries of which the user picks any number (click, Shift and
// Ctrl extend the choice). The caller reads one flag per entry after OK.
// The font files use it for the character IDs of a picture ("Select IDs")
// and, in the Fonts editor's own form, for the font sets of a font file.

#include <vector>

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace kestrix::ui {

constexpr int kIdSelectIdsList = 1080;

// The dialog's resource ID (its objectName), caption and list ID. An empty
// caption is "Select IDs", in the editor's language.
struct SelectIdsForm {
  int dialogId = 152;
  QString caption;
  int listId = kIdSelectIdsList;
};

class SelectIdsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SelectIdsDialog(const QStringList& entries, QWidget* parent = nullptr, const SelectIdsForm& form = {});

  // One flag per entry, in the given order; all clear until the user selects.
  const std::vector<bool>& selected() const { return selected_; }

 private Q_SLOTS:
  void TakeSelection();

 private:
  QListWidget* list_ = nullptr;
  std::vector<bool> selected_;
};

}  // namespace kestrix::ui
