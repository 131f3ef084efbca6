#include "ui/NumberField.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace kestrix::ui {
namespace {

constexpr const char* kMarkProperty = "refusedText";

}  // namespace

NumberFieldCheck::NumberFieldCheck(QLineEdit* field, Check check, Refused refused)
    : QObject(field), field_(field), check_(std::move(check)), refused_(std::move(refused)), tip_(field->toolTip()) {
  field->installEventFilter(this);
  connect(field, &QLineEdit::textChanged, this, [this] { Mark(); });
}

QString NumberFieldCheck::Refusal() const {
  if (!field_ || !field_->isEnabled()) return {};
  return check_(field_->text());
}

void NumberFieldCheck::Mark() {
  if (!field_) return;
  const QString refusal = Refusal();
  const bool marked = !refusal.isEmpty();
  if (marked == Marked(field_) && (!marked || field_->toolTip() == refusal)) return;
  field_->setProperty(kMarkProperty, marked);
  field_->setToolTip(marked ? refusal : tip_);
  // The frame must not change the field's height, or the dialog's rows
  // would move while the user types.
  if (marked) {
    const int height = field_->sizeHint().height();
    field_->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid #d00000; }"));
    field_->setFixedHeight(height);
  } else {
    field_->setStyleSheet(QString());
    field_->setMinimumHeight(0);
    field_->setMaximumHeight(QWIDGETSIZE_MAX);
  }
}

bool NumberFieldCheck::Marked(const QLineEdit* field) { return field->property(kMarkProperty).toBool(); }

bool NumberFieldCheck::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_ && event->type() == QEvent::FocusOut) {
    // Another window taking the focus (a message, the desktop) does not end
    // the entry; Tab, a click elsewhere in the dialog does. The check runs
    // once the focus has moved, so a click on OK is OK's to judge.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      QTimer::singleShot(0, this, [this] { EntryEnded(); });
    }
  }
  return false;
}

void NumberFieldCheck::EntryEnded() {
  if (!field_ || field_->hasFocus()) return;
  if (const QString refusal = Refusal(); !refusal.isEmpty()) refused_(refusal);
  Mark();
}

}  // namespace kestrix::ui
