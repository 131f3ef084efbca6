#pragma once

#include <functional>

#include <QCursor>
#include <QDialog>
#include <QWidget>

#include "bitmaps/BitmapEditor.h"
#include "core/FlashImage.h"
#include "ui/Ui.h"

class QComboBox;
class QLineEdit;

namespace kestrix {

namespace shell {
class ToolButton;
}
class StepRangeSpinBox;

// The enlarged picture: cell (x, y) is the 6 x 6 square at (5x, 5y), black
// when the pixel is set, else white inside a black border; neighbouring
// squares share their borders. The rest of the area is silver. Mouse
// positions go to the editor in the dialog-surface coordinates its rules
// use, as if the widget's corner lay at (kGridLeft, kGridTop).
class BitmapGrid : public QWidget {
 public:
  static constexpr int kAreaWidth = 481;
  static constexpr int kAreaHeight = 326;

  BitmapGrid(BitmapEditor& editor, QWidget* parent);

  // Called after the mouse changed the picture, and after every move over
  // a cell (for the coordinates).
  std::function<void()> pictureChanged;
  std::function<void()> hoverChanged;

  QSize sizeHint() const override { return {kAreaWidth, kAreaHeight}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  std::optional<Cell> CellUnder(const QPoint& position) const;

  BitmapEditor& editor_;
  QCursor pencil_;
  QCursor cross_;
};

// The picture at twice its size, black on silver.
class BitmapPreview : public QWidget {
 public:
  static constexpr int kAreaWidth = 192;
  static constexpr int kAreaHeight = 131;

  BitmapPreview(const BitmapEditor& editor, QWidget* parent);
  QSize sizeHint() const override { return {kAreaWidth, kAreaHeight}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const BitmapEditor& editor_;
};

// "Menu bitmaps": one bitmap at a time, drawn with four tools, resized
// within its room, exchanged with 1-bit BMP files. Every change goes into
// the image's menu bitmaps at once; the caller rebuilds after OK and parses
// again after Cancel.
class BitmapsDialog : public QDialog {
  Q_OBJECT

 public:
  BitmapsDialog(FlashImage& image, const ui::Ui& ui, QWidget* parent = nullptr);

  BitmapEditor& editor() { return editor_; }
  BitmapGrid* grid() const { return grid_; }
  BitmapPreview* preview() const { return preview_; }

  void accept() override;

 private Q_SLOTS:
  void SelectBitmap(int id);
  void ChangeWidth();
  void ChangeHeight();
  void SaveToBmp();
  void LoadFromBmp();
  void SaveAll();
  void LoadAll();

 private:
  void BuildControls();
  void UseTool(EditorTool tool);
  // Sizes, warning, coordinates and both pictures from the model.
  void ShowBitmap();
  void ShowHover();
  void Redraw();
  ui::FileDialogRequest BmpRequest(const QString& initialPath, const char* filter) const;

  FlashImage& image_;
  // A copy: the bundle holds only references to services that outlive the dialog.
  ui::Ui ui_;
  BitmapEditor editor_;
  QComboBox* ids_ = nullptr;
  StepRangeSpinBox* width_ = nullptr;
  StepRangeSpinBox* height_ = nullptr;
  QLineEdit* column_ = nullptr;
  QLineEdit* row_ = nullptr;
  QLineEdit* info_ = nullptr;
  shell::ToolButton* tools_[4] = {};
  BitmapGrid* grid_ = nullptr;
  BitmapPreview* preview_ = nullptr;
};

}  // namespace kestrix
