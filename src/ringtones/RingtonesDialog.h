#pragma once

// The Ringtones editor: every ringtone of the image, PPM first, with its
// identity fields and its Tones, Nokring and hex texts, reordering, adding
// and deleting of PPM ringtones, playback and the ringtone files. It edits
// the document's ringtone table in place through RingtoneEditorState, which
// holds the rules; the main window rebuilds on OK and parses again on Cancel.

#include <optional>
#include <string>

#include <QDialog>

#include "core/FlashImage.h"
#include "midi/MidiReader.h"
#include "ringtones/RingtoneEditorState.h"
#include "ringtones/RingtonesControlIds.h"
#include "ringtones/RingtoneTable.h"
#include "ringtones/RingtoneTexts.h"
#include "ringtones/TonePlayer.h"
#include "ringtones/ToneSynth.h"
#include "ui/Ui.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class QLabel;
class QTimer;

namespace kestrix {
namespace ui {
class LeftOutNote;
}


class RingtonesDialog : public QDialog {
  Q_OBJECT

 public:
  RingtonesDialog(FlashImage& image, RingtoneTable& table, const ui::Ui& ui, QWidget* parent = nullptr);
  ~RingtonesDialog() override;

  // The index of the current ringtone, -1 with an empty list.
  int current() const { return state_.current(); }

 public Q_SLOTS:
  void ShowRingtone();
  void RefreshList();
  void Rename(const QString& text);
  void UpdateTones();
  void UpdateNokring();
  void UpdateHex();
  void MoveUp();
  void MoveDown();
  void Add();
  void Delete();
  void Play();
  void Stop();
  void Load();
  void SaveAs();
  void SaveAll();
  // Ends with OK only when the ringtones fit into the image; otherwise the
  // core's reason is shown and the dialog stays open with every edit.
  void accept() override;
  void done(int result) override;

 private:
  Ringtone* CurrentRingtone();
  bool IsPpm(int index) const;
  void ShowTexts();
  void ShowFields();
  void ShowError(const QString& text);
  // The Play button, the Stop button and the note beside them follow the
  // player; note is what to say when nothing plays.
  void ShowPlayState(const QString& note = {});
  // What the readers changed (pauses for unknown tokens, shortened notes,
  // moved octaves), as one warning after a successful Update or Load.
  void ShowWarnings(const RingtoneWarnings& warnings);
  // For a MIDI file with more than one melody candidate: the user's pick
  // (track and channel), or nothing when they cancel. A file that cannot
  // be read gets its choice from the loader, which then reports why.
  std::optional<MidiVoiceChoice> ChooseMidiVoiceOf(const std::string& file);

  FlashImage& image_;
  RingtoneTable& table_;
  const ui::Ui& ui_;
  ToneWavetable wavetable_;
  TonePlayer player_;
  // The list's rules: which ringtone is current and what the buttons may do.
  RingtoneEditorState state_;

  QListWidget* list_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* id_ = nullptr;
  QLineEdit* shortName_ = nullptr;
  QLineEdit* type_ = nullptr;
  QLineEdit* length_ = nullptr;
  QLineEdit* place_ = nullptr;
  QPlainTextEdit* tones_ = nullptr;
  QPlainTextEdit* nokring_ = nullptr;
  QPlainTextEdit* hex_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* play_ = nullptr;
  QPushButton* stop_ = nullptr;
  QLabel* playState_ = nullptr;
  QTimer* playWatch_ = nullptr;
  ui::LeftOutNote* nameNote_ = nullptr;
};

}  // namespace kestrix
