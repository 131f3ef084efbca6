#include "bitmaps/StepRangeSpinBox.h"

#include <algorithm>

namespace kestrix {

StepRangeSpinBox::StepRangeSpinBox(QWidget* parent) : QSpinBox(parent) {
  // Wide enough for any typed number, narrow enough that the arithmetic of
  // stepping never overflows.
  setRange(-99999, 99999);
}

void StepRangeSpinBox::SetStepRange(int minimum, int maximum) {
  stepMinimum_ = minimum;
  stepMaximum_ = std::max(minimum, maximum);
}

void StepRangeSpinBox::stepBy(int steps) {
  const int from = std::clamp(value(), stepMinimum_, stepMaximum_);
  setValue(std::clamp(from + steps, stepMinimum_, stepMaximum_));
  selectAll();
}

QAbstractSpinBox::StepEnabled StepRangeSpinBox::stepEnabled() const {
  if (isReadOnly()) return StepNone;
  StepEnabled enabled = StepNone;
  if (value() > stepMinimum_) enabled |= StepDownEnabled;
  if (value() < stepMaximum_) enabled |= StepUpEnabled;
  return enabled;
}

}  // namespace kestrix
