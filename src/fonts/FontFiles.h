#pragma once

// The Fonts editor's file buttons without the dialogs.
//
// Font file (.kxf), little-endian:
//   0 "KXF"  3 version 1  4 u32 file length  8 u32 number of blocks  12 blocks
//   block: 0 size name (16, zero padded)  16 weight name (8)  24 u32 block
//          length = 30 + sum of (4 + 2·Y)  28 u16 characters  30 records
//   record: 0 u16 ID  2 X size  3 Y size  4 Y rows of u16, top first
// A reader walks headers from offset 0 (next at offset + length) until one
// has version 1.
//
// IDs file (.ids): per character "HHHH\r\n".
// Character picture (.bmp): a 1-bit BMP (bitmaps/Bmp1.h), the characters
// side by side from the left, top-aligned, each as wide as its X size.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileFormat.h"
#include "core/FlashImage.h"
#include "core/OutsideFile.h"
#include "fonts/FontModel.h"
#include "core/Status.h"

namespace kestrix {

constexpr int kFontFileBlockHead = 30;
constexpr int kFontFileSizeNameLength = 16;
constexpr int kFontFileWeightNameLength = 8;

// The font file, and the character picture (kBmpFileFormat) with its ID
// file beside it.
// NEWFONTFILEFORMAT: the new format's row beside these, its reader and writer in this file.
inline constexpr FileFormat kFontFileFormat{
    "kxf", {KESTRIX_TRANSLATABLE("kestrix::FileFormats", "Kestrix files"), "*.kxf", "*.kxf"}, &kFontFile};
inline constexpr FileFormat kCharacterIdsFormat{"ids", {}, &kCharacterIdsFile};

// True when the chosen file's extension is exactly "bmp": a character
// picture; any other name (also ".BMP") is a font file.
bool IsCharacterPictureName(std::string_view path);

// --- font file ---
std::vector<std::uint8_t> EncodeFontFile(const FontModel& fonts);
Status SaveFontFile(const FontModel& fonts, const std::string& path);

// A block of a font file whose names match a set of the model.
struct FontFileBlock {
  std::string text;  // size name "/" weight name
  std::int64_t position = 0;
  std::size_t targetSet = 0;  // the first set of the model with both names
};

// The bytes of a font file, read as every file from outside is (bounded,
// never waiting on a pipe); a file that cannot be opened gives "cannot open
// the font file PATH".
Result<std::vector<std::uint8_t>> ReadFontFile(const std::string& path);

// A fault of the font file at path, named as every file error is: "PATH:
// the font file ...". The block readers below see only bytes; whoever read
// the file names it.
Error InFontFile(const std::string& path, const Error& error);

// Every matching block (there is no limit of 64). Refuses, with a message, a
// file without a version-1 header (or with a header of length 0 on the way)
// and blocks that do not lie inside the file.
Result<std::vector<FontFileBlock>> MatchingFontBlocks(std::span<const std::uint8_t> file, const FontModel& fonts);

// Loads the chosen blocks into their sets: a record whose ID a character of
// the set has and whose Y size equals that character's gives it its X size
// and rows. A damaged record (X size outside 1-16, rows past the block)
// refuses the whole load, changing nothing.
Status LoadFontBlocks(std::span<const std::uint8_t> file, std::span<const FontFileBlock> chosen, FontModel& fonts);

// Reads the file and loads every matching block, or only those whose text
// is in titles when it is not empty (an unmatched title is refused). Every
// refusal names the file.
Status LoadFontFile(const std::string& path, FontModel& fonts, const std::vector<std::string>& titles);

// --- IDs file and character picture ---
std::vector<std::uint8_t> EncodeIds(std::span<const std::uint16_t> ids);
// (length div 6) lines; a line that is not hexadecimal gives -1.
std::vector<std::int64_t> DecodeIds(std::span<const std::uint8_t> file);

// The picture's row buffer, width and height for the chosen characters.
struct CharacterPicture {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> rows;
};
CharacterPicture DrawCharacters(const FontSet& set, std::span<const std::size_t> chosen);

// Writes base + ".ids" and base + ".bmp" (base: ChosenPathBase of the chosen
// path) for the chosen character indices of the set, in order.
Status SaveCharacterPicture(const FontSet& set, std::span<const std::size_t> chosen, const std::string& chosenPath);

// "X Size is original": ORs the picture's dark pixels into the characters
// named by the IDs, in file order; an ID the set lacks does not move x.
void PaintCharacters(FontSet& set, std::span<const std::int64_t> ids, std::int32_t width, std::int32_t height,
                     std::span<const std::uint8_t> rows);

// The words shown when the .ids file beside a picture cannot be opened; the
// message goes on with ": " and the reason, which names the file.
constexpr std::string_view kIdsFileMissing = ".ids file isn't exist";

// Reads base + ".ids" (missing: kIdsFileMissing) and the chosen picture,
// then PaintCharacters. When warnings is given, it receives what the load
// did not take as given: a picture file too short for its rows, a picture
// whose size is not the size of the characters the IDs name.
Status LoadCharacterPicture(FontSet& set, const std::string& chosenPath,
                            std::vector<std::string>* warnings = nullptr);

}  // namespace kestrix
