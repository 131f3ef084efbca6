#pragma once

// A translator that puts brackets around every text of one context, so a
// test sees which texts reach the translation system, and under which
// context, without a catalogue: "Save all" shows as "[Save all]". A counted
// text keeps its %n for Qt to fill in; texts of other contexts stay as
// they are.

#include <utility>

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace kestrix::guitest {

class MarkingTranslator final : public QTranslator {
 public:
  // Installed for its lifetime.
  explicit MarkingTranslator(QString context) : context_(std::move(context)) {
    QCoreApplication::installTranslator(this);
  }
  ~MarkingTranslator() override { QCoreApplication::removeTranslator(this); }
  MarkingTranslator(const MarkingTranslator&) = delete;
  MarkingTranslator& operator=(const MarkingTranslator&) = delete;

  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (QString::fromUtf8(context) != context_) return {};
    return QLatin1Char('[') + QString::fromUtf8(sourceText) + QLatin1Char(']');
  }

 private:
  QString context_;
};

}  // namespace kestrix::guitest
