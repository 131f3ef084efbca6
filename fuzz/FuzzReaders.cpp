// libFuzzer targets for the readers of files and texts that come from
// outside: one program per reader, chosen when it is built
// (KESTRIX_FUZZ_READER names an entry of kReaders below), so that each
// fuzzer's coverage guides it through one format only.
//
// Readers that load into an image work on a copy of a demo image made once.
// Beyond "no crash", each checks the promise its reader makes: a refusal
// changes nothing; what is accepted can be written back or rebuilt.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "FuzzRingtoneKinds.h"
#include "bitmaps/BitmapSheet.h"
#include "bitmaps/Bmp1.h"
#include "bitmaps/MenuBitmap.h"
#include "bitmaps/MenuBitmaps.h"
#include "core/FlashImage.h"
#include "features/Feature.h"
#include "fonts/FontFiles.h"
#include "fonts/FontSection.h"
#include "midi/MidiFile.h"
#include "midi/MidiReader.h"
#include "operators/OperatorFiles.h"
#include "operators/OperatorSection.h"
#include "ringtones/RingtoneFiles.h"
#include "ringtones/RingtoneTexts.h"
#include "ringtones/ToneCoding.h"
#include "texts/LanguageFiles.h"
#include "texts/PoFile.h"
#include "texts/TextSection.h"
#include "texts/Translation.h"

#ifndef KESTRIX_FUZZ_READER
#error "KESTRIX_FUZZ_READER must name the reader this program fuzzes"
#endif

namespace {

using kestrix::FlashImage;
using Input = std::span<const std::uint8_t>;
using Bytes = std::vector<std::uint8_t>;

#define KESTRIX_REQUIRE(condition)                                                       \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "FuzzReaders.cpp:%d: broken: %s\n", __LINE__, #condition); \
      __builtin_trap();                                                                  \
    }                                                                                    \
  } while (false)

// The demo image every loading reader starts from, parsed; made once.
const FlashImage& Demo() {
  static const FlashImage demo = [] {
    auto made = kestrix::MakeDemoImage({.model = "3310", .size = 0x0F0000, .ppmOffset = 0x10000, .checkEnd = 0x0F0000});
    KESTRIX_REQUIRE(made.ok());
    return std::move(made.value());
  }();
  return demo;
}

// The demo image's menu bitmaps; read once. The small demo has no room for
// them, so the list is empty unless the layout grows.
const kestrix::MenuBitmapTable& DemoBitmaps() {
  static const kestrix::MenuBitmapTable bitmaps = [] {
    auto parsed = kestrix::ParseMenuBitmaps(Demo());
    return parsed ? std::move(parsed.value()) : kestrix::MenuBitmapTable{};
  }();
  return bitmaps;
}

// The demo image's languages, parsed once.
const kestrix::LanguageTable& DemoLanguages() {
  static const kestrix::LanguageTable languages = [] {
    auto parsed = kestrix::ParseTexts(Demo());
    KESTRIX_REQUIRE(parsed.ok());
    return std::move(parsed.value());
  }();
  return languages;
}

Bytes BytesOf(const FlashImage& image) { return Bytes(image.data().begin(), image.data().end()); }

// The loaders that take a path get the input through one file per process.
std::string InputFile(Input input) {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("kestrix-fuzz-" + std::to_string(::getpid()))).string();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
  KESTRIX_REQUIRE(static_cast<bool>(file));
  return path;
}

class IgnoreMacroErrors : public kestrix::MacroErrorSink {
 public:
  void ReportMacroError(const std::string&) override {}
};

