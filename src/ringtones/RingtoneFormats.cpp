/*
 * Keeps one static table of ringtone formats, one row per RingtoneFileKind, and derives everything
 * else from it. From those rows come the kind an extension picks for loading, saving or saving
 * all, the kind a loaded file's bytes turn out to be, the type entries and Windows filter strings
 * of the three file dialogs, and the Markdown table of formats. Extension lookups scan the rows
 * that have the asked capability. When no row names the extension, they fall back to the row with
 * no extensions, the catch-all. Row order must follow the enum, because RingtoneFormatOf indexes
 * the rows by the kind's numeric value.
 */
#include "ringtones/RingtoneFormats.h"

#include <algorithm>
#include <stdexcept>

#include "ringtones/RingtoneFiles.h"
// NEWRINGTONEFORMAT: the header of the new format's codec file.

namespace kestrix {
namespace {

// The first three rows share this set. The WAV row leaves out kLoadsRingtone, so no load lookup or
// load dialog ever offers it.
constexpr unsigned kLoadsAndSaves = kLoadsRingtone | kSavesRingtone | kSavesAllRingtones;

// One row per RingtoneFileKind, in its order.
const std::vector<RingtoneFormat>& Rows() {
  // A function-local static, built on first call and kept for the whole run, so the pointers and
  // spans handed out below stay valid. The Chunk row, with an empty extension list, is the
  // catch-all.
  static const std::vector<RingtoneFormat> rows{
      {.kind = RingtoneFileKind::Nokring,
       .name = "Nokring",
       .capabilities = kLoadsAndSaves,
       .extensions = {"txt", "rttf"},
       .saveAllExtensions = {"txt"},
       .saveAllFileExtension = ".txt",
       .type = {KESTRIX_TRANSLATABLE("kestrix::FileFormats", "Nokring file"), "*.txt; *.rttf", "*.txt;*.rttf"},
       .saveAllType = {KESTRIX_TRANSLATABLE("kestrix::FileFormats", "Nokring file"), "*.txt", "*.txt"},
       .file = &kRingtoneFile,
       .load = LoadNokringFile,
       .save = NokringFileBytes,
       .docs = "Nokring text, one line (`Name:d=4,o=5,b=100,l=15:c,8d#.,p`)"},
      {.kind = RingtoneFileKind::Chunk,
       .name = "chunk",
       .capabilities = kLoadsAndSaves,
       .extensions = {},  // every extension no other row takes
       .saveAllExtensions = {},
       .saveAllFileExtension = ".re",
       .type = {KESTRIX_TRANSLATABLE("kestrix::FileFormats", "Ringtone file"), "*.re; *.*", "*.re; *.*"},
       .saveAllType = {KESTRIX_TRANSLATABLE("kestrix::FileFormats", "Ringtone chunk file"), "", "*.*"},
       .file = &kRingtoneFile,
       .load = LoadChunkFile,
       .save = ChunkFileBytes,
       .docs = "chunk: one tone-section entry, byte for byte"},
      {.kind = RingtoneFileKind::Midi,
       .name = "MIDI",
       .capabilities = kLoadsAndSaves,
       .extensions = {"mid"},
       .saveAllExtensions = {"mid"},
       .saveAllFileExtension = ".mid",
       .type = {KESTRIX_TRANSLATABLE("kestrix::FileFormats", "Midi file"), "*.mid", "*.mid"},
       .saveAllType = {KESTRIX_TRANSLATABLE("kestrix::FileFormats", "Midi file"), "*.mid", "*.mid"},
       .file = &kMidiFile,
       .recognises = IsMidiFile,
       .load = LoadMidiFile,
       .save = MidiFileBytes,
       .docs = "Standard MIDI File (export: 96 ticks per quarter, one track; import: formats 0 and 1)"},
      {.kind = RingtoneFileKind::Wav,
       .name = "WAV",
       .capabilities = kSavesRingtone | kSavesAllRingtones,
       .extensions = {"wav"},
       .saveAllExtensions = {"wav"},
       .saveAllFileExtension = ".wav",
       .type = {KESTRIX_TRANSLATABLE("kestrix::FileFormats", "Wave file"), "*.wav", "*.wav"},
       .saveAllType = {KESTRIX_TRANSLATABLE("kestrix::FileFormats", "Wave file"), "*.wav", "*.wav"},
       .save = WavFileBytes,
       .docs = "16-bit mono PCM at 44100 Hz, the editor's synthesized sound"},
      // NEWRINGTONEFORMAT: the new format's row.
  };
  return rows;
}

// Exact, case-sensitive match: "MID" does not pick the MIDI row.
bool Names(const std::vector<std::string_view>& extensions, std::string_view extension) {
  return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

// The format whose list names extension among the rows that can do what is
// asked, else the catch-all.
RingtoneFileKind KindFor(std::string_view extension, unsigned capability,
                         std::vector<std::string_view> RingtoneFormat::*list) {
  // Stays null when no row with the capability has an empty extension list; that case ends in the
  // logic_error below instead of a default.
  const RingtoneFormat* catchAll = nullptr;
  for (const RingtoneFormat& format : Rows()) {
    // A row that cannot do the asked thing is neither a match nor the catch-all. For a load lookup
    // the WAV row is skipped, so "wav" falls to the Chunk row.
    if (!format.Can(capability)) continue;
    // The catch-all is remembered but the scan goes on, since a later row may name the extension;
    // "mid" passes Chunk first and still returns Midi.
    if (format.TakesOtherExtensions()) {
      catchAll = &format;
    } else if (Names(format.*list, extension)) {
      return format.kind;
    }
  }
  if (catchAll == nullptr) throw std::logic_error("no ringtone format takes the other extensions");
  return catchAll->kind;
}

// The rows that can do what is asked, in row order or with the catch-all last.
std::vector<const RingtoneFormat*> RowsThatCan(unsigned capability, bool catchAllLast) {
  std::vector<const RingtoneFormat*> rows;
  for (const RingtoneFormat& format : Rows()) {
    if (format.Can(capability)) rows.push_back(&format);
  }
  if (catchAllLast) {
    // stable_partition keeps row order within each group and moves only the catch-all behind the
    // rest; for saving, Nokring, Chunk, Midi, Wav becomes Nokring, Midi, Wav, Chunk.
    std::stable_partition(rows.begin(), rows.end(), [](const RingtoneFormat* f) { return !f->TakesOtherExtensions(); });
  }
  return rows;
}

}  // namespace

std::span<const RingtoneFormat> RingtoneFormats() { return Rows(); }

// at() throws std::out_of_range for a kind value beyond the rows.
const RingtoneFormat& RingtoneFormatOf(RingtoneFileKind kind) { return Rows().at(static_cast<std::size_t>(kind)); }

RingtoneFileKind SaveKindForExtension(std::string_view extension) {
  return KindFor(extension, kSavesRingtone, &RingtoneFormat::extensions);
}

// KindFor always yields a kind or throws, so this optional always holds a value.
std::optional<RingtoneFileKind> LoadKindForExtension(std::string_view extension) {
  return KindFor(extension, kLoadsRingtone, &RingtoneFormat::extensions);
}

RingtoneFileKind SaveAllKind(const std::string& chosenPath) {
  // Only the save-all lists count here: Nokring's saveAllExtensions lacks "rttf", so "rttf" picks
  // the Chunk row, though Nokring saves that extension singly.
  return KindFor(FileExtension(chosenPath), kSavesAllRingtones, &RingtoneFormat::saveAllExtensions);
}

// Content wins over name: a file named x.txt whose bytes IsMidiFile accepts loads as Midi. Only
// rows with a recognises function that can load are asked, first match in row order; otherwise the
// named kind stands.
RingtoneFileKind LoadKindOfBytes(RingtoneFileKind named, const std::vector<std::uint8_t>& bytes) {
  for (const RingtoneFormat& format : Rows()) {
    if (format.recognises != nullptr && format.Can(kLoadsRingtone) && format.recognises(bytes)) return format.kind;
  }
  return named;
}

std::vector<const FileTypeEntry*> RingtoneFileTypes(RingtoneFileDialog dialog) {
  // The Load dialog keeps row order; both save dialogs put the catch-all last, and Save all shows
  // each row's saveAllType instead of type.
  const bool saveAll = dialog == RingtoneFileDialog::SaveAll;
  const unsigned capability = dialog == RingtoneFileDialog::Load ? kLoadsRingtone
                              : saveAll                          ? kSavesAllRingtones
                                                                 : kSavesRingtone;
  std::vector<const FileTypeEntry*> types;
  for (const RingtoneFormat* format : RowsThatCan(capability, dialog != RingtoneFileDialog::Load)) {
    types.push_back(saveAll ? &format->saveAllType : &format->type);
  }
  return types;
}

std::string RingtoneFileFilter(RingtoneFileDialog dialog) {
  std::string filter;
  // Every entry is followed by "|" and one more closes the list, giving the "||" ending of the
  // Windows form.
  for (const FileTypeEntry* type : RingtoneFileTypes(dialog)) filter += type->WindowsEntry() + "|";
  return filter + '|';
}

std::string RingtoneFormatsDocsTable() {
  std::string table = "| extension | kind | export | import |\n|---|---|---|---|\n";
  // Capability 0 is met by every row, since (capabilities & 0) == 0, so all rows are listed,
  // catch-all last.
  for (const RingtoneFormat* format : RowsThatCan(0, true)) {
    std::string extensions;
    for (std::string_view extension : format->extensions) {
      // Each extension goes in backticks, comma-separated: {"txt", "rttf"} gives `txt`, `rttf`.
      extensions += (extensions.empty() ? "`" : ", `") + std::string(extension) + "`";
    }
    // The export and import columns come from kSavesRingtone and kLoadsRingtone alone;
    // kSavesAllRingtones has no column.
    table += "| " + (format->TakesOtherExtensions() ? std::string("anything else") : extensions) + " | " +
             std::string(format->docs) + " | " + (format->Can(kSavesRingtone) ? "yes" : "no") + " | " +
             (format->Can(kLoadsRingtone) ? "yes" : "no") + " |\n";
  }
  return table;
}

}  // namespace kestrix
