// The ringtone file commands: the dialog's "Save as...", "Save all" and
// "Load" over an image, conversions without an image, and music macros.

#include "ringtones/RingtoneCommands.h"

#include <algorithm>
#include <charconv>
#include <tuple>
#include <filesystem>

#include "cli/ImageSave.h"
#include "cli/OpenImage.h"
#include "core/FlashFile.h"
#include "core/OutsideFile.h"
#include "midi/MidiFile.h"
#include "ringtones/RingtoneFiles.h"
#include "ringtones/RingtoneTable.h"
#include "ringtones/RingtoneTexts.h"
#include "ringtones/ToneCoding.h"

namespace kestrix::cli {
namespace {

// Macro errors as the command line reports them: collected, then printed
// as the one failure line.
class MacroErrors : public MacroErrorSink {
 public:
  // Only the first message is kept, so the failure line names the earliest macro error; later ones
  // are dropped.
  void ReportMacroError(const std::string& message) override {
    if (first.empty()) first = message;
  }
  std::string first;
};

// Accepts only a whole string of decimal digits. An empty text, a sign, a space, trailing
// characters such as "12a", or a value too big for size_t gives nullopt.
std::optional<std::size_t> ParseIndex(const std::string& text) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The image with its ringtones parsed, decoded and quantized, as the
// dialog holds them.
Result<Document> OpenWithRingtones(const std::string& path) {
  // A NoPpm failure is looked at again below, so that the message can say what the MCU table
  // holds; every other failure is returned as it is.
  auto opened = OpenWithTable(path, "ringtones", "has no PPM, so it has no ringtones", "the ringtones cannot be read");
  if (!opened && opened.error().code == ErrorCode::NoPpm) {
    // The MCU may still hold its ringtone table: then only the PPM is missing.
    auto image = OpenFlashImage(path);
    // If the image cannot be opened, the list stays empty and the plain NoPpm error from
    // OpenWithTable is returned.
    const std::vector<std::string> mcu = image ? McuRingtoneNames(image.value()) : std::vector<std::string>{};
    if (!mcu.empty()) {
      // Three names "A", "B", "C" give "holds 3 ringtones (A to C)"; a single "A" gives "holds 1
      // ringtone (A)".
      return Error{ErrorCode::NoPpm, path + " has no PPM: its MCU holds " + std::to_string(mcu.size()) +
                                         (mcu.size() == 1 ? " ringtone (" : " ringtones (") + mcu.front() +
                                         (mcu.size() == 1 ? "" : " to " + mcu.back()) +
                                         "), but the ringtone commands need the PPM's tone section as well"};
    }
  }
  if (!opened) return opened.error();
  // Decoding happens in place, so later export calls see the same notes the dialog would show.
  DecodeAllRingtones(*opened.value().Find<RingtoneTable>());
  return opened;
}

// Returns BadInput when the text is not a number and OutOfRange when it is too large. Both
// messages quote the text as it was typed.
Result<std::size_t> RingtoneIndex(const RingtoneTable& table, const std::string& text) {
  const auto index = ParseIndex(text);
  if (!index) return Error{ErrorCode::BadInput, "INDEX must be a number, not \"" + text + "\""};
  if (*index >= table.ringtones.size()) {
    return Error{ErrorCode::OutOfRange, "ringtone index " + text + " is out of range (the image has " +
                                            std::to_string(table.ringtones.size()) + " ringtones)"};
  }
  return *index;
}

// Used when the file bytes come back as an empty optional, the signal for a WAV that has no notes
// to render.
Outcome NoNotesForWav(const std::string& name) {
  return Outcome::Failure("ringtone \"" + name + "\" has no notes; a WAV file is written only for a ringtone with notes");
}

// --track and --channel, checked; given for a file that is not MIDI they
// are refused rather than ignored.
Result<MidiVoiceChoice> VoiceChoice(const Arguments& arguments, RingtoneFileKind kind) {
  MidiVoiceChoice choice;
  // The track range is 1 to 65535 and the channel range 1 to 16. Each slot points into choice, so
  // a parsed value lands straight in the result.
  for (const auto& [name, limit, slot] :
       {std::tuple{"--track", std::size_t{65535}, &choice.track}, std::tuple{"--channel", std::size_t{16}, &choice.channel}}) {
    const std::string& text = arguments.Value(name);
    // An empty value means the option was not given; that field keeps its MidiVoiceChoice default.
    if (text.empty()) continue;
    const auto value = ParseIndex(text);
    if (!value || *value < 1 || *value > limit) {
      return Error{ErrorCode::BadInput, std::string(name) + " must be a number from 1 to " + std::to_string(limit)};
    }
    // The range is checked before the file kind, so a bad value on a non-MIDI file reports the
    // range first.
    if (kind != RingtoneFileKind::Midi) return Error{ErrorCode::BadInput, std::string(name) + " applies to MIDI files only"};
    *slot = static_cast<int>(*value);
  }
  return choice;
}

// What the readers changed, one line each on stderr: the command still succeeds.
// Warnings quote the input (tokens, names): shown as paths are, so that no
// byte of it reaches the terminal raw.
void PrintWarnings(const std::string& in, const RingtoneWarnings& warnings, Console& console) {
  // Each warning is prefixed with the input path and goes through ShownPath, like every other
  // quoted input.
  for (const std::string& warning : warnings) console.err << "kestrix-cli: " << ShownPath(in + ": " + warning) << '\n';
}

// A name a Nokring file cannot hold as it is: said, as a reader's change is.
void WarnOfNokringName(const std::string& out, RingtoneFileKind kind, const Ringtone& ringtone, Console& console) {
  if (kind != RingtoneFileKind::Nokring) return;
  // The check runs only for the Nokring kind; a name that needs no warning prints nothing.
  if (const auto warning = NokringNameWarning(ringtone.name)) PrintWarnings(out, {*warning}, console);
}

Outcome WriteOrFail(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  if (Status written = WriteFileAtomically(path, bytes); !written) return Outcome::Failure(written.message());
  return Outcome::Success();
}

}  // namespace

Outcome RunRingtonesExport(const Arguments& arguments, Console& console) {
  auto opened = OpenWithRingtones(arguments.Value("IMAGE"));
  // Each step below stops at its first failure and returns that message; OUT is written only after
  // every check has passed.
  if (!opened) return Outcome::Failure(opened.message());
  FlashImage& image = opened.value().image;
  RingtoneTable& table = *opened.value().Find<RingtoneTable>();
  const auto index = RingtoneIndex(table, arguments.Value("INDEX"));
  if (!index) return Outcome::Failure(index.message());
  const std::string& out = arguments.Value("OUT");
  // The output kind follows OUT's extension alone; the bytes are made to match it.
  const RingtoneFileKind kind = SaveKindForExtension(FileExtension(out));
  MacroErrors errors;
  // Three outcomes come back: an error, bytes, or an empty optional for a WAV with no notes.
  auto bytes = RingtoneFileBytes(image, table, index.value(), kind, errors);
  if (!bytes) return Outcome::Failure(bytes.message());
  // A macro error fails the command even though bytes were made, so nothing is written.
  if (!errors.first.empty()) return Outcome::Failure(errors.first);
  if (!bytes.value()) return NoNotesForWav(table.ringtones[index.value()].name);
  Outcome written = WriteOrFail(out, *bytes.value());
  // The name warning follows a successful write only.
  if (written.ok()) WarnOfNokringName(out, kind, table.ringtones[index.value()], console);
  return written;
}

Outcome RunRingtonesExportAll(const Arguments& arguments, Console& console) {
  auto opened = OpenWithRingtones(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  FlashImage& image = opened.value().image;
  RingtoneTable& table = *opened.value().Find<RingtoneTable>();
  // The path is made absolute before SaveAllKind and SaveAllPaths read it, so both work from the
  // same full path.
  const std::string chosen = std::filesystem::absolute(arguments.Value("PATH")).string();
  const RingtoneFileKind kind = SaveAllKind(chosen);
  // Gives one path per ringtone in table order; paths[i] pairs with ringtone i below.
  const std::vector<std::string> paths = SaveAllPaths(table, chosen);
  // Every file is made first, so that a refusal leaves no files behind.
  std::vector<std::optional<std::vector<std::uint8_t>>> files;
  for (std::size_t i = 0; i < table.ringtones.size(); ++i) {
    MacroErrors errors;
    auto bytes = RingtoneFileBytes(image, table, i, kind, errors);
    if (!bytes) return Outcome::Failure(bytes.message());
    // The message names the ringtone whose macro failed, since there are many.
    if (!errors.first.empty()) return Outcome::Failure("ringtone \"" + table.ringtones[i].name + "\": " + errors.first);
    files.push_back(std::move(bytes.value()));
  }
  std::vector<std::string> toWrite;
  // Only ringtones that produced bytes get a file, so only their paths are checked against the
  // inputs.
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i]) toWrite.push_back(paths[i]);
  }
  if (auto refused = RefuseWritingInputs(toWrite)) return *refused;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!files[i]) {
      // A ringtone with no bytes is reported on stdout and skipped; the command still succeeds.
      console.out << "skipped " << ShownPath(table.ringtones[i].name) << ": no notes, no WAV file\n";
      continue;
    }
    // A failed write stops the loop; files written before it stay on disk.
    if (Outcome written = WriteOrFail(paths[i], *files[i]); !written.ok()) return written;
    WarnOfNokringName(paths[i], kind, table.ringtones[i], console);
    console.out << ShownPath(paths[i]) << '\n';
  }
  return Outcome::Success();
}

