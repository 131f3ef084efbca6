/*
 * Answers each dialog request from the queues a test filled, first in first out, and records every
 * request in the vectors the test reads back. A request that finds its queue empty is counted in
 * unanswered_ and gets the cancelling result, so nothing ever blocks. Sound is modelled by two
 * flags: Load sets the loaded flag, Play copies it into the playing flag, and Stop clears it.
 * ClearRecords empties only the records, so queued answers stay and HasUnusedAnswers still sees
 * them.
 */
#include "ui/ScriptedUi.h"

namespace kestrix::ui {

void ScriptedUi::ClearRecords() {
  fileDialogs_.clear();
  messages_.clear();
  choiceLists_.clear();
  fontDialogs_ = 0;
  unanswered_ = 0;
}

// The call is recorded before the queue is checked, so unanswered dialogs still appear in
// fileDialogs(). A queued cancel uses up its entry and yields nothing without counting as
// unanswered.
std::optional<QString> ScriptedUi::NextFile(bool save, const FileDialogRequest& request) {
  fileDialogs_.push_back({save, request});
  if (files_.empty()) {
    ++unanswered_;
    return std::nullopt;
  }
  const FileAnswer next = files_.front();
  files_.pop_front();
  if (next.cancel) return std::nullopt;
  return next.path;
}

std::optional<QString> ScriptedUi::GetOpenFileName(QWidget* /*parent*/, const FileDialogRequest& request) {
  return NextFile(false, request);
}

std::optional<QString> ScriptedUi::GetSaveFileName(QWidget* /*parent*/, const FileDialogRequest& request) {
  return NextFile(true, request);
}

void ScriptedUi::Show(QWidget* /*parent*/, MessageKind kind, const QString& text) {
  messages_.push_back({kind, text, MessageButtons::Ok});
}

Answer ScriptedUi::Ask(QWidget* /*parent*/, MessageKind kind, const QString& text, MessageButtons buttons) {
  messages_.push_back({kind, text, buttons});
  if (answers_.empty()) {
    ++unanswered_;
    // YesNo has no Cancel button, so it gets No; every other button set gets Cancel.
    return buttons == MessageButtons::YesNo ? Answer::No : Answer::Cancel;
  }
  const Answer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::optional<int> ScriptedUi::Choose(QWidget* /*parent*/, const QString& text, const QStringList& items) {
  // Recorded as a Question with OkCancel so messages() lists it in order among Show and Ask calls.
  messages_.push_back({MessageKind::Question, text, MessageButtons::OkCancel});
  choiceLists_.push_back(items);
  if (choices_.empty()) {
    ++unanswered_;
    return std::nullopt;
  }
  // A queued nullopt is an answered Cancel, unlike an empty queue.
  const std::optional<int> index = choices_.front();
  choices_.pop_front();
  return index;
}

std::optional<QFont> ScriptedUi::ChooseFont(QWidget* /*parent*/, const QFont& /*initial*/) {
  ++fontDialogs_;
  if (fonts_.empty()) {
    ++unanswered_;
    return std::nullopt;
  }
  std::optional<QFont> font = fonts_.front();
  fonts_.pop_front();
  return font;
}

bool ScriptedUi::Load(const PcmFormat& /*format*/, std::span<const std::uint8_t> samples) {
  soundPlaying_ = false;
  // Empty samples load nothing; after SetSoundAvailable(false), Load returns false and a later
  // Play returns false as well.
  soundLoaded_ = soundAvailable_ && !samples.empty();
  return soundLoaded_;
}

bool ScriptedUi::Play(std::int64_t /*position*/, bool /*looping*/) {
  soundPlaying_ = soundLoaded_;
  return soundLoaded_;
}

void ScriptedUi::Stop() {
  soundPlaying_ = false;
}

}  // namespace kestrix::ui
