#pragma once

#include <optional>

#include <QWidget>

#include "texts/TextPreview.h"

namespace kestrix {

// Shows a TextPreview scaled up by a whole number, so every phone pixel is
// a square of screen pixels: the display in an LCD colour, rows below it
// tinted red, and the margin bar of the lines that run past it in red.
class TextPreviewView : public QWidget {
  Q_OBJECT

 public:
  explicit TextPreviewView(QWidget* parent = nullptr);

  void SetPreview(std::optional<TextPreview> preview);
  void SetScale(int scale);
  int scale() const { return scale_; }
  const std::optional<TextPreview>& preview() const { return preview_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<TextPreview> preview_;
  int scale_ = 2;
};

}  // namespace kestrix
