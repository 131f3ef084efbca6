/*
 * Reads and writes the Fonts editor's two kinds of file. The first is a little-endian font file
 * holding every set as a block of character records. The second is a character picture: a 1-bit
 * BMP with an .ids file of hexadecimal IDs beside it. Encoding reserves each length field as zero
 * and patches it once the block or the file is complete. Loading a font file takes two steps:
 * MatchingFontBlocks offers the positions of blocks whose names match a set of the model, and
 * LoadFontBlocks reads the chosen positions into a copy that replaces the model only when every
 * record passes. The picture is drawn by DrawCharacters and read back by PaintCharacters, which
 * matches characters by ID.
 */
#include "fonts/FontFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "bitmaps/Bmp1.h"
#include "core/ByteReader.h"
#include "core/FlashFile.h"
#include "core/OutsideFile.h"
#include "core/HexText.h"

namespace kestrix {
namespace {

// Low byte first; only the low 16 bits of value reach the output.
void PutLE16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutLE32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  PutLE16(out, value & 0xFFFF);
  PutLE16(out, value >> 16);
}

// Overwrites four bytes already in out, low byte first, so `at` plus 4 must not pass out.size();
// it fills the length fields reserved earlier with PutLE32(out, 0).
void SetLE32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) out[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(value >> (8 * k));
}

// A name field: the given text cut to the field, zero bytes behind it.
void PutName(std::vector<std::uint8_t>& out, const std::string& name, std::size_t field) {
  // A name longer than the field keeps only its first `field` bytes and gets no zero byte; a
  // shorter one is padded with zeros to exactly `field` bytes.
  for (std::size_t k = 0; k < field; ++k) out.push_back(k < name.size() ? static_cast<std::uint8_t>(name[k]) : 0);
}

// A name field read back: its bytes without the zero bytes.
std::string ReadName(ByteReader& reader, std::size_t field) {
  std::string name;
  // Zero bytes are dropped wherever they sit, not only at the end, so the bytes "ab", 0, "c" read
  // back as "abc".
  for (std::uint8_t byte : reader.ReadBytes(field)) {
    if (byte != 0) name.push_back(static_cast<char>(byte));
  }
  return name;
}

// Every damage message has ErrorCode::FileRead and starts with "the font file"; InFontFile later
// puts the path in front of it.
Error Damaged(const std::string& what) { return Error{ErrorCode::FileRead, "the font file " + what}; }

// The dialog's own words when the file cannot be opened, with the reader's
// reason behind them when `withReason`; the reader's (a folder, a pipe, too
// large) otherwise.
Result<std::vector<std::uint8_t>> ReadWhole(const std::string& path, const OutsideFileKind& kind,
                                            const std::string& failure, bool withReason) {
  // Only a FileOpen failure is reworded; other errors and successful reads pass through unchanged.
  auto bytes = ReadOutsideFile(path, kind);
  if (!bytes && bytes.error().code == ErrorCode::FileOpen) {
    return Error{ErrorCode::FileOpen, withReason ? failure + ": " + bytes.message() : failure};
  }
  return bytes;
}

}  // namespace

bool IsCharacterPictureName(std::string_view path) { return kBmpFileFormat.SupportsFile(path); }

std::vector<std::uint8_t> EncodeFontFile(const FontModel& fonts) {
  // The three magic bytes and version 1 fill offsets 0 to 3; the u32 after them is the file
  // length, patched at the end.
  std::vector<std::uint8_t> out{'K', 'X', 'F', 1};
  PutLE32(out, 0);
  PutLE32(out, static_cast<std::uint32_t>(fonts.sets.size()));
  for (const FontSet& set : fonts.sets) {
    // Where this set's block begins; its length field lies 24 bytes in, after the 16-byte size
    // name and the 8-byte weight name.
    const std::size_t block = out.size();
    PutName(out, set.sizeName, kFontFileSizeNameLength);
    PutName(out, set.weightName, kFontFileWeightNameLength);
    PutLE32(out, 0);
    // The u16 character count sits at block offset 28, so the head is 30 bytes long
    // (kFontFileBlockHead).
    PutLE16(out, static_cast<std::uint32_t>(set.chars.size()));
    for (const FontChar& ch : set.chars) {
      PutLE16(out, ch.id);
      out.push_back(ch.xSize);
      out.push_back(ch.ySize);
      // Exactly ySize rows are written, with 0 for any row that rows lacks, so each record is 4 +
      // 2·ySize bytes as the block length assumes.
      for (int r = 0; r < ch.ySize; ++r) PutLE16(out, static_cast<std::size_t>(r) < ch.rows.size() ? ch.rows[static_cast<std::size_t>(r)] : 0u);
    }
    // The length counts from the block start, head included: one character of Y size 10 gives 30 +
    // 4 + 20 = 54.
    SetLE32(out, block + 24, static_cast<std::uint32_t>(out.size() - block));
  }
  SetLE32(out, 4, static_cast<std::uint32_t>(out.size()));
  return out;
}

