#include "ringtones/RingtoneFiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>

#include "core/ByteReader.h"
#include "core/FlashFile.h"
#include "core/OutsideFile.h"
#include "core/PhoneModel.h"
#include "core/Windows1250.h"
#include "midi/MidiReader.h"
#include "ringtones/RingtoneEntry.h"
#include "ringtones/RingtoneTexts.h"
#include "ringtones/ToneCoding.h"
#include "ringtones/ToneSynth.h"

namespace kestrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t kMidiDivision = 96;
constexpr std::uint8_t kMidiChannel = 2;
constexpr std::uint8_t kMidiProgram = 70;
constexpr std::uint8_t kVelocityOn = 96;
// A loud note is struck harder, above the import's threshold, so that the
// flag comes back when the file is read in again.
constexpr std::uint8_t kLoudVelocityOn = 112;
constexpr std::uint8_t kVelocityOff = 64;
// 96 ticks a quarter at 750000 microseconds a quarter: a tick is 1/128 second.
constexpr std::uint32_t kMidiMicrosecondsPerQuarter = 750000;
constexpr double kUnitsPerSecond = 128;
// The octaves a ringtone note may have on import: above octave 8 the
// synthesis would pass half the sample rate.
constexpr int kHighestImportKey = 12 * 8 + 11;
constexpr int kLoudVelocity = 100;
static_assert(kLoudVelocityOn >= kLoudVelocity && kVelocityOn < kLoudVelocity);
// A sounding piece of a MIDI line shorter than this many units (about 23 ms)
// is no note of its own on a phone but a click.
constexpr std::int64_t kShortestNoteUnits = 3;
constexpr std::uint32_t kShortestChunk = 22;

// std::llround, without its library call for the times a song has: from
// 0 up, half away from zero. The fraction u - whole is exact for u >= 0.
std::int64_t RoundedUnits(double units) {
  if (!(units >= 0 && units < 0x1p62)) return std::llround(units);
  const auto whole = static_cast<std::int64_t>(units);
  return whole + (units - static_cast<double>(whole) >= 0.5 ? 1 : 0);
}

std::string PpmModel(const FlashImage& image) { return ModelForProductCode(image.PpmProductCode()); }

