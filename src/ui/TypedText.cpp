/*
 * Converts typed text to Windows-1250 one character at a time. For each output byte it keeps the
 * index of the character it came from. A character is marked lost when it has no encoding, or when
 * the DroppedBytes callback names one of its bytes. Each lost character is listed once in leftOut.
 * LeftOutNote keeps the field's palette from construction: ShowLeftOut restores it when nothing is
 * lost, or colours the field and shows the sentence built by Sentence and QuotedCharacters.
 */
#include "ui/TypedText.h"

#include <algorithm>

#include <QWidget>

#include "core/Windows1250.h"

namespace kestrix::ui {

TypedText ConvertTypedText(const QString& text, const DroppedBytes& dropped, std::optional<char> standIn) {
  TypedText result;
  // With UCS-4, a character outside the Basic Multilingual Plane counts as one index, not two
  // surrogates.
  const QList<uint> characters = text.toUcs4();
  std::vector<bool> lost(static_cast<std::size_t>(characters.size()), false);
  // The character each byte came from, so the feature's dropped bytes can
  // be named as the user typed them.
  std::vector<std::size_t> origin;
  for (qsizetype i = 0; i < characters.size(); ++i) {
    const auto character = static_cast<char32_t>(characters[i]);
    // Each character is encoded alone; a missing or empty result means it has no Windows-1250
    // form.
    const std::optional<std::string> encoded = EncodeWindows1250(QString::fromUcs4(&character, 1).toStdString());
    if (encoded && !encoded->empty()) {
      result.bytes += *encoded;
      // One origin entry per encoded byte keeps origin as long as bytes, so dropped positions map
      // back to characters.
      origin.insert(origin.end(), encoded->size(), static_cast<std::size_t>(i));
      continue;
    }
    lost[static_cast<std::size_t>(i)] = true;
    if (standIn) {
      result.bytes += *standIn;
      origin.push_back(static_cast<std::size_t>(i));
    }
  }
  if (dropped) {
    for (const std::size_t at : dropped(result.bytes)) {
      // Positions past the end of the bytes are ignored.
      if (at < origin.size()) lost[origin[at]] = true;
    }
  }
  std::vector<char32_t> named;
  for (std::size_t i = 0; i < lost.size(); ++i) {
    const auto character = static_cast<char32_t>(characters[static_cast<qsizetype>(i)]);
    // The linear search keeps typed order: the same lost character typed twice is named once, at
    // its first place.
    if (lost[i] && std::find(named.begin(), named.end(), character) == named.end()) named.push_back(character);
  }
  result.leftOut = QString::fromUcs4(named.data(), static_cast<qsizetype>(named.size()));
  return result;
}

QColor WarningTextColour() { return {170, 0, 0}; }
QColor WarningFieldColour() { return {255, 226, 222}; }

LeftOutNote::LeftOutNote(QWidget* field, QString where, QWidget* parent)
    : QLabel(parent), field_(field), where_(std::move(where)), fieldPalette_(field->palette()) {
  setWordWrap(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, WarningTextColour());
  setPalette(palette);
  setVisible(false);
}

QString QuotedCharacters(const QString& characters) {
  // Blanks and control characters would be invisible between the quotes.
  QStringList shown;
  for (const char32_t character : characters.toUcs4()) {
    // For example a tab, code 9, is padded to four hex digits as "U+0009", and 0x7F becomes
    // "U+007F" once uppercased.
    shown << (character <= 0x20 || character == 0x7F
                  ? QStringLiteral("U+%1").arg(static_cast<uint>(character), 4, 16, QLatin1Char('0')).toUpper()
                  : QString::fromUcs4(&character, 1));
  }
  // The outer quotes and the joining '", "' give two characters as "a", "b".
  return QLatin1Char('"') + shown.join(QStringLiteral("\", \"")) + QLatin1Char('"');
}

QString LeftOutNote::Sentence(const QString& leftOut, const QString& where) {
  // A where containing %1 is the whole sentence; otherwise it completes the fixed English frame.
  if (where.contains(QStringLiteral("%1"))) return where.arg(QuotedCharacters(leftOut));
  //: %1 is a list of characters, %2 tells where, as "in an operator's name"
  return tr("%1 cannot be stored %2 and will be left out.").arg(QuotedCharacters(leftOut), where);
}

void LeftOutNote::ShowLeftOut(const QString& leftOut) {
  // Nothing is lost, so the note hides and the field gets its saved palette back.
  if (leftOut.isEmpty()) {
    clear();
    setVisible(false);
    field_->setPalette(fieldPalette_);
    return;
  }
  setText(Sentence(leftOut, where_));
  setVisible(true);
  // Starting from the saved palette, not the current one, means repeated calls never pile up
  // changes.
  QPalette palette = fieldPalette_;
  palette.setColor(QPalette::Base, WarningFieldColour());
  field_->setPalette(palette);
}

}  // namespace kestrix::ui
