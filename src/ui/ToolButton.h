#pragma once

#include <QPixmap>
#include <QPushButton>

namespace kestrix::ui {

// A push button that shows a picture and a "pushed" look that only its
// owner changes: the bitmap editor pushes the button of the tool in use.
// Clicking does not toggle it; the owner calls SetPushed from its handler.
// The pushed state is the button's checked state, so screen readers say
// which tool is in use.
// The picture sits 3 pixels right and down from the button's corner,
// clipped to the button.
class ToolButton : public QPushButton {
  Q_OBJECT

 public:
  explicit ToolButton(QWidget* parent = nullptr);
  ToolButton(const QPixmap& picture, const QString& accessibleName, QWidget* parent = nullptr);

  void SetPicture(const QPixmap& picture);
  const QPixmap& picture() const { return picture_; }
  void SetPushed(bool pushed);
  bool pushed() const { return isChecked(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Only SetPushed changes the checked state.
  void nextCheckState() override {}

 private:
  QPixmap picture_;
};

}  // namespace kestrix::ui