// --- BMP files and the bitmap sheet -------------------------------------
void FuzzBmp(Input input) {
  const auto read = kestrix::DecodeBmp1(input);
  if (!read.ok()) return;
  const kestrix::Bmp1Picture& picture = read.value();
  KESTRIX_REQUIRE(picture.width > 0 && picture.height > 0);
  KESTRIX_REQUIRE(static_cast<std::int64_t>(picture.rows.size()) ==
                  std::int64_t{kestrix::Bmp1Stride(picture.width)} * picture.height);
  // Written again (in our palette order), the picture reads back the same,
  // whatever palette and length the input had.
  const auto again = kestrix::DecodeBmp1(kestrix::EncodeBmp1(picture.rows, picture.width, picture.height));
  KESTRIX_REQUIRE(again.ok() && again.value().width == picture.width && again.value().height == picture.height);
  KESTRIX_REQUIRE(again.value().rows == picture.rows && again.value().missingRowBytes == 0);
  KESTRIX_REQUIRE(picture.missingRowBytes <= picture.rows.size());
  // As a sheet for the demo image's bitmaps: pictures keep their sizes.
  std::vector<kestrix::MenuBitmap> bitmaps = DemoBitmaps().menuBitmaps;
  (void)kestrix::FillFromSheet(bitmaps, picture);
  for (std::size_t i = 0; i < bitmaps.size(); ++i) {
    KESTRIX_REQUIRE(bitmaps[i].width == DemoBitmaps().menuBitmaps[i].width &&
                    bitmaps[i].height == DemoBitmaps().menuBitmaps[i].height);
    KESTRIX_REQUIRE(static_cast<std::int64_t>(bitmaps[i].pixels.size()) >= kestrix::PictureSize(bitmaps[i]));
  }
}

// --- font files and .ids files ------------------------------------------
// The demo image's font table; read once.
const kestrix::FontModel& DemoFonts() {
  static const kestrix::FontModel fonts = [] {
    auto parsed = kestrix::ParseFonts(Demo());
    KESTRIX_REQUIRE(parsed.ok());
    return std::move(parsed.value());
  }();
  return fonts;
}

void FuzzFontFile(Input input) {
  FlashImage image = Demo();
  kestrix::FontModel fonts = DemoFonts();
  const auto blocks = kestrix::MatchingFontBlocks(input, fonts);
  if (!blocks.ok()) return;
  const kestrix::FontModel before = fonts;
  const kestrix::Status loaded = kestrix::LoadFontBlocks(input, blocks.value(), fonts);
  if (!loaded.ok()) {
    KESTRIX_REQUIRE(kestrix::EncodeFontFile(fonts) == kestrix::EncodeFontFile(before));
    return;
  }
  const Bytes bytes = BytesOf(image);
  if (!kestrix::RebuildFonts(image, fonts).ok()) KESTRIX_REQUIRE(BytesOf(image) == bytes);
}

void FuzzIds(Input input) {
  const std::vector<std::int64_t> ids = kestrix::DecodeIds(input);
  KESTRIX_REQUIRE(ids.size() == input.size() / 6);
  for (const std::int64_t id : ids) KESTRIX_REQUIRE(id >= -1 && id <= 0xFFFF);
}

// --- language files, language packs and operator files -----------------
// A load either refuses and leaves the image's bytes alone, or leaves a
// section that parses; a rebuild of it refuses or succeeds without harm.
void FuzzLanguageFile(Input input) {
  const std::string path = InputFile(input);
  for (const bool pack : {false, true}) {
    FlashImage image = Demo();
    kestrix::LanguageTable table = DemoLanguages();
    if (table.languages.empty()) return;
    const Bytes before = BytesOf(image);
    const kestrix::Status loaded =
        pack ? kestrix::LoadLanguagePack(image, table, path) : kestrix::LoadLanguageFile(image, table, 0, path);
    if (!loaded.ok()) {
      KESTRIX_REQUIRE(BytesOf(image) == before);
      continue;
    }
    KESTRIX_REQUIRE(image.size() == static_cast<std::int32_t>(before.size()));
    const Bytes loadedBytes = BytesOf(image);
    if (!kestrix::RebuildTexts(image, table).ok()) KESTRIX_REQUIRE(BytesOf(image) == loadedBytes);
  }
}

void FuzzOperatorFile(Input input) {
  const std::string path = InputFile(input);
  FlashImage image = Demo();
  const Bytes before = BytesOf(image);
  kestrix::OperatorTable table;
  if (!kestrix::LoadOperatorFile(image, table, path).ok()) {
    KESTRIX_REQUIRE(BytesOf(image) == before && table.countries.empty());
    return;
  }
  const Bytes loadedBytes = BytesOf(image);
  if (!kestrix::RebuildOperators(image, table).ok()) KESTRIX_REQUIRE(BytesOf(image) == loadedBytes);
}