std::string SafeFileName(const std::string& name) {
  std::string safe = DecodeWindows1250(name);
  for (char& c : safe) {
    if (static_cast<unsigned char>(c) < 0x20 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
  }
  return safe;
}

std::string PlainNumber(double value) {
  const auto tenths = static_cast<std::int64_t>(value * 10 + 0.5);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// The entry of PPM ringtone index as the tone section holds it now.
Result<Bytes> ToneSectionEntry(const FlashImage& image, std::size_t index) {
  // The entries follow the section's 20-byte head and end with the section.
  const auto sectionLength = static_cast<std::size_t>(std::max(image.sectionLength[5], 0));
  ByteReader entries = ByteReader::At(image.data(), image.sectionOffset[5]).Sub(sectionLength);
  entries.Skip(20);
  for (std::size_t i = 0; entries.Has(8); ++i) {
    ByteReader head = entries;
    head.Skip(4);
    const std::uint32_t length = head.ReadBE32();
    if (length < 8 || !entries.Has(length)) break;
    const auto entry = entries.ReadBytes(length);
    if (i == index) return Bytes(entry.begin(), entry.end());
  }
  return Error{ErrorCode::OutOfRange, "the tone section has no entry for ringtone " + std::to_string(index)};
}

bool IsOwnDataPadded(const Bytes& own, const Bytes& loaded) {
  if (loaded.size() < own.size() || loaded.size() - own.size() > 3) return false;
  return std::equal(own.begin(), own.end(), loaded.begin()) &&
         std::all_of(loaded.begin() + static_cast<std::ptrdiff_t>(own.size()), loaded.end(),
                     [](std::uint8_t b) { return b == 0xFF; });
}

}  // namespace

std::string FileExtension(std::string_view path) {
  const std::string name = std::filesystem::path(path).filename().string();
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

void DecodeAllRingtones(RingtoneTable& table) {
  for (Ringtone& ringtone : table.ringtones) {
    if (DecodeTone(ringtone) != 0) {
      ringtone.notes.clear();
      ringtone.seconds = 0;
    }
    QuantizeNotes(ringtone);
  }
}

std::string RingtoneDefaultName(const FlashImage& image, const RingtoneTable& table, std::size_t index) {
  return PpmModel(image) + "_" + table.ringtones.at(index).name;
}

std::string SaveAllDefaultName(const FlashImage& image) { return PpmModel(image); }

std::vector<std::string> SaveAllPaths(const RingtoneTable& table, const std::string& chosenPath) {
  const std::string base = ChosenPathBase(chosenPath) + "_";
  const std::string_view extension = RingtoneFormatOf(SaveAllKind(chosenPath)).saveAllFileExtension;
  std::map<std::string, int> seen;
  std::vector<std::string> paths;
  for (const Ringtone& ringtone : table.ringtones) {
    std::string name = SafeFileName(ringtone.name);
    const int count = ++seen[name];
    if (count > 1) {
      name += '_';
      name += std::to_string(count);
      while (seen.count(name) != 0) name += "_";
      seen[name] = 1;
    }
    paths.push_back(base + name + std::string(extension));
  }
  return paths;
}

std::string MidiMacroString(const Ringtone& ringtone) {
  std::string text = "MB";
  int octave = -1;
  int length = -1;
  for (const ToneNote& note : ringtone.notes) {
    if (note.IsPause()) {
      text += 'P';
      text += std::to_string(note.length);
    } else {
      if (note.octave != octave) {
        octave = note.octave;
        text += 'O';
        text += std::to_string(octave);
      }
      if (note.length != length) {
        length = note.length;
        text += 'l';
        text += std::to_string(length);
      }
      text += "cdefgab"[note.letter % 7];
      if (note.sharp != 0) text += '#';
    }
    if (note.dotted != 0) text += '.';
  }
  return text;
}

MidiBytes RingtoneMidi(const Ringtone& ringtone, MacroErrorSink& errors) {
  MidiSong song(kMidiDivision, 0, 1);
  auto track = std::make_unique<MidiTrack>();
  track->AddCopyright(kMidiCopyright);
  track->AddTimeSignature(4, 2, 24, 8);
  // One tick lasts one duration unit, 1/128 second, so the file plays the
  // stored durations (clamped ones included), as the WAV does.
  track->AddTempoMicroseconds(kMidiMicrosecondsPerQuarter);
  track->Add(std::make_unique<ProgramChangeEvent>(kMidiChannel, 0, kMidiProgram));
  std::uint32_t rest = 0;
  for (std::size_t i = 0; i < ringtone.notes.size(); ++i) {
    const ToneNote& note = ringtone.notes[i];
    if (note.IsPause()) {
      rest += note.duration;
      continue;
    }
    if (12 * note.octave + note.semitone > 127) {
      errors.ReportMacroError("note " + std::to_string(i + 1) + " (" + ToneNoteName(note) +
                              ") is above the highest MIDI note (g10); the file ends before it");
      break;
    }
    track->AddNoteOn(kMidiChannel, rest, note.octave, note.semitone, note.loud != 0 ? kLoudVelocityOn : kVelocityOn);
    track->AddNoteOff(kMidiChannel, note.duration, note.octave, note.semitone, kVelocityOff);
    rest = 0;
  }
  if (rest > 0) track->AddRest(kMidiChannel, rest);
  track->AddEndOfTrack();
  song.Add(std::move(track));
  return song.Bytes();
}

Result<Bytes> ChunkOfRingtone(const Ringtone& ringtone) { return EncodeRingtoneEntry(ringtone, NameForm::Bits8); }

Result<std::optional<Bytes>> NokringFileBytes(const Ringtone& ringtone, MacroErrorSink& /*errors*/) {
  const std::string text = NokringText(ringtone);
  return std::optional<Bytes>(Bytes(text.begin(), text.end()));
}

Result<std::optional<Bytes>> MidiFileBytes(const Ringtone& ringtone, MacroErrorSink& errors) {
  return std::optional<Bytes>(RingtoneMidi(ringtone, errors));
}

Result<std::optional<Bytes>> WavFileBytes(const Ringtone& ringtone, MacroErrorSink& /*errors*/) {
  Bytes wav = SynthesizeWav(ringtone);
  if (wav.size() <= kWavHeaderSize) return std::optional<Bytes>();
  return std::optional<Bytes>(std::move(wav));
}

Result<std::optional<Bytes>> ChunkFileBytes(const Ringtone& ringtone, MacroErrorSink& /*errors*/) {
  auto chunk = ChunkOfRingtone(ringtone);
  if (!chunk) return chunk.error();
  return std::optional<Bytes>(std::move(chunk.value()));
}

Result<std::optional<Bytes>> StandaloneRingtoneFileBytes(const Ringtone& ringtone, RingtoneFileKind kind,
                                                         MacroErrorSink& errors) {
  return RingtoneFormatOf(kind).save(ringtone, errors);
}

Result<std::optional<Bytes>> RingtoneFileBytes(FlashImage& image, RingtoneTable& table, std::size_t index,
                                               RingtoneFileKind kind, MacroErrorSink& errors) {
  if (index >= table.ringtones.size()) {
    return Error{ErrorCode::OutOfRange, "there is no ringtone " + std::to_string(index) + " (the image has " +
                                            std::to_string(table.ringtones.size()) + ")"};
  }
  if (kind != RingtoneFileKind::Chunk || !table.IsPpm(index)) {
    return StandaloneRingtoneFileBytes(table.ringtones[index], kind, errors);
  }
  if (Status rebuilt = RebuildRingtones(image, table); !rebuilt) return rebuilt.error();
  auto entry = ToneSectionEntry(image, index);
  if (!entry) return entry.error();
  return std::optional<Bytes>(std::move(entry.value()));
}

Result<bool> WriteRingtoneFile(FlashImage& image, RingtoneTable& table, const std::string& path, std::size_t index,
                               RingtoneFileKind kind, MacroErrorSink& errors) {
  auto bytes = RingtoneFileBytes(image, table, index, kind, errors);
  if (!bytes) return bytes.error();
  if (!bytes.value()) return false;
  if (Status written = WriteFileAtomically(path, *bytes.value()); !written) return written.error();
  return true;
}

namespace {

// The ringtone note of every MIDI key: its octave, semitone, letter and
// sharp, a key above the ringtone range moved down by whole octaves. Made
// at compile time, so that a note of the import costs one look-up.
constexpr std::array<ToneNote, 128> kNoteOfKey = [] {
  std::array<ToneNote, 128> notes{};
  for (int key = 0; key < 128; ++key) {
    int kept = key;
    while (kept > kHighestImportKey) kept -= 12;
    ToneNote& note = notes[static_cast<std::size_t>(key)];
    note.octave = static_cast<std::uint8_t>(kept / 12);
    note.semitone = static_cast<std::uint8_t>(kept % 12);
    SetLetterFromSemitone(note);
  }
  return notes;
}();

ToneNote NoteOfKey(int key) {
  if (key >= 0 && key < static_cast<int>(kNoteOfKey.size())) return kNoteOfKey[static_cast<std::size_t>(key)];
  // Not from a MIDI file (keys there are below 128), but computed alike.
  while (key > kHighestImportKey) key -= 12;
  ToneNote note;
  note.octave = static_cast<std::uint8_t>(key / 12);
  note.semitone = static_cast<std::uint8_t>(key % 12);
  SetLetterFromSemitone(note);
  return note;
}

// The ringtone note (no duration yet) of a piece of a MIDI line.
ToneNote MidiToneNote(int key, int velocity) {
  if (key < 0) {
    ToneNote pause;
    pause.letter = ToneNote::kPauseLetter;
    return pause;
  }
  ToneNote note = NoteOfKey(key);
  note.loud = velocity >= kLoudVelocity ? 1 : 0;
  return note;
}

// A note or pause of more units than a ringtone note holds, as several in
// a row, with a warning. False when the notes reached kMaxToneNotes first.
// Rare, so kept out of the import's loop.
bool AppendLongNote(std::vector<ToneNote>& notes, ToneNote note, std::int64_t units, RingtoneWarnings& warnings) {
  const std::size_t parts = static_cast<std::size_t>((units + 254) / 255);
  if (parts > 1) {
    warnings.push_back("note " + std::to_string(notes.size() + 1) + " (" + ToneNoteName(note) + ", " +
                       PlainNumber(static_cast<double>(units) / kUnitsPerSecond) +
                       " s) is longer than a ringtone note can be; it became " + std::to_string(parts) +
                       (note.IsPause() ? " pauses" : " notes") + " in a row");
  }
  for (std::int64_t left = units; left > 0;) {
    std::int64_t part = std::min<std::int64_t>(left, 255);
    // The last part of a note never becomes a click of its own.
    if (!note.IsPause() && left > part && left - part < kShortestNoteUnits) part = left - kShortestNoteUnits;
    if (notes.size() == kMaxToneNotes) return false;
    note.duration = static_cast<std::uint8_t>(part);
    notes.push_back(note);
    left -= part;
  }
  return true;
}

// A time of the line on the grid of units.
std::int64_t UnitsAt(double seconds) { return RoundedUnits(seconds * kUnitsPerSecond); }

}  // namespace

Result<std::vector<ToneNote>> MidiToneNotes(const MidiContent& content, std::size_t voiceIndex,
                                            RingtoneWarnings& warnings) {
  const MidiVoice& voice = content.voices.at(voiceIndex);
  // Pieces too short to keep join the piece before them (or after them, at
  // the start): a gap under a unit, as players leave between legato notes,
  // and a note under kShortestNoteUnits, mostly a lower chord tone that
  // shows for a moment when the upper note is released a tick early, which
  // a phone plays as a click. One pass: a piece is final once the next one
  // long enough to stand alone begins, and is turned into notes then, so
  // that a melody over the note limit is refused as soon as that is known.
  // Times are rounded on the time line, not per piece, so that no drift
  // builds up; a piece's start is the end of the one before it, so its
  // rounding is taken over, not made again. The line is taken piece by
  // piece as it is made.
  std::vector<ToneNote> notes;
  notes.reserve(std::min(2 * voice.notes.size() + 1, kMaxToneNotes));  // a line has at most that many pieces
  std::size_t moved = 0;
  bool overLimit = false;
  // Inlined where it is used (GCC and Clang), as the line's loop below is:
  // a call a note cost a tenth of this function.
  const auto emit = [&](int key, int velocity, std::int64_t units) __attribute__((always_inline)) {
    if (units <= 0) return;
    if (key > kHighestImportKey) ++moved;
    if (units > 255) {
      overLimit = !AppendLongNote(notes, MidiToneNote(key, velocity), units, warnings);
      return;
    }
    if (notes.size() == kMaxToneNotes) {
      overLimit = true;
      return;
    }
    // A note of a MIDI file is copied whole from the table and completed
    // in place; one made field by field is stored byte by byte.
    ToneNote& note = key >= 0 && key < static_cast<int>(kNoteOfKey.size())
                         ? notes.emplace_back(kNoteOfKey[static_cast<std::size_t>(key)])
                         : notes.emplace_back(MidiToneNote(key, velocity));
    if (key >= 0) note.loud = velocity >= kLoudVelocity ? 1 : 0;
    note.duration = static_cast<std::uint8_t>(units);
  };

  // The last piece kept, still growing by short ones, its times in units.
  struct Kept {
    int key;
    int velocity;
    std::int64_t start;
    std::int64_t end;
  };
  Kept pending{-1, 0, 0, 0};
  bool hasPending = false;
  std::int64_t carriedStart = 0;  // of the short pieces before the first kept one
  bool carrying = false;
  std::size_t joined = 0;
  double lastEnd = std::numeric_limits<double>::quiet_NaN();  // equal to no time
  std::int64_t lastEndUnits = 0;
  // Inlined into the line's loop (GCC and Clang), so that the state above
  // stays in registers: as a call per piece it costs a fifth more.
  const auto take = [&](const MidiLinePiece& piece) __attribute__((always_inline)) {
    const std::int64_t start = piece.start == lastEnd ? lastEndUnits : UnitsAt(piece.start);
    const std::int64_t end = UnitsAt(piece.end);
    lastEnd = piece.end;
    lastEndUnits = end;
    // A note is measured on the grid, as it would be stored, so that every
    // note kept lasts at least kShortestNoteUnits.
    const bool tooShort =
        piece.key < 0 ? (piece.end - piece.start) * kUnitsPerSecond < 1 : end - start < kShortestNoteUnits;
    if (tooShort) {
      if (hasPending) {
        pending.end = end;
      } else if (!carrying) {
        carriedStart = start;
        carrying = true;
      }
      if (piece.key >= 0) ++joined;
      return true;
    }
    if (hasPending) {
      emit(pending.key, pending.velocity, pending.end - pending.start);
      if (overLimit) return false;
    }
    pending = Kept{piece.key, piece.velocity, carrying ? carriedStart : start, end};
    hasPending = true;
    carrying = false;
    return true;
  };
  VisitMonophonicLine(voice, take);
  if (!overLimit) {
    if (hasPending) {
      emit(pending.key, pending.velocity, pending.end - pending.start);
    } else {
      // Nothing long enough to stand alone: the pieces stay as they are.
      VisitMonophonicLine(voice, [&](const MidiLinePiece& piece) {
        emit(piece.key, piece.velocity, UnitsAt(piece.end) - UnitsAt(piece.start));
        return true;
      });
      joined = 0;
    }
  }
  if (overLimit) {
    return Error{ErrorCode::BadInput, "the MIDI melody has more than " + std::to_string(kMaxToneNotes) +
                                            " notes and pauses once reduced to one line; a ringtone holds at most " +
                                            std::to_string(kMaxToneNotes)};
  }
  if (std::none_of(notes.begin(), notes.end(), [](const ToneNote& n) { return !n.IsPause(); })) {
    return Error{ErrorCode::BadInput, "the MIDI melody has no note that lasts a unit (1/128 second)"};
  }
  if (joined > 0) {
    warnings.push_back(joined == 1 ? std::string("1 very short note was joined to its neighbour")
                                   : std::to_string(joined) + " very short notes were joined to their neighbours");
  }
  if (moved > 0) {
    warnings.push_back(std::to_string(moved) + (moved == 1 ? " note was" : " notes were") +
                       " above the ringtone range (octaves 0 to 8) and moved down by whole octaves");
  }
  return notes;
}

Status LoadRingtoneBytes(Ringtone& ringtone, const Bytes& bytes, RingtoneFileKind kind, bool isPpmRingtone) {
  RingtoneWarnings ignored;
  return LoadRingtoneBytes(ringtone, bytes, kind, isPpmRingtone, ignored);
}

Status LoadNokringFile(Ringtone& loaded, const Bytes& bytes, bool isPpmRingtone, RingtoneWarnings& warnings,
                       const MidiVoiceChoice& /*choice*/) {
  // A binary file read as text would give a stray name and a pause per
  // odd token: refused when most of it is no text.
  const auto textBytes = static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), [](std::uint8_t b) {
    return (b >= 0x20 && b < 0x7F) || b == '\t' || b == '\n' || b == '\r';
  }));
  if (2 * textBytes < bytes.size()) {
    return Error{ErrorCode::BadInput, "the file is no ringtone text: " + std::to_string(bytes.size() - textBytes) +
                                            " of its " + std::to_string(bytes.size()) +
                                            " bytes are control characters or 8-bit bytes"};
  }
  const std::string text(bytes.begin(), bytes.end());
  if (Status parsed = ParseNokringText(loaded, text, isPpmRingtone, warnings); !parsed) return parsed;
  if (loaded.notes.empty()) return Error{ErrorCode::BadInput, "the text has no notes"};
  EncodeTone(loaded, !isPpmRingtone);
  return Status::Ok();
}

