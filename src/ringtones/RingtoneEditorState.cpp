/*
 * Carries out the editor's list operations on a table held by reference, keeping the index of the
 * current ringtone. It changes the table's list and ppmRingtoneCount in place. PPM ringtones fill
 * the first ppmRingtoneCount places and MCU ones follow; add, delete and move keep that split.
 */
#include "ringtones/RingtoneEditorState.h"

#include <algorithm>
#include <utility>

namespace kestrix {

RingtoneEditorState::RingtoneEditorState(RingtoneTable& table) : table_(table) {
  DecodeAllRingtones(table_);
  current_ = table_.ringtones.empty() ? -1 : 0;
}

Ringtone* RingtoneEditorState::Current() {
  // Guards both -1 (an empty list) and any index past the end.
  if (current_ < 0 || current_ >= count()) return nullptr;
  return &table_.ringtones[static_cast<std::size_t>(current_)];
}

const Ringtone* RingtoneEditorState::Current() const {
  if (current_ < 0 || current_ >= count()) return nullptr;
  return &table_.ringtones[static_cast<std::size_t>(current_)];
}

// With three ringtones, Select(7) gives 2 and Select(-1) gives 0; an empty list always gives -1.
void RingtoneEditorState::Select(int index) { current_ = count() == 0 ? -1 : std::clamp(index, 0, count() - 1); }

bool RingtoneEditorState::Rename(std::string name) {
  Ringtone* ringtone = Current();
  if (ringtone == nullptr || !IsPpm(current_)) return false;
  ringtone->name = std::move(name);
  return true;
}

bool RingtoneEditorState::MoveUp() {
  const int i = current_;
  // Stopping at ppmRingtoneCount keeps an MCU ringtone from moving, and keeps a PPM one from
  // moving past the PPM range.
  if (i <= 0 || i >= table_.ppmRingtoneCount) return false;
  auto& list = table_.ringtones;
  // A swap happens only between neighbours of the same type, so ringtones of one type stay
  // together.
  if (list[static_cast<std::size_t>(i - 1)].type != list[static_cast<std::size_t>(i)].type) return false;
  std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(i - 1)]);
  current_ = i - 1;
  return true;
}

bool RingtoneEditorState::MoveDown() {
  const int i = current_;
  // The last PPM ringtone cannot move down into the MCU part.
  if (i < 0 || i >= table_.ppmRingtoneCount - 1) return false;
  auto& list = table_.ringtones;
  if (list[static_cast<std::size_t>(i + 1)].type != list[static_cast<std::size_t>(i)].type) return false;
  std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(i + 1)]);
  current_ = i + 1;
  return true;
}

void RingtoneEditorState::Add() {
  Ringtone added;
  added.name = "Untitled";
  added.type = kTypeRingtone;
  added.tempo = 63;
  // Inserting at ppmRingtoneCount keeps new PPM ringtones ahead of the MCU ones; max guards a
  // negative count.
  const int at = std::max(0, table_.ppmRingtoneCount);
  table_.ringtones.insert(table_.ringtones.begin() + at, std::move(added));
  ++table_.ppmRingtoneCount;
  if (current_ < 0) current_ = at;
}

bool RingtoneEditorState::Delete() {
  if (!CurrentIsPpm()) return false;
  table_.ringtones.erase(table_.ringtones.begin() + current_);
  --table_.ppmRingtoneCount;
  // Select clamps: deleting index 0 makes the new first ringtone current, and emptying the list
  // gives -1.
  Select(current_ - 1);
  return true;
}

Status RingtoneEditorState::Load(const std::string& path, RingtoneFileKind kind, RingtoneWarnings& warnings,
                                 const MidiVoiceChoice& choice) {
  // LoadRingtoneFile itself decides PPM or MCU handling from the index.
  if (Current() == nullptr) return Error{ErrorCode::OutOfRange, "no ringtone is selected"};
  return LoadRingtoneFile(table_, static_cast<std::size_t>(current_), path, kind, warnings, choice);
}

}  // namespace kestrix
