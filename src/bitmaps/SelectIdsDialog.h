#pragma once

// A list of entries of which the user picks any number (click, Shift and
// Ctrl extend the choice). The caller reads one flag per entry after OK.
// The font files use it for the character IDs of a picture and, with its
// own caption and list, for the font sets of a font file.

#include <vector>

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace kestrix::bitmaps {

constexpr int kIdSelectIdsList = 1080;

class SelectIdsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SelectIdsDialog(const QStringList& entries, QWidget* parent = nullptr,
                           const QString& caption = QStringLiteral("Select IDs"), int listId = kIdSelectIdsList);

  // One flag per entry, in the given order; all clear until the user selects.
  const std::vector<bool>& selected() const { return selected_; }

 private Q_SLOTS:
  void TakeSelection();

 private:
  QListWidget* list_ = nullptr;
  std::vector<bool> selected_;
};

}  // namespace kestrix::bitmaps
