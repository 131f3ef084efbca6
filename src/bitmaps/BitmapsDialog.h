#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <QCursor>
#include <QDialog>
#include <QWidget>

#include "bitmaps/BitmapEditor.h"
#include "bitmaps/BitmapFiles.h"
#include "core/FlashImage.h"
#include "ui/PixelZoom.h"
#include "ui/Ui.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QUndoStack;

namespace kestrix {

namespace ui {
class ToolButton;
}
class StepRangeSpinBox;

// The enlarged picture: cell (x, y) is the square of pitch + 1 pixels at
// (pitch·x, pitch·y), black when the pixel is set, else white inside a black
// border; neighbouring squares share their borders. The rest of the area is
// silver. The pitch follows the zoom: "fit" (the default) fills the view at
// an integer scale; Ctrl+wheel and the +, - and 0 keys change it.
class BitmapGrid : public QWidget {
 public:
  static constexpr int kAreaWidth = 481;
  static constexpr int kAreaHeight = 326;

  BitmapGrid(BitmapEditor& editor, QWidget* parent);

  // Called after the mouse changed the picture, and after every move over
  // a cell (for the coordinates); a stroke (press to release) is one step.
  std::function<void()> pictureChanged;
  std::function<void()> hoverChanged;
  std::function<void()> strokeStarted;
  std::function<void()> strokeFinished;

  int pitch() const;
  bool fitting() const { return zoom_.fit(); }
  // A zoom from the keyboard: the cell last under the mouse stays in view.
  void Zoom(ui::ZoomStep step);
  // The picture's size may have changed: the area follows it.
  void FollowPicture();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::optional<Cell> CellUnder(const QPoint& position) const;
  void ApplyZoom(ui::ZoomStep step);
  // The middle of the cell last under the mouse, or of what the view shows.
  QPoint CurrentPoint() const;

  BitmapEditor& editor_;
  ui::GridZoom zoom_{QSize(kAreaWidth, kAreaHeight)};
  std::optional<Cell> lastCell_;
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
  // A size typed but not yet taken shows at once, as the picture would
  // look with it; nothing shows the picture as it is.
  void ShowTypedSize(std::optional<int> width, std::optional<int> height);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const BitmapEditor& editor_;
  std::optional<int> typedWidth_;
  std::optional<int> typedHeight_;
};

// "Menu bitmaps": one bitmap at a time, drawn with four tools, resized
// within its room, exchanged with 1-bit BMP files. Every change goes into
// the table's menu bitmaps at once; the caller rebuilds after OK and parses
// again after Cancel.
class BitmapsDialog : public QDialog {
  Q_OBJECT

 public:
  // bitmaps was parsed from image; both outlive the dialog.
  BitmapsDialog(FlashImage& image, MenuBitmapTable& bitmaps, const ui::Ui& ui, QWidget* parent = nullptr);

  BitmapEditor& editor() { return editor_; }
  BitmapGrid* grid() const { return grid_; }
  BitmapPreview* preview() const { return preview_; }
  QUndoStack* undoStack() const { return undo_; }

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
  void ShowInfo();
  void ShowTypedSize();
  void Redraw();
  // Says which bitmaps a Save all passed by for having no picture.
  void ShowLeftOut(const std::vector<std::int32_t>& ids);
  // An edit of the bitmaps, from the copy taken before it, becomes one undo
  // step (nothing when it changed nothing).
  void Record(const QString& what, std::vector<MenuBitmap> before);
  // One picture is saved as "Bitmap files"; every other BMP list says "BMP files".
  enum class BmpFilter { kSave, kLoad };
  ui::FileDialogRequest BmpRequest(const QString& initialPath, BmpFilter filter) const;
  // A file that did not read as a BMP: the fixed words, the reason below.
  void ShowInvalid(std::string_view invalid, const std::string& reason);
  // What Load all with separate files left out, when there is something to say.
  void ReportLoadAll(const LoadAllReport& report, const QString& prefix);

  FlashImage& image_;
  MenuBitmapTable& bitmaps_;
  // A copy: the bundle holds only references to services that outlive the dialog.
  ui::Ui ui_;
  BitmapEditor editor_;
  QComboBox* ids_ = nullptr;
  StepRangeSpinBox* width_ = nullptr;
  StepRangeSpinBox* height_ = nullptr;
  QLineEdit* column_ = nullptr;
  QLineEdit* row_ = nullptr;
  QLineEdit* info_ = nullptr;
  QPushButton* saveToBmp_ = nullptr;
  QPushButton* loadFromBmp_ = nullptr;
  ui::ToolButton* tools_[4] = {};
  BitmapGrid* grid_ = nullptr;
  QScrollArea* gridScroll_ = nullptr;
  BitmapPreview* preview_ = nullptr;
  QUndoStack* undo_ = nullptr;
  // The bitmaps when the mouse button went down.
  std::vector<MenuBitmap> strokeBefore_;
};

}  // namespace kestrix