// --- the translators' PO files -----------------------------------------
// What the reader accepts, written again, reads back the same; an import
// into a demo language refuses without a change, or its texts rebuild.
void FuzzPoFile(Input input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const auto entries = kestrix::ParsePo(text);
  if (!entries.ok()) return;
  std::string again;
  for (const kestrix::PoEntry& entry : entries.value()) again += kestrix::FormatPoEntry(entry) + "\n";
  const auto reread = kestrix::ParsePo(again);
  KESTRIX_REQUIRE(reread.ok() && reread.value().size() == entries.value().size());
  for (std::size_t i = 0; i < entries.value().size(); ++i) {
    const kestrix::PoEntry& a = entries.value()[i];
    const kestrix::PoEntry& b = reread.value()[i];
    KESTRIX_REQUIRE(a.hasContext == b.hasContext && a.context == b.context && a.id == b.id &&
                    a.translation == b.translation && a.fuzzy == b.fuzzy && a.extracted == b.extracted);
  }
  FlashImage image = Demo();
  kestrix::LanguageTable table = DemoLanguages();
  const std::size_t language = input.empty() ? 0 : input[0] % table.languages.size();
  const auto before = table.languages;
  const auto counts = kestrix::ImportTranslation(table, language, text);
  if (!counts.ok()) {
    for (std::size_t i = 0; i < before.size(); ++i) KESTRIX_REQUIRE(table.languages[i].texts == before[i].texts);
    return;
  }
  KESTRIX_REQUIRE(counts.value().kept >= 0 && counts.value().changed >= 0 && counts.value().skipped >= 0);
  KESTRIX_REQUIRE(kestrix::RebuildTexts(image, table).ok());
}

// --- ringtone files and the three ringtone texts ------------------------
// The first byte chooses the format and whether the ringtone lives in the
// PPM (FuzzRingtoneKinds.h); what was read is written in every format that
// loads again (the WAV's synthesis would only slow the fuzzer down).
void FuzzRingtoneFile(Input input) {
  if (input.empty()) return;
  const auto kinds = kestrix::fuzz::FuzzedRingtoneKinds();
  const bool ppm = kestrix::fuzz::RingtoneFuzzPpm(input[0]);
  const auto kind = kinds[kestrix::fuzz::RingtoneFuzzKindIndex(input[0], kinds.size())];
  const Bytes bytes(input.begin() + 1, input.end());
  kestrix::Ringtone ringtone;
  if (!kestrix::LoadRingtoneBytes(ringtone, bytes, kind, ppm).ok()) return;
  KESTRIX_REQUIRE(ringtone.notes.size() <= 4096);
  IgnoreMacroErrors errors;
  for (const kestrix::RingtoneFormat& out : kestrix::RingtoneFormats()) {
    if (out.Can(kestrix::kLoadsRingtone | kestrix::kSavesRingtone)) (void)out.save(ringtone, errors);
  }
}

void FuzzRingtoneTexts(Input input) {
  if (input.empty()) return;
  const std::string_view text(reinterpret_cast<const char*>(input.data()) + 1, input.size() - 1);
  const bool flag = (input[0] & 1) != 0;
  kestrix::Ringtone ringtone;
  switch (input[0] % 6 / 2) {
    case 0:
      (void)kestrix::ParseTonesText(ringtone, text);
      break;
    case 1:
      (void)kestrix::ParseHexText(ringtone, text, flag);
      break;
    default:
      if (kestrix::ParseNokringText(ringtone, text, flag).ok()) {
        // The text written for what was read is one line and reads back
        // as the same ringtone: the name as written, the same notes.
        const std::string written = kestrix::NokringText(ringtone);
        KESTRIX_REQUIRE(written.find_first_of("\r\n") == std::string::npos);
        kestrix::Ringtone again;
        KESTRIX_REQUIRE(kestrix::ParseNokringText(again, written, true).ok());
        KESTRIX_REQUIRE(again.name == kestrix::NokringName(ringtone.name));
        KESTRIX_REQUIRE(again.notes.size() == ringtone.notes.size());
        for (std::size_t i = 0; i < again.notes.size(); ++i) {
          KESTRIX_REQUIRE(again.notes[i].duration == ringtone.notes[i].duration &&
                          again.notes[i].letter == ringtone.notes[i].letter &&
                          (ringtone.notes[i].IsPause() || (again.notes[i].octave == ringtone.notes[i].octave &&
                                                           again.notes[i].semitone == ringtone.notes[i].semitone)));
        }
      }
      break;
  }
  KESTRIX_REQUIRE(ringtone.notes.size() <= 4096);
  // Whatever a text left in the ringtone can be shown as the other texts.
  (void)kestrix::ChunkOfRingtone(ringtone);
}