Status SaveFontFile(const FontModel& fonts, const std::string& path) {
  return WriteFileAtomically(path, EncodeFontFile(fonts));
}

Result<std::vector<FontFileBlock>> MatchingFontBlocks(std::span<const std::uint8_t> file, const FontModel& fonts) {
  // A header of another version is passed by its own length, which may be
  // shorter than a header: each one is read from where the last one said.
  std::int64_t header = 0;
  // Each candidate header needs 8 bytes: three magic bytes, skipped without a check, a version
  // byte and a u32 length. Any version other than 1 is stepped over by its length, and a length of
  // 0 is refused because the walk would otherwise never advance.
  while (true) {
    ByteReader head = ByteReader::At(file, header);
    if (!head.Has(8)) return Damaged("has no header of version 1");
    head.Skip(3);
    if (head.ReadU8() == 1) break;
    const std::uint32_t length = head.ReadLE32();
    if (length == 0) return Damaged("has a header of another version with the length 0");
    header += length;
  }
  // Past the magic, version and stored file length (skipped, not compared with the real size) lies
  // the block count.
  ByteReader reader = ByteReader::At(file, header);
  if (!reader.Has(12)) return Damaged("ends inside its header");
  reader.Skip(8);
  const std::uint32_t count = reader.ReadLE32();
  std::vector<FontFileBlock> blocks;
  // The count comes from the file, but each pass needs 30 more bytes, so a count larger than the
  // data ends in a damage error.
  for (std::uint32_t b = 0; b < count; ++b) {
    if (!reader.Has(kFontFileBlockHead)) return Damaged("ends inside a font set block");
    const std::size_t at = reader.position();
    // The head is read through a copy so that reader stays at the block start and then skips the
    // whole block by its stored length.
    ByteReader head = reader;
    const std::string size = ReadName(head, kFontFileSizeNameLength);
    const std::string weight = ReadName(head, kFontFileWeightNameLength);
    const std::uint32_t length = head.ReadLE32();
    // The stored length alone finds the next block; it must cover the head and fit inside the
    // remaining bytes, while the records themselves are checked only when loaded.
    if (length < kFontFileBlockHead || !reader.Has(length)) return Damaged("has a font set block of a wrong length");
    // A block goes to the first set having both names; a block that matches no set is not offered.
    // Two blocks with the same names both point at that one set.
    for (std::size_t s = 0; s < fonts.sets.size(); ++s) {
      if (fonts.sets[s].sizeName == size && fonts.sets[s].weightName == weight) {
        // This "size/weight" text is what the list shows and what LoadFontFile compares titles
        // with.
        blocks.push_back({size + "/" + weight, static_cast<std::int64_t>(at), s});
        break;
      }
    }
    reader.Skip(length);
  }
  return blocks;
}

Status LoadFontBlocks(std::span<const std::uint8_t> file, std::span<const FontFileBlock> chosen, FontModel& fonts) {
  // Everything is read and checked into a copy first: a damaged record
  // changes nothing.
  FontModel loaded = fonts;
  for (const FontFileBlock& block : chosen) {
    ByteReader reader = ByteReader::At(file, block.position);
    // The position and set index come from the caller, so both are checked again here against this
    // file and this model.
    if (block.targetSet >= loaded.sets.size() || !reader.Has(kFontFileBlockHead)) {
      return Damaged("does not hold the chosen block");
    }
    ByteReader head = reader;
    head.Skip(kFontFileSizeNameLength + kFontFileWeightNameLength);
    const std::uint32_t length = head.ReadLE32();
    // The character count is not compared with the block length; a count that is too large fails
    // once a record runs past the block.
    const std::uint32_t count = head.ReadLE16();
    ByteReader records = reader.Sub(length);
    if (!records.ok()) return Damaged("has a font set block of a wrong length");
    FontSet& set = loaded.sets[block.targetSet];
    // A block shorter than its head fails here, so its first record (if it
    // has one) is past the block.
    records.Skip(kFontFileBlockHead);
    for (std::uint32_t k = 0; k < count; ++k) {
      if (!records.Has(4)) return Damaged("has a character record past its block (" + block.text + ")");
      const std::uint16_t id = records.ReadLE16();
      const std::uint8_t xSize = records.ReadU8();
      const std::uint8_t ySize = records.ReadU8();
      const ByteReader rows = records.Sub(2 * std::size_t{ySize});
      if (!rows.ok()) return Damaged("has a character record past its block (" + block.text + ")");
      // Every character with the record's ID and Y size takes the record, not only the first one.
      // A record whose Y size differs is passed over silently, and its X size is checked only when
      // some character matches.
      for (FontChar& ch : set.chars) {
        if (ch.id != id || ch.ySize != ySize) continue;
        if (xSize < 1 || xSize > kFontMaxXSize) {
          return Damaged("gives character " + FormatHex(id, 4) + " the X size " + std::to_string(xSize));
        }
        ch.xSize = xSize;
        // A fresh copy for each matching character, so each one reads from the first row.
        ByteReader row = rows;
        for (int r = 0; r < ySize; ++r) ch.rows[static_cast<std::size_t>(r)] = row.ReadLE16();
      }
    }
  }
  // Only here, after every chosen block has passed, does the caller's model change.
  fonts = std::move(loaded);
  return Status::Ok();
}

