#pragma once

// The ringtone file formats, one row each: what the editor's "Load", "Save
// as..." and "Save all" and the ringtone commands of kestrix-cli know of a
// format. The extension functions, the three file-dialog filters and the
// table of docs/cli.md are made from the rows.
//
// Adding a format (grep -rn NEWRINGTONEFORMAT src tests docs): its kind
// below, its row in RingtoneFormats.cpp, its load and save functions in a
// codec file of its own, and its line in docs/cli.md (the test
// RingtoneFormats.DocsTableIsTheTable prints the line to paste).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileFormat.h"
#include "core/OutsideFile.h"
#include "core/Status.h"
#include "midi/MidiFile.h"
#include "midi/MidiReader.h"
#include "ringtones/RingtoneTexts.h"

namespace kestrix {

// The kinds in the order of the table's rows (the "Load" filter shows them
// in this order).
// NEWRINGTONEFORMAT: the new kind, before the end of the list.
enum class RingtoneFileKind { Nokring, Chunk, Midi, Wav };

// What a format can do (Tiled's FileFormat::Capabilities).
enum RingtoneFormatCapability : unsigned {
  kLoadsRingtone = 1u << 0,      // "Load", `ringtones import`, `ringtone convert` IN
  kSavesRingtone = 1u << 1,      // "Save as...", `ringtones export`, `ringtone convert` OUT
  kSavesAllRingtones = 1u << 2,  // "Save all", `ringtones export-all`
};

// Loads file bytes into loaded, a copy of the ringtone (its old data
// there to compare with); what the reader changed goes to warnings. Only
// on success does the copy replace the ringtone.
using RingtoneLoader = Status (*)(Ringtone& loaded, const std::vector<std::uint8_t>& bytes, bool isPpmRingtone,
                                  RingtoneWarnings& warnings, const MidiVoiceChoice& choice);
// The bytes of the file for a ringtone, or nothing when the format has
// nothing to hold for it (no file is made then).
using RingtoneSaver = Result<std::optional<std::vector<std::uint8_t>>> (*)(const Ringtone& ringtone,
                                                                           MacroErrorSink& errors);

struct RingtoneFormat {
  RingtoneFileKind kind;
  std::string_view name;  // in messages and docs: "Nokring", "MIDI"
  unsigned capabilities;
  // The extensions, compared exactly (case matters), that choose the format
  // in "Load" (when it loads) and "Save as..." (when it saves). No
  // extension: the format of every extension no other row takes.
  std::vector<std::string_view> extensions;
  // The chosen extensions that make "Save all" write this format, and the
  // extension of the files it writes then.
  std::vector<std::string_view> saveAllExtensions;
  std::string_view saveAllFileExtension;
  // The entry of "Load" and "Save as..." and that of "Save all".
  FileTypeEntry type;
  FileTypeEntry saveAllType;
  // How a file to load is read and its size limit (formats that load).
  const OutsideFileKind* file = nullptr;
  // Whether bytes are a file of this format whatever the name: a format
  // with a header of its own is loaded as itself under any name.
  bool (*recognises)(const std::vector<std::uint8_t>& bytes) = nullptr;
  RingtoneLoader load = nullptr;
  RingtoneSaver save = nullptr;
  // docs/cli.md's description of the file.
  std::string_view docs;

  bool Can(unsigned capability) const { return (capabilities & capability) == capability; }
  bool TakesOtherExtensions() const { return extensions.empty(); }
};

std::span<const RingtoneFormat> RingtoneFormats();
const RingtoneFormat& RingtoneFormatOf(RingtoneFileKind kind);

// The kinds chosen by a file name's extension (FileExtension): "Save as..."
// takes every format that saves, "Load" every one that loads, "Save all"
// the saveAllExtensions. An extension no row names picks the row without
// extensions.
RingtoneFileKind SaveKindForExtension(std::string_view extension);
std::optional<RingtoneFileKind> LoadKindForExtension(std::string_view extension);
RingtoneFileKind SaveAllKind(const std::string& chosenPath);

// The kind bytes are loaded as: the format that recognises them, else the
// one their name gave.
RingtoneFileKind LoadKindOfBytes(RingtoneFileKind named, const std::vector<std::uint8_t>& bytes);

// How a file to load is read before its bytes are known: up to the largest
// limit of the formats that recognise their files, which the named format's
// own limit then narrows for a file none of them recognises.
inline constexpr OutsideFileKind kRingtoneOrMidiFile{"a ringtone or MIDI file", kMidiFile.maxBytes};

// The type lists of the three file dialogs, in the Windows form
// "text|patterns|...||": "Load" lists the formats that load in row order;
// "Save as..." and "Save all" list theirs with the catch-all last.
// RingtoneFileTypes gives the entries (the editor shows them translated),
// RingtoneFileFilter the list in English.
enum class RingtoneFileDialog { Load, SaveAs, SaveAll };
std::vector<const FileTypeEntry*> RingtoneFileTypes(RingtoneFileDialog dialog);
std::string RingtoneFileFilter(RingtoneFileDialog dialog);

// The table of docs/cli.md (Markdown, one line a format, the catch-all
// last).
std::string RingtoneFormatsDocsTable();

}  // namespace kestrix
