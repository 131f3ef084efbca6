// Writes the seed corpora of the fuzz targets, one folder each: for
// fuzz_image (FOLDER/image) demo images of several models, as small as
// MakeDemoImage allows, and pieces cut from them; for the readers of
// FuzzReaders.cpp (FOLDER/<reader>) the files and texts the project itself
// writes from a demo image.
//
// libFuzzer slows down with the input size, and a demo image cannot be
// smaller than the first end of the CRC table (0x0F0000), so most seeds are
// "mini images": the MCU version text, the PPM and the check block spliced
// together without the filler and erased runs between them. They locate like
// the real thing; only their checkEnd is not one the CRC knows.
//
// Usage: kestrix_fuzz_seeds FOLDER

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "FuzzRingtoneKinds.h"
#include "bitmaps/BitmapSheet.h"
#include "bitmaps/Bmp1.h"
#include "bitmaps/MenuBitmaps.h"
#include "features/Feature.h"
#include "fonts/FontFiles.h"
#include "fonts/FontSection.h"
#include "operators/OperatorFiles.h"
#include "operators/OperatorSection.h"
#include "ringtones/RingtoneFiles.h"
#include "ringtones/RingtoneTable.h"
#include "ringtones/RingtoneTexts.h"
#include "ringtones/ToneCoding.h"
#include "texts/LanguageFiles.h"
#include "texts/TextSection.h"
#include "texts/Translation.h"