Status LoadMidiFile(Ringtone& loaded, const Bytes& bytes, bool isPpmRingtone, RingtoneWarnings& warnings,
                    const MidiVoiceChoice& choice) {
  if (bytes.size() > kMidiFile.maxBytes) {
    return Error{ErrorCode::BadInput, "the MIDI file is too large (" + std::to_string(bytes.size()) +
                                            " bytes, at most " + std::to_string(kMidiFile.maxBytes) + ")"};
  }
  {
    // The file's notes are let go before the encoding needs its memory.
    auto content = ReadMidi(bytes);
    if (!content) return content.error();
    auto voice = ChooseMidiVoice(content.value(), choice);
    if (!voice) return voice.error();
    auto notes = MidiToneNotes(content.value(), voice.value(), warnings);
    if (!notes) return notes.error();
    loaded.notes = std::move(notes.value());
  }
  loaded.seconds = NoteSeconds(loaded.notes);
  QuantizeNotes(loaded);
  EncodeTone(loaded, !isPpmRingtone);
  return Status::Ok();
}

Status LoadChunkFile(Ringtone& loaded, const Bytes& bytes, bool isPpmRingtone, RingtoneWarnings& /*warnings*/,
                     const MidiVoiceChoice& /*choice*/) {
  ByteReader head(bytes);
  head.Skip(4);
  const std::uint32_t entryLength = head.ReadBE32();  // 0 when the file is too short to hold it
  if (bytes.size() < kShortestChunk || entryLength < kShortestChunk || entryLength > bytes.size()) {
    return Error{ErrorCode::BadInput, "the chunk file's entry length (" + std::to_string(entryLength) +
                                            ") does not fit its " + std::to_string(bytes.size()) + " bytes"};
  }
  const Bytes ownData = loaded.data;
  const RingtoneEntryFields fields = DecodeRingtoneEntry(std::span(bytes).first(entryLength));
  loaded.entryLength = static_cast<std::int32_t>(entryLength);
  loaded.shortName = fields.shortName;
  if (isPpmRingtone) {
    loaded.id = fields.id;
    loaded.name = fields.name;
  }
  loaded.data = fields.data;
  if (!isPpmRingtone && NeedsMcuPrefix(loaded.data)) loaded.data.insert(loaded.data.begin(), kMcuPrefix);
  // A chunk pads its entry with up to three 0xFF bytes, which the entry
  // then reads as tone data. When the chunk holds the ringtone's own data
  // plus that padding (its own file loaded back), the data stays as it is.
  if (IsOwnDataPadded(ownData, loaded.data)) loaded.data = ownData;
  if (DecodeTone(loaded) != 0) {
    return Error{ErrorCode::BadInput, "the chunk's tone data plays more than " + std::to_string(kMaxToneNotes) +
                                            " notes"};
  }
  QuantizeNotes(loaded);
  return Status::Ok();
}

