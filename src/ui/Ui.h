#pragma once

// The editor's only way to ask the user something outside its own widgets:
// file dialogs, message boxes, the font chooser and the sound output. The
// program hands every dialog the Qt implementation (QtUi.h); the widget
// tests hand it a scripted one (ScriptedUi.h) that answers from a queue and
// records what was shown, so no test ever waits for a human.
//
// A dialog receives `const Ui&` in its constructor and keeps the reference
// for its lifetime; the services outlive every dialog.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;

namespace kestrix::ui {

// One entry of a file dialog's type list: the text the user sees and the
// wildcard patterns behind it (see FileFilter.h for the Windows-style lists).
struct FileFilter {
  QString text;
  QStringList patterns;

  friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

struct FileDialogRequest {
  QString title;          // empty: the toolkit's "Open" or "Save As"
  QString defaultSuffix;  // without the dot, e.g. "fls"
  // The folder to show, or a folder and a proposed file name. Empty: the
  // current folder.
  QString initialPath;
  std::vector<FileFilter> filters;
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen existing file, or nothing when the user cancels.
  virtual std::optional<QString> GetOpenFileName(QWidget* parent, const FileDialogRequest& request) = 0;
  // The chosen file name, or nothing when the user cancels. An existing file
  // has already been confirmed for overwriting.
  virtual std::optional<QString> GetSaveFileName(QWidget* parent, const FileDialogRequest& request) = 0;
};

enum class MessageKind { Information, Warning, Error, Question };
// SaveDiscardCancel is the standard question before unsaved work is lost;
// DiscardKeepEditing the one before a dialog's edits are (Discard, or Cancel
// for "Keep editing").
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, SaveDiscardCancel, DiscardKeepEditing };
enum class Answer { Ok, Cancel, Yes, No, Save, Discard };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // A modal message with an OK button.
  virtual void Show(QWidget* parent, MessageKind kind, const QString& text) = 0;
  // A modal question; closing the box counts as Cancel (or No without a
  // Cancel button).
  virtual Answer Ask(QWidget* parent, MessageKind kind, const QString& text, MessageButtons buttons) = 0;
  // A modal list of items to pick one from, with OK and Cancel: the index
  // of the chosen item (the first is preselected), or nothing on cancel.
  virtual std::optional<int> Choose(QWidget* parent, const QString& text, const QStringList& items) = 0;
};

class FontChooser {
 public:
  virtual ~FontChooser() = default;
  // A font of the computer with its size and style, or nothing on cancel.
  virtual std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) = 0;
};

// The layout of the samples handed to SoundOutput::Load.
struct PcmFormat {
  int sampleRate = 44100;
  int channels = 1;
  int bitsPerSample = 16;  // little-endian signed samples
};

// Plays one buffer of PCM samples in the background; the caller's thread
// goes on at once. Every failure is silent: nothing plays.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Replaces the loaded sound (stopping it first). False when the device
  // or the format is not available; then nothing is loaded.
  virtual bool Load(const PcmFormat& format, std::span<const std::uint8_t> samples) = 0;
  // Starts the loaded sound at byte position (clamped to its end), once or
  // over and over. False when nothing is loaded.
  virtual bool Play(std::int64_t position, bool looping) = 0;
  virtual void Stop() = 0;
  // Whether the sound started by Play is still sounding: false once it has
  // run to its end or was stopped.
  virtual bool IsPlaying() const { return false; }
};

// The services together, as every dialog receives them.
struct Ui {
  FileDialogs& files;
  MessageBoxes& messages;
  FontChooser& fonts;
  SoundOutput& sound;
};

}  // namespace kestrix::ui