namespace {

// The seeds are exports of demo ringtones, which play without macro errors.
class IgnoreErrors final : public kestrix::MacroErrorSink {
 public:
  void ReportMacroError(const std::string& /*message*/) override {}
};

using Bytes = std::vector<std::uint8_t>;

struct SeedModel {
  const char* model;
  kestrix::DemoImageLayout layout;  // .model is filled in from `model`
  bool writeWhole;                  // false: too large to be a good seed itself
};

// Small layouts: the PPM right behind the first 64 KiB, the check block at
// the smallest ends of the CRC table. The 6210's MCU checksum runs to
// 0x130102, so its PPM must lie behind that: only pieces of it are used.
const SeedModel kSeedModels[] = {
    {"3310", {.size = 0x0F0000, .ppmOffset = 0x10000, .checkEnd = 0x0F0000}, true},
    {"3210", {.size = 0x100000, .ppmOffset = 0x10000, .checkEnd = 0x0F0000}, true},
    {"3410", {.size = 0x100000, .ppmOffset = 0x20000, .checkEnd = 0x100000}, true},
    {"5110", {.size = 0x0F0000, .ppmOffset = 0x10000, .checkEnd = 0x0F0000}, true},
    {"5130", {.size = 0x100000, .ppmOffset = 0x10000, .checkEnd = 0x100000}, true},
    {"6110", {.size = 0x0F0000, .ppmOffset = 0x10000, .checkEnd = 0x0F0000}, true},
    {"6250", {.size = 0x0F0000, .ppmOffset = 0x10000, .checkEnd = 0x0F0000}, true},
    {"8250", {.size = 0x100000, .ppmOffset = 0x10000, .checkEnd = 0x100000}, true},
    {"6210", {.size = 0x200000, .ppmOffset = 0x140000, .checkEnd = 0x1D0000}, false},
};

constexpr std::int32_t kHeadLength = 0x400;  // holds the MCU version text at 0x200
constexpr std::int32_t kErasedGap = 0x40;
constexpr std::int32_t kSliceLength = 0x10000;

void Append(Bytes& out, std::span<const std::uint8_t> bytes, std::int32_t from, std::int32_t to) {
  out.insert(out.end(), bytes.begin() + from, bytes.begin() + to);
}

// MCU head, erased gap, PPM, erased gap, check block.
Bytes MiniImage(const kestrix::FlashImage& image) {
  const auto bytes = image.data();
  Bytes out;
  Append(out, bytes, 0, kHeadLength);
  out.insert(out.end(), kErasedGap, 0xFF);
  Append(out, bytes, image.ppmOffset, image.PpmEnd());
  out.insert(out.end(), kErasedGap, 0xFF);
  Append(out, bytes, image.checkEnd - kestrix::kCheckBlockSize, image.checkEnd);
  return out;
}

bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

Bytes Prefixed(std::uint8_t first, std::string_view text) {
  Bytes out{first};
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

// The readers' seeds from the parsed image: what the editor would save.
bool WriteReaderSeeds(kestrix::FlashImage& image, const std::filesystem::path& root) {
  int failures = 0;
  const auto put = [&](const std::string& reader, const std::string& name, std::span<const std::uint8_t> bytes) {
    std::filesystem::create_directories(root / reader);
    if (!Write(root / reader / name, bytes)) ++failures;
  };
  const auto saved = [&](const std::string& reader, const std::string& name, const kestrix::Status& status) {
    if (!status.ok()) {
      std::fprintf(stderr, "kestrix_fuzz_seeds: %s/%s: %s\n", reader.c_str(), name.c_str(), status.message().c_str());
      ++failures;
    }
  };

  const auto fonts = kestrix::ParseFonts(image);
  auto parsedTexts = kestrix::ParseTexts(image);
  kestrix::LanguageTable languageTable = parsedTexts.ok() ? std::move(parsedTexts.value()) : kestrix::LanguageTable{};
  const auto parsedOperators = kestrix::ParseOperators(image);
  kestrix::OperatorTable operatorTable = parsedOperators ? parsedOperators.value() : kestrix::OperatorTable{};
  const auto parsedRingtones = kestrix::ParseRingtones(image);
  const kestrix::RingtoneTable ringtones = parsedRingtones ? parsedRingtones.value() : kestrix::RingtoneTable{};
  const auto parsedBitmaps = kestrix::ParseMenuBitmaps(image);
  const std::vector<kestrix::MenuBitmap> noBitmaps;
  const std::vector<kestrix::MenuBitmap>& bitmaps = parsedBitmaps ? parsedBitmaps.value().menuBitmaps : noBitmaps;

  for (std::size_t i = 0; i < bitmaps.size() && i < 8; ++i) {
    const kestrix::MenuBitmap& bitmap = bitmaps[i];
    const auto rows = kestrix::BandsToRows(bitmap.pixels, bitmap.width, bitmap.height);
    put("bmp", "bitmap" + std::to_string(i) + ".bmp", kestrix::EncodeBmp1(rows, bitmap.width, bitmap.height));
  }
  if (const auto sheet = kestrix::DrawBitmapSheet(bitmaps); sheet.ok()) {
    put("bmp", "sheet.bmp", kestrix::EncodeBmp1(sheet.value().rows, sheet.value().width, sheet.value().height));
  }
  // Palettes of other programs, which decide the dark bit: black first (a
  // 13 x 5 picture, so that padding bits are there to keep clear), two
  // colours, two equal colours, and black first in a file cut inside its rows.
  {
    const Bytes rows(4 * 5, 0xA5);
    const std::uint8_t palettes[][8] = {{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0},
                                        {0xFF, 0x40, 0x40, 0, 0x40, 0xFF, 0x40, 0},
                                        {0x80, 0x80, 0x80, 0, 0x80, 0x80, 0x80, 0}};
    for (std::size_t i = 0; i < std::size(palettes); ++i) {
      Bytes file = kestrix::EncodeBmp1(rows, 13, 5);
      std::copy(std::begin(palettes[i]), std::end(palettes[i]), file.begin() + 54);
      put("bmp", "palette" + std::to_string(i) + ".bmp", file);
      if (i == 0) put("bmp", "palette-short.bmp", Bytes(file.begin(), file.begin() + 62 + 6));
    }
  }

  put("font_file", "demo.kxf", kestrix::EncodeFontFile(fonts.ok() ? fonts.value() : kestrix::FontModel{}));
  const std::uint16_t ids[] = {0x0020, 0x0041, 0x00E9, 0x0410, 0xFFFF};
  put("ids", "demo.ids", kestrix::EncodeIds(ids));

  std::filesystem::create_directories(root / "language_file");
  for (std::size_t i = 0; i < languageTable.languages.size() && i < 4; ++i) {
    const std::string name = "language" + std::to_string(i) + ".kxl";
    saved("language_file", name,
          kestrix::SaveLanguageFile(image, languageTable, i, (root / "language_file" / name).string()));
  }
  saved("language_file", "pack.kxl",
        kestrix::SaveLanguagePack(image, languageTable, (root / "language_file" / "pack.kxl").string()));
  // The translators' PO files: every language's export, one with a fuzzy
  // entry, escapes and a continued string.
  for (std::size_t i = 0; i < languageTable.languages.size(); ++i) {
    const std::string po = kestrix::ExportTranslation(image, languageTable, i, 0);
    put("po_file", "language" + std::to_string(i) + ".po", Bytes(po.begin(), po.end()));
  }
  const std::string handWritten =
      "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
      "#, fuzzy\nmsgctxt \"text 1\"\nmsgid \"a\"\nmsgstr \"\\x41\\101\\t\"\n\n"
      "msgctxt \"text 2\"\nmsgid \"\"\n\"b\\n\"\nmsgstr \"\"\n\"c\\n\"\n\"d\"\n";
  put("po_file", "hand.po", Bytes(handWritten.begin(), handWritten.end()));
  // The same with other line ends: CR LF, a lone CR (classic Mac), and both
  // mixed with LF.
  const auto withLineEnds = [&](const std::string& text, bool alternate, const char* end) {
    std::string out;
    bool second = false;
    for (const char c : text) {
      if (c != '\n') {
        out.push_back(c);
        continue;
      }
      out += alternate && second ? "\n" : end;
      second = !second;
    }
    return Bytes(out.begin(), out.end());
  };
  put("po_file", "hand-crlf.po", withLineEnds(handWritten, false, "\r\n"));
  put("po_file", "hand-cr.po", withLineEnds(handWritten, false, "\r"));
  put("po_file", "hand-mixed.po", withLineEnds(handWritten, true, "\r"));
  if (!languageTable.languages.empty()) {
    put("po_file", "language0-cr.po", withLineEnds(kestrix::ExportTranslation(image, languageTable, 0, 0), false, "\r"));
  }
  std::filesystem::create_directories(root / "operator_file");
  saved("operator_file", "demo.kxo", kestrix::SaveOperatorFile(image, operatorTable, (root / "operator_file" / "demo.kxo").string()));

  for (std::size_t i = 0; i < ringtones.ringtones.size(); ++i) {
    const kestrix::Ringtone& ringtone = ringtones.ringtones[i];
    const std::string n = std::to_string(i);
    // Each fuzzed format's file of the ringtone, loaded into a PPM ringtone.
    for (const kestrix::RingtoneFileKind kind : kestrix::fuzz::FuzzedRingtoneKinds()) {
      const kestrix::RingtoneFormat& format = kestrix::RingtoneFormatOf(kind);
      IgnoreErrors errors;
      const auto file = format.save(ringtone, errors);
      if (!file.ok() || !file.value()) continue;
      Bytes seed{kestrix::fuzz::RingtoneFuzzHead(kind, true)};
      seed.insert(seed.end(), file.value()->begin(), file.value()->end());
      std::string stem(format.name);
      std::transform(stem.begin(), stem.end(), stem.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      put("ringtone_file", stem + n, seed);
    }
    put("ringtone_texts", "tones" + n, Prefixed(0, kestrix::TonesText(ringtone)));
    put("ringtone_texts", "hex" + n, Prefixed(2, kestrix::HexText(ringtone)));
    put("ringtone_texts", "nokring" + n, Prefixed(5, kestrix::NokringText(ringtone)));
    put("music_macro", "macro" + n, Prefixed(0x40, std::string("\x64") + kestrix::MidiMacroString(ringtone)));
    kestrix::Ringtone decoded = ringtone;
    if (kestrix::DecodeTone(decoded) == 0) {
      IgnoreErrors errors;
      Bytes midi{static_cast<std::uint8_t>(i % 2)};  // PPM or not, the default melody
      const kestrix::MidiBytes file = kestrix::RingtoneMidi(decoded, errors);
      midi.insert(midi.end(), file.begin(), file.end());
      put("midi_file", "export" + n + ".mid", midi);
      if (i == 0 && midi.size() > 14) {
        midi[13] = 0xE7;  // the same file timed in SMPTE frames: 25 a second, 40 ticks each
        midi[14] = 0x28;
        put("midi_file", "smpte.mid", midi);
      }
    }
  }
  // Texts and files that reach the readers' less common paths.
  const char* const nokringTexts[] = {
      "G:d=4,o=5,b=112b6,16b6,8g6",          // a note glued to the last default
      "Z:d=0,o=99,b=0:c,3d,255e,d4x",        // zero defaults, odd lengths, high octave
      "Song: d=4,x:d=4,o=5,b=63:c,8p,c#7.",  // a name that must be written with "_"
      "A\x1b[31m\tB:d=4,o=5,b=120:c,\x1b[0mzz",  // control characters in name and token
  };
  for (std::size_t i = 0; i < std::size(nokringTexts); ++i) {
    put("ringtone_texts", "dialect" + std::to_string(i), Prefixed(5, nokringTexts[i]));
    put("ringtone_file", "dialect" + std::to_string(i),
        Prefixed(kestrix::fuzz::RingtoneFuzzHead(kestrix::RingtoneFileKind::Nokring, true), nokringTexts[i]));
  }
  // MIDI: one key struck many times before its releases, and legato notes
  // with gaps under a unit and lower chord tones showing for a tick.
  const auto midiFile = [](const Bytes& track) {
    Bytes file{0, 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'};
    for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<std::uint8_t>(track.size() >> shift));
    file.insert(file.end(), track.begin(), track.end());
    return file;
  };
  Bytes strikes;
  for (int i = 0; i < 64; ++i) strikes.insert(strikes.end(), {1, 0x90, 60, 80});
  for (int i = 0; i < 64; ++i) strikes.insert(strikes.end(), {1, 0x80, 60, 0});
  put("midi_file", "strikes.mid", midiFile(strikes));
  Bytes legato;
  for (std::uint8_t key = 60; key < 90; ++key) {
    legato.insert(legato.end(), {1, 0x90, key, 100, 0, 0x90, static_cast<std::uint8_t>(key - 12), 70, 30, 0x80, key, 0,
                                 1, 0x80, static_cast<std::uint8_t>(key - 12), 0});
  }
  put("midi_file", "legato.mid", midiFile(legato));
  return failures == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kestrix_fuzz_seeds FOLDER\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const std::filesystem::path folder = root / "image";
  std::filesystem::create_directories(folder);

  int written = 0;
  auto write = [&](const std::string& name, std::span<const std::uint8_t> bytes) {
    if (!Write(folder / name, bytes)) {
      std::fprintf(stderr, "kestrix_fuzz_seeds: cannot write %s\n", (folder / name).c_str());
      return false;
    }
    ++written;
    return true;
  };

  for (const SeedModel& seed : kSeedModels) {
    kestrix::DemoImageLayout layout = seed.layout;
    layout.model = seed.model;
    auto made = kestrix::MakeDemoImage(layout);
    if (!made) {
      std::fprintf(stderr, "kestrix_fuzz_seeds: demo image of the %s: %s\n", seed.model, made.message().c_str());
      return 1;
    }
    const kestrix::FlashImage& image = made.value();
    const auto bytes = image.data();
    const std::string stem = std::string("demo-") + seed.model;
    const auto ppm = static_cast<std::size_t>(image.ppmOffset);
    bool ok = write(stem + "-mini.bin", MiniImage(image)) &&
              write(stem + "-first64k.bin", bytes.first(kSliceLength)) &&
              write(stem + "-ppm64k.bin", bytes.subspan(ppm, kSliceLength));
    if (seed.writeWhole) ok = ok && write(stem + ".bin", bytes) && write(stem + "-last64k.bin", bytes.last(kSliceLength));
    if (!ok) return 1;
    if (seed.model == std::string_view("3310")) {
      kestrix::FlashImage parsed = image;
      if (!WriteReaderSeeds(parsed, root)) return 1;
    }
  }
  std::printf("kestrix_fuzz_seeds: %d image seeds in %s, the readers' seeds beside it\n", written, folder.c_str());
  return 0;
}
