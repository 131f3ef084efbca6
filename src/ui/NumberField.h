#pragma once

// A number field that does not fight the typist. A text on the way to a
// number ("" after Ctrl+A and Backspace, "4" of "40") may be refused for a
// moment; a message box then would take the keys typed next. So while a
// text would be refused the field is only marked (a red frame, the refusal
// as its tip) and the data keeps its value; the refusal is shown once the
// entry ends, when the field loses the focus, and the dialog puts the kept
// value back, so field and data agree again. The dialog's OK asks Refusal
// itself.

#include <functional>

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;

namespace kestrix::ui {

class NumberFieldCheck final : public QObject {
 public:
  // The refusal of a text, with the field's name ("X Size: Please enter an
  // integer between 1 and 16."); empty when the text is taken.
  using Check = std::function<QString(const QString& text)>;
  // The focus left the field on a refused text: show the refusal, show the
  // kept value again.
  using Refused = std::function<void(const QString& refusal)>;

  NumberFieldCheck(QLineEdit* field, Check check, Refused refused);

  // The refusal of the field's text now (empty for a disabled field).
  QString Refusal() const;
  // Marks the field or clears the mark for its text now; the field's own
  // text changes mark it by themselves.
  void Mark();

  // Whether a field carries the mark.
  static bool Marked(const QLineEdit* field);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EntryEnded();

  QPointer<QLineEdit> field_;
  Check check_;
  Refused refused_;
  QString tip_;  // the field's own tip, shown again once the mark goes
};

}  // namespace kestrix::ui
