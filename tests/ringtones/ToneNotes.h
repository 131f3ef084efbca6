#pragma once

// Notes written compactly for the tests: "c1/16" is c in octave 1 lasting
// 16/128 s, "D#5/8" a loud d sharp, "p/30" a pause.

#include <sstream>
#include <string>
#include <vector>

#include "ringtones/Ringtone.h"

namespace kestrix::testing {

inline std::string Render(const std::vector<ToneNote>& notes) {
  std::string out;
  for (const ToneNote& note : notes) {
    if (!out.empty()) out += ' ';
    if (note.IsPause()) {
      out += "p";
    } else {
      const char letter = "cdefgab"[note.letter % 7];
      out += note.loud != 0 ? static_cast<char>(letter - 'a' + 'A') : letter;
      if (note.sharp != 0) out += '#';
      out += std::to_string(note.octave);
    }
    out += "/" + std::to_string(note.duration);
  }
  return out;
}

inline std::vector<ToneNote> Notes(const std::string& text) {
  std::vector<ToneNote> notes;
  std::istringstream in(text);
  for (std::string token; in >> token;) {
    ToneNote note;
    const auto slash = token.find('/');
    note.duration = static_cast<std::uint8_t>(std::stoi(token.substr(slash + 1)));
    if (token[0] == 'p') {
      note.letter = ToneNote::kPauseLetter;
    } else {
      const char c = token[0];
      note.loud = (c >= 'A' && c <= 'G') ? 1 : 0;
      note.letter = static_cast<std::uint8_t>(std::string("cdefgab").find(static_cast<char>(c | 0x20)));
      std::size_t at = 1;
      if (token[at] == '#') {
        note.sharp = 1;
        ++at;
      }
      note.octave = static_cast<std::uint8_t>(std::stoi(token.substr(at, slash - at)));
      note.semitone = SemitoneOfLetter(note.letter, note.sharp != 0);
    }
    notes.push_back(note);
  }
  return notes;
}

// Consecutive pauses as one: the import sees one silence where the
// ringtone had several pauses in a row (and splits it at 255 units).
inline std::vector<ToneNote> MergedPauses(const std::vector<ToneNote>& notes) {
  std::vector<ToneNote> merged;
  int pause = 0;
  const auto flush = [&] {
    // A silence over 255 units comes back as pauses of 255 and the rest.
    for (; pause > 0; pause -= 255) {
      ToneNote p;
      p.letter = ToneNote::kPauseLetter;
      p.duration = static_cast<std::uint8_t>(pause > 255 ? 255 : pause);
      merged.push_back(p);
    }
    pause = 0;
  };
  for (const ToneNote& note : notes) {
    if (note.IsPause()) {
      pause += note.duration;
      continue;
    }
    flush();
    if (note.duration > 0) merged.push_back(note);
  }
  flush();
  return merged;
}

}  // namespace kestrix::testing