Status LoadRingtoneBytes(Ringtone& ringtone, const Bytes& bytes, RingtoneFileKind kind, bool isPpmRingtone,
                         RingtoneWarnings& warnings, const MidiVoiceChoice& choice) {
  const RingtoneFormat& format = RingtoneFormatOf(kind);
  if (!format.Can(kLoadsRingtone)) {
    std::vector<std::string_view> names;
    for (const RingtoneFormat& other : RingtoneFormats()) {
      if (other.Can(kLoadsRingtone)) names.push_back(other.name);
    }
    std::string loadable;
    for (std::size_t i = 0; i < names.size(); ++i) {
      loadable += i == 0 ? "" : i + 1 == names.size() ? " and " : ", ";
      loadable += names[i];
    }
    return Error{ErrorCode::BadInput, "only " + loadable + " files can be loaded"};
  }
  // The reader works on a copy, so that a refusal changes nothing.
  Ringtone loaded = ringtone;
  RingtoneWarnings found;
  if (Status read = format.load(loaded, bytes, isPpmRingtone, found, choice); !read) return read;
  ringtone = std::move(loaded);
  warnings.insert(warnings.end(), found.begin(), found.end());
  return Status::Ok();
}

bool IsMidiFile(const Bytes& bytes) {
  // "MThd" and the first byte of its length, which no text holds.
  return bytes.size() >= 5 && std::equal(bytes.begin(), bytes.begin() + 4, "MThd") && bytes[4] == 0;
}

