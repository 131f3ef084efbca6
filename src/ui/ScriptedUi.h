#pragma once

#include <deque>
#include <vector>

#include "ui/Ui.h"

namespace kestrix::ui {

// The services for tests: the answers a user would give are queued before
// the action, and everything the code showed or asked is recorded for the
// test to read back. A question without a queued answer is recorded in
// unanswered() and gets Cancel (a file dialog: cancelled), so a test that
// forgot one fails on its checks instead of hanging on a real dialog.
class ScriptedUi final : public FileDialogs, public MessageBoxes, public FontChooser, public SoundOutput {
 public:
  struct FileDialogCall {
    bool save = false;
    FileDialogRequest request;
  };
  struct ShownMessage {
    MessageKind kind = MessageKind::Information;
    QString text;
    MessageButtons buttons = MessageButtons::Ok;  // Ok for Show
  };

  Ui services() { return Ui{*this, *this, *this, *this}; }

  // --- what the user will answer, first in first out -----------------------
  void QueueFileName(const QString& path) { files_.push_back({false, path}); }
  void QueueFileCancel() { files_.push_back({true, {}}); }
  void QueueAnswer(Answer answer) { answers_.push_back(answer); }
  void QueueFont(std::optional<QFont> font) { fonts_.push_back(std::move(font)); }
  // The index a list question (Choose) gets; nothing stands for Cancel.
  void QueueChoice(std::optional<int> index) { choices_.push_back(index); }
  // Whether Load finds a sound device (it does by default).
  void SetSoundAvailable(bool available) { soundAvailable_ = available; }

  // --- what the code showed -------------------------------------------------
  const std::vector<FileDialogCall>& fileDialogs() const { return fileDialogs_; }
  const std::vector<ShownMessage>& messages() const { return messages_; }
  int fontDialogs() const { return fontDialogs_; }
  // The items of every list question, in order.
  const std::vector<QStringList>& choiceLists() const { return choiceLists_; }
  int unanswered() const { return unanswered_; }
  // Queued answers nobody asked for: a test expected a dialog that never came.
  bool HasUnusedAnswers() const { return !files_.empty() || !answers_.empty() || !fonts_.empty() || !choices_.empty(); }
  void ClearRecords();

  std::optional<QString> GetOpenFileName(QWidget* parent, const FileDialogRequest& request) override;
  std::optional<QString> GetSaveFileName(QWidget* parent, const FileDialogRequest& request) override;
  void Show(QWidget* parent, MessageKind kind, const QString& text) override;
  Answer Ask(QWidget* parent, MessageKind kind, const QString& text, MessageButtons buttons) override;
  std::optional<int> Choose(QWidget* parent, const QString& text, const QStringList& items) override;
  std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) override;
  bool Load(const PcmFormat& format, std::span<const std::uint8_t> samples) override;
  bool Play(std::int64_t position, bool looping) override;
  void Stop() override;
  bool IsPlaying() const override { return soundPlaying_; }

 private:
  std::optional<QString> NextFile(bool save, const FileDialogRequest& request);

  struct FileAnswer {
    bool cancel;
    QString path;
  };
  std::deque<FileAnswer> files_;
  std::deque<Answer> answers_;
  std::deque<std::optional<QFont>> fonts_;
  std::deque<std::optional<int>> choices_;
  std::vector<QStringList> choiceLists_;
  bool soundAvailable_ = true;
  bool soundLoaded_ = false;
  bool soundPlaying_ = false;

  std::vector<FileDialogCall> fileDialogs_;
  std::vector<ShownMessage> messages_;
  int fontDialogs_ = 0;
  int unanswered_ = 0;
};

}  // namespace kestrix::ui
