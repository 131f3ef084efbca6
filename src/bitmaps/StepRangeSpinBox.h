#pragma once

#include <QLineEdit>
#include <QSpinBox>

namespace kestrix {

// A number field whose arrows step only inside a range while any number
// can be typed: the bitmap fields take the low 8 bits of what is typed, so
// a value beyond the arrows' range is still an answer, not an error.
class StepRangeSpinBox : public QSpinBox {
 public:
  explicit StepRangeSpinBox(QWidget* parent = nullptr);

  void SetStepRange(int minimum, int maximum);

  void stepBy(int steps) override;
  // The text field inside, whose typing the dialog follows before the
  // value is taken (Enter, Tab).
  QLineEdit* field() const { return lineEdit(); }

 protected:
  StepEnabled stepEnabled() const override;

 private:
  int stepMinimum_ = 0;
  int stepMaximum_ = 99;
};

}  // namespace kestrix