Result<std::vector<std::uint8_t>> ReadFontFile(const std::string& path) {
  // Without the reason: the message is only "cannot open the font file" and the shown path.
  return ReadWhole(path, *kFontFileFormat.file, "cannot open the font file " + ShownPath(path), false);
}

Error InFontFile(const std::string& path, const Error& error) {
  return Error{error.code, ShownPath(path) + ": " + error.message, error.offset};
}

Status LoadFontFile(const std::string& path, FontModel& fonts, const std::vector<std::string>& titles) {
  auto file = ReadFontFile(path);
  if (!file) return file.error();
  auto blocks = MatchingFontBlocks(file.value(), fonts);
  if (!blocks) return InFontFile(path, blocks.error());
  std::vector<FontFileBlock> chosen;
  // Each title must match at least one offered block, and every block with that text is added, so
  // a title given twice adds its blocks twice.
  for (const std::string& title : titles) {
    const auto before = chosen.size();
    for (const FontFileBlock& block : blocks.value()) {
      if (block.text == title) chosen.push_back(block);
    }
    if (chosen.size() == before) {
      return InFontFile(path, Error{ErrorCode::BadInput, "the font file has no font set " + title + " that the image has"});
    }
  }
  // An empty titles list means every matching block.
  if (titles.empty()) chosen = blocks.value();
  if (Status loaded = LoadFontBlocks(file.value(), chosen, fonts); !loaded) return InFontFile(path, loaded.error());
  return Status::Ok();
}

std::vector<std::uint8_t> EncodeIds(std::span<const std::uint16_t> ids) {
  std::vector<std::uint8_t> out;
  for (std::uint16_t id : ids) {
    // Each ID becomes four hexadecimal digits and CR LF, six bytes per ID, for example 0x41 as
    // "0041" with the break.
    for (char c : FormatHex(id, 4) + "\r\n") out.push_back(static_cast<std::uint8_t>(c));
  }
  return out;
}

std::vector<std::int64_t> DecodeIds(std::span<const std::uint8_t> file) {
  // Lines of four digits and a line break; a last line without its break is
  // not read.
  std::vector<std::int64_t> ids;
  ByteReader reader(file);
  // Fixed 6-byte lines: the two break bytes are not checked, and 13 bytes give two IDs.
  while (reader.Has(6)) {
    const auto line = reader.ReadBytes(6);
    ids.push_back(ParseHex(std::string_view(reinterpret_cast<const char*>(line.data()), 4)));
  }
  return ids;
}

CharacterPicture DrawCharacters(const FontSet& set, std::span<const std::size_t> chosen) {
  CharacterPicture picture;
  // at() throws for an index past the set before anything is drawn, so the drawing loop below can
  // index without a check.
  for (std::size_t k : chosen) {
    picture.width += set.chars.at(k).xSize;
    picture.height = std::max<std::int32_t>(picture.height, set.chars.at(k).ySize);
  }
  // Bmp1Stride gives the bytes in one row of the picture's buffer.
  const std::int32_t stride = Bmp1Stride(picture.width);
  picture.rows.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(picture.height), 0);
  std::int32_t x = 0;
  for (std::size_t k : chosen) {
    const FontChar& ch = set.chars[k];
    for (int r = 0; r < ch.ySize && static_cast<std::size_t>(r) < ch.rows.size(); ++r) {
      for (int c = 0; c < ch.xSize; ++c) {
        if (((ch.rows[static_cast<std::size_t>(r)] >> c) & 1) == 0) continue;
        const std::int32_t px = x + c;
        // BMP rows are stored bottom-up, so character row r goes to buffer row height-1-r. Mask
        // bit 0, the leftmost column, becomes the byte's high bit: px 10 is byte 1 with mask 0x80
        // >> 2 = 0x20. A shorter character leaves the lowest rows clear (top-aligned).
        const auto at = static_cast<std::size_t>((picture.height - 1 - r) * stride + px / 8);
        picture.rows[at] = static_cast<std::uint8_t>(picture.rows[at] | (0x80u >> (px % 8)));
      }
    }
    x += ch.xSize;
  }
  return picture;
}

