#pragma once

// What the Ringtones editor's buttons do to the ringtone list, without Qt:
// which ringtone is current, renaming, moving, adding, deleting and loading
// of ringtones, and the one commit step of OK. The dialog shows the state
// and passes the user's actions on; every rule lives here.

#include <string>

#include "core/FlashImage.h"
#include "core/Status.h"
#include "midi/MidiReader.h"
#include "ringtones/RingtoneFiles.h"
#include "ringtones/RingtoneTable.h"
#include "ringtones/RingtoneTexts.h"

namespace kestrix {

class RingtoneEditorState {
 public:
  // Edits table in place. Every ringtone is decoded and quantized, as the
  // editor shows them; the first one is current.
  explicit RingtoneEditorState(RingtoneTable& table);

  const RingtoneTable& table() const { return table_; }
  int count() const { return static_cast<int>(table_.ringtones.size()); }
  // The index of the current ringtone, -1 with an empty list.
  int current() const { return current_; }
  Ringtone* Current();
  const Ringtone* Current() const;
  bool IsPpm(int index) const { return index >= 0 && index < table_.ppmRingtoneCount; }
  bool CurrentIsPpm() const { return Current() != nullptr && IsPpm(current_); }

  // Makes index current, kept inside the list.
  void Select(int index);

  // Only a PPM ringtone has a name of its own (an MCU ringtone's is made
  // up from its place). Renames the current one; false, changing nothing,
  // for an MCU ringtone or none.
  bool Rename(std::string name);

  // Moves the current ringtone one place, which stays current. Only PPM
  // ringtones move, only past a neighbour of the same type and never into
  // the MCU ones; false, changing nothing, otherwise.
  bool MoveUp();
  bool MoveDown();

  // Adds an "Untitled" PPM ringtone behind the PPM ones. The selection
  // keeps its number; with none yet, the new ringtone becomes current.
  void Add();

  // Deletes the current ringtone when it is a PPM one (MCU ringtones have
  // a fixed count); the one before it becomes current. False, changing
  // nothing, otherwise.
  bool Delete();

  // Loads a ringtone file into the current ringtone (see LoadRingtoneFile);
  // a refusal leaves the ringtone as it was.
  Status Load(const std::string& path, RingtoneFileKind kind, RingtoneWarnings& warnings,
              const MidiVoiceChoice& choice = {});

 private:
  RingtoneTable& table_;
  int current_ = -1;
};

}  // namespace kestrix
