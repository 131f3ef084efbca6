#pragma once

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include "bitmaps/ScreenItems.h"
#include "core/FlashImage.h"
#include "ui/Ui.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace kestrix {

class StepRangeSpinBox;

// The phone with its display, kept as one picture that the dialog draws
// into: animation ticks draw over what the previous tick left, as the
// phone's own display does, so the surface cannot be repainted from the
// model alone.
class PhoneScreen : public QWidget {
 public:
  PhoneScreen(const QImage& surface, QWidget* parent);
  QSize sizeHint() const override { return surface_.size(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QImage& surface_;
};

// "View phone's screen": the icons of the loose bitmaps on a drawn phone,
// moved by their x and y and animated. Positions change in the table's
// placements at once; the caller rebuilds after OK and parses after Cancel.
class ScreenViewDialog : public QDialog {
  Q_OBJECT

 public:
  // bitmaps was parsed from image and outlives the dialog.
  ScreenViewDialog(FlashImage& image, MenuBitmapTable& bitmaps, const ui::Ui& ui, QWidget* parent = nullptr);

  const ScreenView& view() const { return view_; }
  const QTimer& animationTimer() const { return timer_; }
  // The phone picture with the display as last drawn.
  const QImage& surface() const { return surface_; }
  // Where the display's top-left pixel lies on the surface.
  QPoint displayOrigin() const;
  QColor background() const { return background_; }

  void done(int result) override;

 public Q_SLOTS:
  // One step of the animation (the timer's tick).
  void Tick();

 private Q_SLOTS:
  void SelectIcon(int index);
  void MoveX(int value);
  void MoveY(int value);
  void Animate(bool on);

 private:
  void BuildControls(const ui::Ui& ui);
  void ShowSelection();
  // The phone again, then the display cleared and drawn.
  void Repaint();
  void DrawDisplay(bool clear);

  ScreenView view_;
  QImage phone_;
  QImage surface_;
  QColor background_;
  QTimer timer_;
  QComboBox* icons_ = nullptr;
  QLineEdit* bitmapId_ = nullptr;
  StepRangeSpinBox* x_ = nullptr;
  StepRangeSpinBox* y_ = nullptr;
  QCheckBox* animate_ = nullptr;
  QPlainTextEdit* note_ = nullptr;
  PhoneScreen* screen_ = nullptr;
};

}  // namespace kestrix