Outcome RunRingtonesImport(const Arguments& arguments, Console& console) {
  auto opened = OpenWithRingtones(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  FlashImage& image = opened.value().image;
  RingtoneTable& table = *opened.value().Find<RingtoneTable>();
  const auto index = RingtoneIndex(table, arguments.Value("INDEX"));
  if (!index) return Outcome::Failure(index.message());
  const std::string& in = arguments.Value("IN");
  // An unknown extension reads as Chunk. LoadKindOfBytes may then settle the kind from the bytes
  // themselves.
  const RingtoneFileKind named = LoadKindForExtension(FileExtension(in)).value_or(RingtoneFileKind::Chunk);
  auto bytes = ReadRingtoneFile(in, named);
  if (!bytes) return Outcome::Failure(bytes.message());
  const RingtoneFileKind kind = LoadKindOfBytes(named, bytes.value());
  // The track and channel options are checked against the kind from the bytes, not from the
  // extension.
  const auto choice = VoiceChoice(arguments, kind);
  if (!choice) return Outcome::Failure(choice.message());
  RingtoneWarnings warnings;
  // The loader is told whether the target slot is a PPM or an MCU ringtone.
  const bool isPpm = table.IsPpm(index.value());
  if (Status loaded = LoadRingtoneBytes(table.ringtones[index.value()], bytes.value(), kind, isPpm, warnings,
                                        choice.value());
      !loaded) {
    // The loader's message is prefixed with the input path.
    return Outcome::Failure(in + ": " + loaded.message());
  }
  PrintWarnings(in, warnings, console);
  // The dialog's Load changes the list; OK writes it into the image.
  if (Status rebuilt = RebuildRingtones(image, table); !rebuilt) return Outcome::Failure(rebuilt.message());
  // The image is saved only after the list has been rebuilt into it.
  return SaveImageLikeTheEditor(image, arguments.Value("OUT"), console);
}

Outcome RunRingtoneConvert(const Arguments& arguments, Console& console) {
  const std::string& in = arguments.Value("IN");
  const std::string& out = arguments.Value("OUT");
  const RingtoneFileKind named = LoadKindForExtension(FileExtension(in)).value_or(RingtoneFileKind::Chunk);
  auto bytes = ReadRingtoneFile(in, named);
  if (!bytes) return Outcome::Failure(bytes.message());
  const RingtoneFileKind kind = LoadKindOfBytes(named, bytes.value());
  const auto choice = VoiceChoice(arguments, kind);
  if (!choice) return Outcome::Failure(choice.message());

  // No slot exists here, so the loader is told below to treat the ringtone as a PPM one.
  Ringtone ringtone;  // a PPM ringtone of type Ringtone, ID 0, zero short name
  if (kind == RingtoneFileKind::Midi) {
    // A MIDI file carries no ringtone name; its file name stands in when it is plain ASCII.
    const std::string stem = std::filesystem::path(in).stem().string();
    // Only printable ASCII (0x20 to 0x7E) of at most 126 characters is taken; any other stem
    // leaves the name empty.
    if (stem.size() <= kMaxRingtoneNameLength &&
        std::all_of(stem.begin(), stem.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
      ringtone.name = stem;
    }
  }
  RingtoneWarnings warnings;
  if (Status loaded = LoadRingtoneBytes(ringtone, bytes.value(), kind, true, warnings, choice.value()); !loaded) {
    return Outcome::Failure(in + ": " + loaded.message());
  }
  PrintWarnings(in, warnings, console);
  MacroErrors errors;
  const RingtoneFileKind outKind = SaveKindForExtension(FileExtension(out));
  // StandaloneRingtoneFileBytes makes the bytes from the ringtone alone, with no image or table;
  // its results mean the same as in export.
  auto converted = StandaloneRingtoneFileBytes(ringtone, outKind, errors);
  if (!converted) return Outcome::Failure(converted.message());
  if (!errors.first.empty()) return Outcome::Failure(in + ": " + errors.first);
  if (!converted.value()) return NoNotesForWav(ringtone.name);
  Outcome written = WriteOrFail(out, *converted.value());
  if (written.ok()) WarnOfNokringName(out, outKind, ringtone, console);
  return written;
}

Outcome RunMml(const Arguments& arguments, Console& console) {
  // --channel is required here: an empty value fails to parse. Unlike the 1 to 16 of VoiceChoice,
  // the range here is 0 to 15.
  const auto channel = ParseIndex(arguments.Value("--channel"));
  if (!channel || *channel > 15) return Outcome::Failure("--channel must be a number from 0 to 15");
  MidiSong song(96, 0, 1);
  auto track = std::make_unique<MidiTrack>();
  if (const std::string& tempo = arguments.Value("--tempo"); !tempo.empty()) {
    const auto value = ParseIndex(tempo);
    // Without --tempo, no tempo event is added to the track.
    if (!value || *value < 1 || *value > 255) return Outcome::Failure("--tempo must be a number from 1 to 255");
    track->AddTempo(static_cast<int>(*value));
  }
  MacroErrors errors;
  // Play reports macro errors to errors and keeps going, so the track holds what was played.
  track->Play(static_cast<std::uint8_t>(*channel), arguments.Value("TEXT"), 96, 64, errors);
  track->AddEndOfTrack();
  song.Add(std::move(track));
  // The one command that writes OUT on failure: what was played before a
  // macro error is kept.
  if (Status written = song.WriteFile(arguments.Value("OUT.mid")); !written) return Outcome::Failure(written.message());
  (void)console;
  // The macro error is checked only after the file is written.
  if (!errors.first.empty()) return Outcome::Failure(errors.first);
  return Outcome::Success();
}

}  // namespace kestrix::cli