Status SaveCharacterPicture(const FontSet& set, std::span<const std::size_t> chosen, const std::string& chosenPath) {
  // Every index is checked before either file is written.
  for (std::size_t k : chosen) {
    if (k >= set.chars.size()) return Error{ErrorCode::OutOfRange, "no character " + std::to_string(k) + " in the font set"};
  }
  const std::string base = ChosenPathBase(chosenPath);
  std::vector<std::uint16_t> ids;
  for (std::size_t k : chosen) ids.push_back(set.chars[k].id);
  const std::vector<std::uint8_t> lines = EncodeIds(ids);
  // An empty selection writes an empty file; the writer gets a real pointer
  // even then, since fwrite must not be handed a null one.
  static constexpr std::uint8_t kNothing[1] = {0};
  const std::span<const std::uint8_t> idsFile = lines.empty() ? std::span<const std::uint8_t>(kNothing, 0) : lines;
  // The .ids file is written first; a failure here stops before the picture, while a failed
  // picture write leaves the .ids file in place.
  if (Status written = WriteFileAtomically(kCharacterIdsFormat.FileName(base), idsFile); !written) return written;
  const CharacterPicture picture = DrawCharacters(set, chosen);
  return WriteBmp1(kBmpFileFormat.FileName(base), picture.rows, picture.width, picture.height);
}

void PaintCharacters(FontSet& set, std::span<const std::int64_t> ids, std::int32_t width, std::int32_t height,
                     std::span<const std::uint8_t> rows) {
  const std::int64_t stride = Bmp1Stride(width);
  // A pixel outside the picture or past the row buffer counts as clear. Dark pixels only set bits,
  // so the characters' existing pixels stay.
  auto dark = [&](std::int64_t x, std::int64_t y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const auto at = static_cast<std::size_t>((height - 1 - y) * stride + x / 8);
    return at < rows.size() && (rows[at] & (0x80u >> (x % 8))) != 0;
  };
  std::int64_t x = 0;
  for (std::int64_t id : ids) {
    // Every character with the ID is painted, and each one moves x on, so a set holding an ID
    // twice fills two slots; an ID with no match, such as -1, moves nothing.
    for (FontChar& ch : set.chars) {
      if (ch.id != id) continue;
      for (int r = 0; r < ch.ySize && static_cast<std::size_t>(r) < ch.rows.size(); ++r) {
        for (int c = 0; c < ch.xSize; ++c) {
          if (dark(x + c, r)) ch.rows[static_cast<std::size_t>(r)] = static_cast<std::uint16_t>(ch.rows[static_cast<std::size_t>(r)] | (1u << c));
        }
      }
      x += ch.xSize;
    }
  }
}

Status LoadCharacterPicture(FontSet& set, const std::string& chosenPath, std::vector<std::string>* warnings) {
  const std::string base = ChosenPathBase(chosenPath);
  const std::string idsPath = kCharacterIdsFormat.FileName(base);
  // The .ids file is read before the picture, so a missing .ids file stops the load first, with
  // its reason appended.
  auto ids = ReadWhole(idsPath, *kCharacterIdsFormat.file, std::string(kIdsFileMissing), true);
  if (!ids) return ids.error();
  auto picture = ReadBmp1(chosenPath);
  if (!picture) return picture.error();
  const std::vector<std::int64_t> named = DecodeIds(ids.value());
  const Bmp1Picture& read = picture.value();
  if (warnings != nullptr) {
    if (std::string shortFile = ShortBmpWarning(read); !shortFile.empty()) warnings->push_back(std::move(shortFile));
    // The size SaveCharacterPicture gives the characters the IDs name.
    std::int64_t width = 0;
    std::int32_t height = 0;
    for (std::int64_t id : named) {
      for (const FontChar& ch : set.chars) {
        if (ch.id != id) continue;
        width += ch.xSize;
        height = std::max<std::int32_t>(height, ch.ySize);
      }
    }
    if (width != read.width || height != read.height) {
      warnings->push_back(
          "the picture is " + std::to_string(read.width) + " x " + std::to_string(read.height) +
          " pixels, but the characters of " + ShownPath(idsPath) + " take " + std::to_string(width) + " x " +
          std::to_string(height) +
          "; what lies outside either is not read, and characters beyond the picture keep their pixels");
    }
  }
  // Paints straight into the given set, with no copy, so the caller's set changes here.
  PaintCharacters(set, named, read.width, read.height, read.rows);
  return Status::Ok();
}

}  // namespace kestrix
