#pragma once

// Text typed into a widget, on its way into the image's 8-bit form. A
// character the image cannot hold is never lost without a word: the
// conversion names it, and the note under the field tells the user while
// they type.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QLabel>
#include <QString>

class QWidget;

namespace kestrix::ui {

struct TypedText {
  std::string bytes;  // Windows-1250, what goes on to the feature
  QString leftOut;    // each character that cannot be stored, once, in typed order
};

// The positions of the Windows-1250 bytes that a feature cannot store (a
// phone's character table, say); its own conversion drops them later.
using DroppedBytes = std::function<std::vector<std::size_t>(std::string_view bytes)>;

// A character without a Windows-1250 form is left out of bytes, or written
// as standIn when one is given (for texts a parser reads, so the parser
// refuses the place instead of reading something else). Both count as left
// out, as do the characters whose bytes dropped names.
TypedText ConvertTypedText(const QString& text, const DroppedBytes& dropped = {},
                           std::optional<char> standIn = std::nullopt);

// Each character in double quotes, separated by commas: "中", "文"; a blank
// or control character as its code ("U+0009"), which quotes would hide.
QString QuotedCharacters(const QString& characters);

// The warning line under a text field: hidden while everything typed can be
// stored; otherwise it names what will be left out, in the warning colour,
// and the field takes a warning background.
class LeftOutNote : public QLabel {
  Q_OBJECT

 public:
  // where is the whole sentence, with %1 for the characters left out
  // (tr("%1 cannot be stored in an operator's name and will be left
  // out.")), so a translation can order it as its language needs; or, in
  // the older form, the words that complete "... cannot be stored <where>
  // and will be left out."
  LeftOutNote(QWidget* field, QString where, QWidget* parent);

  void ShowLeftOut(const QString& leftOut);
  static QString Sentence(const QString& leftOut, const QString& where);

 private:
  QWidget* field_;
  QString where_;
  QPalette fieldPalette_;
};

// The colours of the warning, for the tests to recognise it.
QColor WarningTextColour();
QColor WarningFieldColour();

}  // namespace kestrix::ui
