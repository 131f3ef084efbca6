#include "ui/KeyboardAccess.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace kestrix::ui {
namespace {

// The key a caption already has ('&' before it), or a null QChar.
QChar AltKey(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return caption[i + 1].toLower();
  }
  return {};
}

// The keys a caption could take, best first: its word starts, then its
// other letters and digits, each once.
std::vector<QChar> KeyChoices(const QString& caption) {
  std::vector<QChar> choices;
  const auto add = [&](QChar c) {
    c = c.toLower();
    if (std::find(choices.begin(), choices.end(), c) == choices.end()) choices.push_back(c);
  };
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i].isLetterOrNumber() && (i == 0 || !caption[i - 1].isLetterOrNumber())) add(caption[i]);
  }
  for (const QChar c : caption) {
    if (c.isLetterOrNumber()) add(c);
  }
  return choices;
}

// Where the '&' for key goes: before a word start that is key if there is
// one, else before its first occurrence.
qsizetype KeyPlace(const QString& caption, QChar key) {
  qsizetype first = -1;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i].toLower() != key) continue;
    if (i == 0 || !caption[i - 1].isLetterOrNumber()) return i;
    if (first < 0) first = i;
  }
  return first;
}

// Gives as many controls a key as the captions allow (a maximum matching of
// controls to free keys): each takes its best free choice unless that
// leaves another without one.
class KeyMatching {
 public:
  KeyMatching(std::vector<std::vector<QChar>> choices, std::set<QChar> taken)
      : choices_(std::move(choices)), taken_(std::move(taken)) {
    for (std::size_t i = 0; i < choices_.size(); ++i) {
      std::set<QChar> tried;
      Place(i, tried);
    }
  }
  // The key of control i, or a null QChar.
  QChar KeyOf(std::size_t i) const {
    for (const auto& [key, owner] : owner_) {
      if (owner == i) return key;
    }
    return {};
  }

 private:
  bool Place(std::size_t i, std::set<QChar>& tried) {
    for (const QChar key : choices_[i]) {
      if (taken_.contains(key) || !tried.insert(key).second) continue;
      const auto owner = owner_.find(key);
      if (owner == owner_.end() || Place(owner->second, tried)) {
        owner_[key] = i;
        return true;
      }
    }
    return false;
  }

  std::vector<std::vector<QChar>> choices_;
  std::set<QChar> taken_;
  std::map<QChar, std::size_t> owner_;
};

// Something that shows a caption with an Alt key.
struct Captioned {
  QWidget* widget;
  QString (*get)(QWidget*);
  void (*set)(QWidget*, const QString&);
};

QString ButtonText(QWidget* widget) { return static_cast<QAbstractButton*>(widget)->text(); }
void SetButtonText(QWidget* widget, const QString& text) { static_cast<QAbstractButton*>(widget)->setText(text); }
QString LabelText(QWidget* widget) { return static_cast<QLabel*>(widget)->text(); }
void SetLabelText(QWidget* widget, const QString& text) { static_cast<QLabel*>(widget)->setText(text); }

QString GroupTitle(QWidget* widget) { return static_cast<QGroupBox*>(widget)->title(); }
void SetGroupTitle(QWidget* widget, const QString& text) { static_cast<QGroupBox*>(widget)->setTitle(text); }

}  // namespace

bool NeedsAltKey(const QWidget* field) {
  if ((field->focusPolicy() & Qt::TabFocus) == 0) return false;
  // What only shows a value is read, not typed into: its label may go
  // without a key, so the ones that take input all have one.
  if (const auto* line = qobject_cast<const QLineEdit*>(field)) return !line->isReadOnly();
  if (const auto* text = qobject_cast<const QPlainTextEdit*>(field)) return !text->isReadOnly();
  return true;
}

namespace {

// The controls of window that can carry an Alt key, in the Tab order; the
// ones outside the Tab order (labels of fields that take no focus) last.
std::vector<Captioned> CaptionedControls(QWidget* window) {
  std::map<QWidget*, QLabel*> labelOf;
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (label->buddy() && label->textFormat() != Qt::RichText && !Qt::mightBeRichText(label->text())) {
      labelOf.emplace(label->buddy(), label);
    }
  }
  std::vector<Captioned> controls;
  std::set<QWidget*> seen;
  const auto add = [&](QWidget* widget) {
    if (!seen.insert(widget).second) return;
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && window->isAncestorOf(button)) {
      controls.push_back({button, ButtonText, SetButtonText});
    }
    if (auto label = labelOf.find(widget); label != labelOf.end() && NeedsAltKey(widget)) {
      controls.push_back({label->second, LabelText, SetLabelText});
    }
  };
  // A text box without a label is reached through its group's title: the
  // group's key puts the focus into it.
  for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
    if (group->isCheckable() || group->title().isEmpty()) continue;
    for (QPlainTextEdit* text : group->findChildren<QPlainTextEdit*>()) {
      if (!labelOf.contains(text) && NeedsAltKey(text)) {
        controls.push_back({group, GroupTitle, SetGroupTitle});
        break;
      }
    }
  }
  for (QWidget* widget = window->nextInFocusChain(); widget && widget != window; widget = widget->nextInFocusChain()) {
    add(widget);
  }
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) add(button);
  return controls;
}

// Return on a focused push button: the button, as a person expects, rather
// than the default button the dialog would press.
class ReturnPressesButton final : public QObject {
 public:
  explicit ReturnPressesButton(QWidget* window) : QObject(window), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* button = qobject_cast<QPushButton*>(window_->focusWidget());
    if (!button || !button->isEnabled() || !button->isVisible() || !window_->isAncestorOf(button)) return false;
    button->click();
    return true;
  }

 private:
  QPointer<QWidget> window_;
};

}  // namespace

void AddAltKeys(QWidget* window) {
  const std::vector<Captioned> controls = CaptionedControls(window);
  std::set<QChar> taken;
  std::vector<const Captioned*> open;
  std::vector<std::vector<QChar>> choices;
  for (const Captioned& control : controls) {
    const QString caption = control.get(control.widget);
    if (const QChar key = AltKey(caption); !key.isNull()) taken.insert(key);
    if (caption.contains(QLatin1Char('&'))) continue;
    open.push_back(&control);
    choices.push_back(KeyChoices(caption));
  }
  const KeyMatching matching(std::move(choices), std::move(taken));
  for (std::size_t i = 0; i < open.size(); ++i) {
    const QChar key = matching.KeyOf(i);
    if (key.isNull()) continue;
    QString caption = open[i]->get(open[i]->widget);
    caption.insert(KeyPlace(caption, key), QLatin1Char('&'));
    open[i]->set(open[i]->widget, caption);
  }
}

void PressFocusedButtonOnReturn(QWidget* window) { window->installEventFilter(new ReturnPressesButton(window)); }

void AddKeyboardAccess(QWidget* window) {
  AddAltKeys(window);
  PressFocusedButtonOnReturn(window);
}

QString WithoutAltKey(const QString& caption) {
  QString plain;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return plain;
}

}  // namespace kestrix::ui