Result<Bytes> ReadRingtoneFile(const std::string& path, RingtoneFileKind kind) {
  const RingtoneFormat& named = RingtoneFormatOf(kind);
  const OutsideFileKind& namedFile = named.file != nullptr ? *named.file : kRingtoneFile;
  if (named.recognises != nullptr) return ReadOutsideFile(path, namedFile);
  // Whatever its name, a file a format recognises is read as one: up to
  // that format's limit; a file none recognises has its named one's.
  auto bytes = ReadOutsideFile(path, kRingtoneOrMidiFile);
  if (bytes && LoadKindOfBytes(kind, bytes.value()) == kind && bytes.value().size() > namedFile.maxBytes) {
    return Error{ErrorCode::FileTooLarge, ShownPath(path) + " is too large for " + std::string(namedFile.what) + " (" +
                                              std::to_string(bytes.value().size()) + " bytes, at most " +
                                              std::to_string(namedFile.maxBytes) + ")"};
  }
  return bytes;
}

RingtoneFileKind LoadKindOfFile(const std::string& path) {
  const RingtoneFileKind named = LoadKindForExtension(FileExtension(path)).value_or(RingtoneFileKind::Chunk);
  const auto bytes = ReadRingtoneFile(path, named);
  return bytes ? LoadKindOfBytes(named, bytes.value()) : named;
}

Status LoadRingtoneFile(RingtoneTable& table, std::size_t index, const std::string& path, RingtoneFileKind kind,
                        RingtoneWarnings& warnings, const MidiVoiceChoice& choice) {
  if (index >= table.ringtones.size()) {
    return Error{ErrorCode::OutOfRange, "there is no ringtone " + std::to_string(index)};
  }
  auto bytes = ReadRingtoneFile(path, kind);
  if (!bytes) return bytes.error();
  return LoadRingtoneBytes(table.ringtones[index], bytes.value(), LoadKindOfBytes(kind, bytes.value()),
                           table.IsPpm(index), warnings, choice);
}

Status LoadRingtoneFile(RingtoneTable& table, std::size_t index, const std::string& path, RingtoneFileKind kind) {
  RingtoneWarnings ignored;
  return LoadRingtoneFile(table, index, path, kind, ignored);
}

}  // namespace kestrix