// --- MIDI files loaded into a ringtone ----------------------------------
// The first byte chooses whether the ringtone lives in the PPM (bit 0) and
// a channel to ask for (high nibble, 0 for the default choice).
void FuzzMidiFile(Input input) {
  if (input.empty()) return;
  const bool ppm = (input[0] & 1) != 0;
  kestrix::MidiVoiceChoice choice;
  if ((input[0] >> 4) != 0) choice.channel = input[0] >> 4;
  const Bytes bytes(input.begin() + 1, input.end());
  if (const auto content = kestrix::ReadMidi(bytes); content.ok()) {
    for (const kestrix::MidiVoice& voice : content.value().voices) {
      KESTRIX_REQUIRE(voice.channel >= 1 && voice.channel <= 16 && voice.noteOns == voice.notes.size());
      double end = 0;
      for (const kestrix::MidiLinePiece& piece : kestrix::MonophonicLine(voice)) {
        KESTRIX_REQUIRE(piece.start >= end && piece.end > piece.start && piece.key < 128);
        end = piece.end;
      }
    }
  }
  kestrix::Ringtone ringtone;
  ringtone.name = "Keep";
  ringtone.data = {0x0A, 0x01, 0x5A, 0x10, 0x07, 0x0B};
  const kestrix::Ringtone before = ringtone;
  kestrix::RingtoneWarnings warnings;
  if (!kestrix::LoadRingtoneBytes(ringtone, bytes, kestrix::RingtoneFileKind::Midi, ppm, warnings, choice).ok()) {
    KESTRIX_REQUIRE(ringtone.data == before.data && ringtone.notes.empty());
    return;
  }
  KESTRIX_REQUIRE(ringtone.name == "Keep" && !ringtone.notes.empty() && ringtone.notes.size() <= 4096);
  // What is stored plays the notes that were read.
  kestrix::Ringtone decoded;
  decoded.data = ringtone.data;
  KESTRIX_REQUIRE(kestrix::DecodeTone(decoded) == 0 && decoded.notes.size() == ringtone.notes.size());
  for (std::size_t i = 0; i < decoded.notes.size(); ++i) {
    KESTRIX_REQUIRE(decoded.notes[i].duration == ringtone.notes[i].duration &&
                    decoded.notes[i].letter == ringtone.notes[i].letter);
  }
}

// --- the music macro parser ---------------------------------------------
// Two bytes choose the channel and the velocities; the rest is the macro.
void FuzzMusicMacro(Input input) {
  if (input.size() < 2) return;
  const std::string_view text(reinterpret_cast<const char*>(input.data()) + 2, input.size() - 2);
  kestrix::MidiSong song(96, 0, 1);
  auto track = std::make_unique<kestrix::MidiTrack>();
  IgnoreMacroErrors errors;
  track->Play(static_cast<std::uint8_t>(input[0] & 15u), text, static_cast<std::uint8_t>(input[1] & 0x7Fu),
              static_cast<std::uint8_t>(input[0] >> 4), errors);
  track->AddEndOfTrack();
  song.Add(std::move(track));
  const kestrix::MidiBytes bytes = song.Bytes();
  KESTRIX_REQUIRE(bytes.size() >= 22);
}

struct Reader {
  std::string_view name;
  void (*run)(Input);
};

constexpr Reader kReaders[] = {
    {"bmp", FuzzBmp},
    {"font_file", FuzzFontFile},
    {"ids", FuzzIds},
    {"language_file", FuzzLanguageFile},
    {"operator_file", FuzzOperatorFile},
    {"po_file", FuzzPoFile},
    {"ringtone_file", FuzzRingtoneFile},
    {"ringtone_texts", FuzzRingtoneTexts},
    {"music_macro", FuzzMusicMacro},
    {"midi_file", FuzzMidiFile},
};

constexpr auto kReader = std::find_if(std::begin(kReaders), std::end(kReaders),
                                      [](const Reader& r) { return r.name == KESTRIX_FUZZ_READER; });
static_assert(kReader != std::end(kReaders), "KESTRIX_FUZZ_READER names no reader");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kReader->run(Input(data, size));
  return 0;
}
