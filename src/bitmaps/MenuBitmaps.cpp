// ParseMenuBitmaps and RebuildMenuBitmaps: the menu pictures and screen
// icons of the MCU software.
//
// anchor word (BE32, found by the model's code pattern) -> phone address of the table
//
// bitmap entry, 12 bytes:            table: header entry, then N entries
//   0  picture address (BE32)          header: 0, kind word K, 0
//   4  kind word (BE32)                the table ends before the first entry
//   8  width    9  height              whose kind word is not K
//   10 0 (BE16)
//
// an entry whose picture address is 0 has no picture: it keeps its ID and
//   is written back byte for byte; packing passes over it.
// loose bitmap: an entry found by scanning the words behind the table; the
//   scan registers the position g of its kind word (entry at g - 4).
// placement: a word whose value is the phone address of a loose entry,
//   then its x byte and its y byte.
//
// Phone address = image offset + 0x200000. Every offset read from the image
// is checked before it is used: one that leads outside the image makes the
// parse fail, so a damaged or unusual image offers no editor rather than a
// wrong one.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "bitmaps/MenuBitmaps.h"
#include "bitmaps/RunLength.h"
#include "core/ByteOrder.h"
#include "core/ByteReader.h"
#include "core/FlashImage.h"
#include "core/HexText.h"

namespace kestrix {
namespace {

constexpr std::int64_t kEntrySize = 12;
// The scan ends this far behind the first loose bitmap it registers.
constexpr std::int64_t kLooseWindow = 4096;
// A word that points eight bytes back at a word of nearly its own value
// marks a loose entry too (entries whose kind word is not the table's).
constexpr std::int64_t kSelfPointerSlack = 16;

// Four 32-bit words side by side, for comparing several positions at once.
using Lanes = std::uint32_t __attribute__((vector_size(16)));

// The value whose bytes in memory, as the machine loads them, are the
// big-endian bytes of `value`.
std::uint32_t NativeOrder(std::uint32_t value) {
  std::uint8_t bytes[4];
  WriteBE32(bytes, value);
  std::uint32_t native;
  std::memcpy(&native, bytes, sizeof native);
  return native;
}

std::int64_t ImageOffsetOf(std::uint32_t address) { return std::int64_t{address} - FlashBaseAddress; }

std::uint32_t AddressOf(std::int64_t offset) { return static_cast<std::uint32_t>(offset + FlashBaseAddress); }

std::int64_t RoundUp4(std::int64_t n) { return (n + 3) / 4 * 4; }

// An image offset as the phone address the image stores for it, "0x200000":
// an address below the flash (a damaged or empty word) is shown as stored,
// never as a negative offset.
std::string PhoneAddressText(std::int64_t offset) {
  return "0x" + FormatHex(static_cast<std::uint32_t>(offset + FlashBaseAddress), 6);
}

// The word at offset. The scan's bounds keep every word it reads inside the
// image; one outside would read as 0.
std::uint32_t WordAt(std::span<const std::uint8_t> bytes, std::int64_t offset) {
  return ByteReader::At(bytes, offset).ReadBE32();
}

// A zero-filled buffer of the picture's capacity with as many bytes from
// the picture's start as both have. The caller has checked that the
// picture's own bytes are inside the image; the capacity's padding may run
// past its end.
std::vector<std::uint8_t> CopyPicture(ByteReader picture, const MenuBitmap& bitmap) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(PictureCapacity(bitmap.width, bitmap.height)), 0);
  const auto available = picture.ReadBytes(std::min(picture.remaining(), pixels.size()));
  std::copy(available.begin(), available.end(), pixels.begin());
  return pixels;
}

struct ParsedBitmaps {
  std::int32_t tableOffset = -1;
  std::uint32_t kindWord = 0;
  std::int32_t tableCount = 0;
  std::vector<MenuBitmap> bitmaps;
};

// The scan behind the table: the registered positions g (kind word of a
// loose entry) in registration order, with the placements found for each.
struct LooseScan {
  std::vector<std::int64_t> positions;
  std::vector<std::vector<std::int64_t>> placements;  // reference offsets r per position
};

LooseScan ScanLoose(std::span<const std::uint8_t> bytes, std::int64_t start, std::uint32_t kindWord) {
  LooseScan scan;
  const auto add = [&](std::int64_t p) {
    scan.positions.push_back(p);
    scan.placements.emplace_back();
  };
  // Positions p whose word p .. p + 3 is inside the image; once a loose
  // bitmap is registered, also below its position + kLooseWindow.
  std::int64_t stop = std::ssize(bytes) - 3;

  // First pass: entries by their kind word, or by a word pointing eight
  // bytes back; a candidate sharing the last registered one's picture
  // address waits for the second pass. The cheap test comes first: this
  // loop may run over megabytes when the image has no loose bitmaps.
  // pointBack: the value of a word at p that points at p - 8 (it fits in
  // 32 bits, as image offsets stay below 2^31).
  std::uint32_t pointBack = AddressOf(start - 8);
  // The skip below compares words as the machine loads them, with the
  // constants brought into the same byte order, sixteen positions at a time.
  // A word pointing back shares its upper half with pointBack, which changes
  // at most once within the sixteen; both halves are tested, and a block with
  // any possible candidate is looked at word by word.
  const std::uint32_t kindNative = NativeOrder(kindWord);
  const std::uint32_t upperNative = NativeOrder(0xFFFF0000u);
  for (std::int64_t p = start; p < stop; p += 4, pointBack += 4) {
    // The skip reads 64 bytes at a time straight from the span: the loop
    // condition keeps them inside (p + 63 < stop + 3 <= the image size), and
    // a bounds check per block would cost this loop a tenth of its speed.
    while (p + 60 < stop) {
      const std::uint8_t* const group = bytes.data() + p;
      const std::uint32_t firstUpper = NativeOrder(pointBack & 0xFFFF0000u);
      const std::uint32_t lastUpper = NativeOrder((pointBack + 60) & 0xFFFF0000u);
      const auto maybe = [&](std::size_t at) {
        Lanes words;
        std::memcpy(&words, group + at, sizeof words);
        const Lanes upper = words & upperNative;
        return (words == kindNative) | (upper == firstUpper) | (upper == lastUpper);
      };
      const auto any = maybe(0) | maybe(16) | maybe(32) | maybe(48);
      // Two 64-bit halves: cheaper to test than four lanes one by one.
      std::uint64_t halves[2];
      std::memcpy(halves, &any, sizeof halves);
      if ((halves[0] | halves[1]) != 0) break;
      p += 64;
      pointBack += 64;
    }
    if (p >= stop) break;  // the skip may step past the last position
    const std::uint32_t v = WordAt(bytes, p);
    if (v != kindWord && v != pointBack) continue;
    const std::uint32_t before = WordAt(bytes, p - 4);
    if (v != kindWord && std::abs(std::int64_t{v} - std::int64_t{before}) > kSelfPointerSlack) continue;
    if (std::ssize(scan.positions) >= kMaxLooseBitmaps) continue;
    if (scan.positions.empty() || before != WordAt(bytes, scan.positions.back() - 4)) {
      add(p);
      stop = std::min(stop, scan.positions.front() + kLooseWindow);
    }
  }
  if (scan.positions.empty()) return scan;

  // Second pass: further entries sharing the most recent one's picture, and
  // the placements of every registered entry. The words are read in order:
  // `before` stands in front of p, `shared` in front of the most recent
  // entry q (and stays when p becomes q, being equal to `before` then).
  std::uint32_t before = WordAt(bytes, start - 4);
  std::int64_t q = scan.positions.back();
  const std::uint32_t shared = WordAt(bytes, q - 4);
  // The span of the registered positions: most words point at none of
  // them, and are passed over without a look at each.
  auto [lowest, highest] = std::minmax_element(scan.positions.begin(), scan.positions.end());
  std::int64_t low = *lowest;
  std::int64_t high = *highest;
  for (std::int64_t p = start; p < stop; p += 4) {
    // Inside: stop keeps p + 3 below the image size.
    const std::uint32_t word = ReadBE32(bytes.data() + p);
    if (p != q && before == shared && std::ssize(scan.positions) < kMaxLooseBitmaps) {
      add(p);
      q = p;
      low = std::min(low, p);
      high = std::max(high, p);
    }
    before = word;
    const std::int64_t target = ImageOffsetOf(word) + 4;  // the position its entry would be registered at
    if (target < low || target > high) continue;
    // Placements are added below, entries are not.
    const std::span<const std::int64_t> registered(scan.positions);
    for (std::size_t i = 0; i < registered.size(); ++i) {
      if (target == registered[i] && std::ssize(scan.placements[i]) < kMaxPlacements) {
        scan.placements[i].push_back(p);
      }
    }
  }
  return scan;
}

Result<ParsedBitmaps> ReadMenuBitmaps(std::span<const std::uint8_t> bytes, std::int64_t anchor, bool runLength) {
  // at: where the word stands that leads outside (-1 when that word itself
  // is the one outside), so that the error points into the image.
  const auto outside = [](const std::string& what, std::int64_t offset, std::int64_t at) {
    return Error{ErrorCode::OutOfRange, what + " at " + PhoneAddressText(offset) + " lies outside the image",
                 static_cast<std::int32_t>(at)};
  };
  ByteReader anchorWord = ByteReader::At(bytes, anchor);
  const std::int64_t table = ImageOffsetOf(anchorWord.ReadBE32());
  if (!anchorWord.ok()) return outside("the anchor word", anchor, -1);
  ParsedBitmaps parsed;
  ByteReader entries = ByteReader::At(bytes, table);
  ByteReader header = entries.Sub(kEntrySize);
  if (!header.ok()) return outside("the bitmap table", table, anchor);
  parsed.tableOffset = static_cast<std::int32_t>(table);
  header.Skip(4);
  parsed.kindWord = header.ReadBE32();

  std::int64_t count = 0;
  for (ByteReader rest = entries;; ++count) {
    ByteReader entry = rest.Sub(kEntrySize);
    entry.Skip(4);
    const std::uint32_t kindWord = entry.ReadBE32();
    if (!entry.ok() || kindWord != parsed.kindWord) break;
  }
  parsed.tableCount = static_cast<std::int32_t>(count);

  for (std::int64_t k = 0; k < count; ++k) {
    const std::int64_t entryAt = table + kEntrySize * (k + 1);
    ByteReader entry = entries.Sub(kEntrySize);
    const std::uint32_t address = entry.ReadBE32();
    const std::int64_t picture = ImageOffsetOf(address);
    entry.Skip(4);
    MenuBitmap bitmap;
    bitmap.width = entry.ReadU8();
    bitmap.height = entry.ReadU8();
    // Real tables hold a few entries without a picture; the phone skips
    // them, and so does everything here but the ID count.
    if (address == 0) {
      bitmap.noPicture = true;
      bitmap.pixels.assign(static_cast<std::size_t>(PictureCapacity(bitmap.width, bitmap.height)), 0);
      parsed.bitmaps.push_back(std::move(bitmap));
      continue;
    }
    ByteReader pictureBytes = ByteReader::At(bytes, picture);
    if (runLength) {
      if (!pictureBytes.Has(1)) return outside("the picture of table bitmap " + std::to_string(k), picture, entryAt);
      bitmap.pixels.assign(static_cast<std::size_t>(PictureCapacity(bitmap.width, bitmap.height)), 0);
      if (!DecodeRunLength(pictureBytes.ReadBytes(pictureBytes.remaining()), bitmap.pixels).complete) {
        return Error{ErrorCode::OutOfRange,
                     "the coded picture of table bitmap " + std::to_string(k) + " runs past the image end",
                     static_cast<std::int32_t>(picture)};
      }
    } else {
      if (!pictureBytes.Has(static_cast<std::size_t>(PictureSize(bitmap)))) {
        return outside("the picture of table bitmap " + std::to_string(k), picture, entryAt);
      }
      bitmap.pixels = CopyPicture(pictureBytes, bitmap);
    }
    bitmap.dataOffset = static_cast<std::int32_t>(picture);
    parsed.bitmaps.push_back(std::move(bitmap));
  }

  const LooseScan scan = ScanLoose(bytes, table + kEntrySize * (count + 1), parsed.kindWord);
  for (std::size_t i = 0; i < scan.positions.size(); ++i) {
    const std::int64_t g = scan.positions[i];
    ByteReader entry = ByteReader::At(bytes, g - 4).Sub(kEntrySize);
    if (!entry.ok()) return outside("a loose bitmap's entry", g - 4, g);
    const std::int64_t picture = ImageOffsetOf(entry.ReadBE32());
    entry.Skip(4);
    MenuBitmap bitmap;
    bitmap.width = entry.ReadU8();
    bitmap.height = entry.ReadU8();
    bitmap.dataOffset = static_cast<std::int32_t>(g - 4);
    const ByteReader pictureBytes = ByteReader::At(bytes, picture);
    if (!pictureBytes.Has(static_cast<std::size_t>(PictureSize(bitmap)))) {
      return outside("the picture of a loose bitmap", picture, g - 4);
    }
    bitmap.room = static_cast<std::int32_t>(g - 4 - picture);
    bitmap.pixels = CopyPicture(pictureBytes, bitmap);
    for (const std::int64_t r : scan.placements[i]) {
      // The reference word, then the x and y bytes.
      ByteReader placement = ByteReader::At(bytes, r).Sub(6);
      if (!placement.ok()) return outside("a placement", r, r);
      placement.Skip(4);
      const std::uint8_t x = placement.ReadU8();
      const std::uint8_t y = placement.ReadU8();
      bitmap.placements.push_back({static_cast<std::int32_t>(r), x, y});
    }
    parsed.bitmaps.push_back(std::move(bitmap));
  }
  return parsed;
}

// One write of the rebuild; all are checked before the first is made.
struct PendingWrite {
  std::int64_t offset;
  std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> FirstBytes(const std::vector<std::uint8_t>& pixels, std::int64_t count) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count), 0);
  std::copy_n(pixels.begin(), std::min(pixels.size(), bytes.size()), bytes.begin());
  return bytes;
}

}  // namespace

std::optional<BitmapCodePattern> BitmapCodePatternFor(std::string_view model) {
  return PhoneModelFacts(model).menuBitmapPattern;
}

bool UsesRunLengthBitmaps(std::string_view model) { return PhoneModelFacts(model).runLengthBitmaps; }

// NEWBITMAPFIELD: read the new piece here.
Result<MenuBitmapTable> ParseMenuBitmaps(const FlashImage& image) {
  const std::string model = image.Model();
  const auto failed = [](std::string why, std::int32_t offset = -1) {
    return Error{ErrorCode::NoTable, std::move(why), offset};
  };
  const auto pattern = BitmapCodePatternFor(model);
  if (!pattern) {
    return failed(model.empty() ? std::string("the phone model is not known, so its menu bitmaps cannot be found")
                                : "where the " + model + " keeps its menu bitmaps is not known");
  }
  std::vector<std::uint8_t> code(pattern->hex.size() / 2);
  HexToBytes(pattern->hex, code);
  const std::int32_t m = image.FindPattern(0, code);
  if (m < 0) return failed("the " + model + " code that points at the menu bitmaps was not found");

  auto parsed = ReadMenuBitmaps(image.data(), std::int64_t{m} + pattern->anchorAdjust,
                                UsesRunLengthBitmaps(model));
  if (!parsed) return failed("the menu bitmap table could not be read: " + parsed.message(), parsed.error().offset);
  MenuBitmapTable table;
  table.bitmapAnchorOffset = m + pattern->anchorAdjust;
  table.bitmapTableOffset = parsed.value().tableOffset;
  table.bitmapKindWord = parsed.value().kindWord;
  table.tableBitmapCount = parsed.value().tableCount;
  table.menuBitmaps = std::move(parsed.value().bitmaps);
  return table;
}

// NEWBITMAPFIELD: write the new piece here.
Status RebuildMenuBitmaps(FlashImage& flash, MenuBitmapTable& table) {
  if (table.bitmapAnchorOffset < 0 || table.tableBitmapCount < 0 || table.tableBitmapCount > std::ssize(table.menuBitmaps)) {
    return Error{ErrorCode::OutOfRange, "no menu bitmaps were found in this image"};
  }
  const bool runLength = UsesRunLengthBitmaps(flash.Model());
  const std::int64_t count = table.tableBitmapCount;
  std::vector<PendingWrite> writes;
  std::vector<std::int32_t> newOffsets;

  // The table never moves: the phone's code holds its address, and the
  // address behind it, in more places than the anchor word.
  if (count > 0) {
    const std::int64_t tableAt = table.bitmapTableOffset;
    const std::int64_t tableEnd = tableAt + kEntrySize * (count + 1);
    if (!flash.Contains(tableAt, tableEnd - tableAt)) {
      return Error{ErrorCode::OutOfRange, "the bitmap table lies outside the image; nothing was written"};
    }
    const auto bitmapAt = [&](std::int64_t k) -> const MenuBitmap& { return table.menuBitmaps[static_cast<std::size_t>(k)]; };
    // The pictures packed in front of the table, from the first one's place
    // (or the lowest one there, when the first was moved behind the edit
    // signature by an earlier rebuild).
    std::int64_t packStart = tableAt;
    if (bitmapAt(0).dataOffset >= 0 && bitmapAt(0).dataOffset < tableAt) {
      packStart = bitmapAt(0).dataOffset;
    } else {
      for (std::int64_t k = 0; k < count; ++k) {
        if (bitmapAt(k).dataOffset >= 0 && bitmapAt(k).dataOffset < tableAt) {
          packStart = std::min<std::int64_t>(packStart, bitmapAt(k).dataOffset);
        }
      }
    }
    const auto packed = [&](std::int64_t k) { return bitmapAt(k).dataOffset >= packStart && bitmapAt(k).dataOffset < tableAt; };

    // Each picture's bytes as stored, padded to a multiple of 4 for raw ones;
    // its slot is that length rounded up to a multiple of 4.
    std::vector<std::vector<std::uint8_t>> stored;
    for (std::int64_t k = 0; k < count; ++k) {
      const MenuBitmap& bitmap = bitmapAt(k);
      const std::int64_t size = PictureSize(bitmap);
      if (bitmap.noPicture) {
        stored.emplace_back();
        continue;
      }
      stored.push_back(runLength ? EncodeRunLength(FirstBytes(bitmap.pixels, size)) : FirstBytes(bitmap.pixels, RoundUp4(size)));
    }
    const auto slot = [&](std::int64_t k) { return RoundUp4(std::ssize(stored[static_cast<std::size_t>(k)])); };

    // The bytes a picture outside the packed area takes now, from its entry
    // as it stands in the image.
    const auto oldSlot = [&](std::int64_t k) -> std::int64_t {
      const std::int64_t entry = tableAt + kEntrySize * (k + 1);
      const std::int64_t at = bitmapAt(k).dataOffset;
      ByteReader sizes = ByteReader::At(flash.data(), entry + 8);
      const std::uint8_t width = sizes.ReadU8();
      const std::uint8_t height = sizes.ReadU8();
      if (!runLength) return flash.Contains(at, PictureSize(width, height)) ? RoundUp4(PictureSize(width, height)) : 0;
      if (!flash.Contains(at, 1)) return 0;
      std::vector<std::uint8_t> scratch(static_cast<std::size_t>(PictureCapacity(width, height)));
      const RunLengthDecoding decoded = DecodeRunLength(flash.data().subspan(static_cast<std::size_t>(at)), scratch);
      return decoded.complete ? RoundUp4(static_cast<std::int64_t>(decoded.consumed)) : 0;
    };

    // Erased bytes behind the edit signature, where MCU ringtones also go;
    // they fill it from below, so pictures take it from the top down.
    const std::int64_t roomStart = flash.signatureOffset < 0 ? -1 : RoundUp4(std::int64_t{flash.signatureOffset} + 16);
    const std::int64_t roomEnd = std::min<std::int64_t>(flash.mcuEnd, flash.size()) / 4 * 4;
    const bool hasRoom = roomStart >= tableEnd && roomStart < roomEnd;
    const auto inRoom = [&](std::int64_t k) {
      return hasRoom && bitmapAt(k).dataOffset >= roomStart && bitmapAt(k).dataOffset < roomEnd;
    };

    // Table order, packed while they fit; a picture that an earlier rebuild
    // moved into the room comes back when it fits again.
    newOffsets.assign(static_cast<std::size_t>(count), -1);
    std::vector<std::int64_t> homeless;  // pictures that need erased room
    std::vector<std::pair<std::int64_t, std::int64_t>> freed;  // room bytes given back: offset, length
    std::int64_t at = packStart;
    std::int64_t packedNeed = 0;
    for (std::int64_t k = 0; k < count; ++k) {
      if (bitmapAt(k).noPicture) continue;  // takes no bytes, keeps its entry
      const std::int64_t was = bitmapAt(k).dataOffset;
      const std::int64_t had = packed(k) ? 0 : oldSlot(k);
      if (packed(k) || inRoom(k)) {
        packedNeed += slot(k);
        if (at + slot(k) <= tableAt) {
          newOffsets[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(at);
          at += slot(k);
          if (inRoom(k)) freed.emplace_back(was, had);
          continue;
        }
      }
      if (!packed(k) && slot(k) <= had) {
        newOffsets[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(was);  // still fits where it is
        if (inRoom(k)) freed.emplace_back(was + slot(k), had - slot(k));
        continue;
      }
      homeless.push_back(k);
      if (inRoom(k)) freed.emplace_back(was, had);
    }
    const std::int64_t packedEnd = at;

    std::vector<PendingWrite> vacate;
    // The room as it will be, and its erased runs, only when a picture
    // needs it: it may span most of the MCU area.
    std::vector<std::uint8_t> room;
    if (hasRoom && !homeless.empty()) room.assign(flash.data().begin() + roomStart, flash.data().begin() + roomEnd);
    for (const auto& [from, length] : freed) {
      if (length <= 0 || from + length > roomEnd) continue;
      if (!room.empty()) std::fill_n(room.begin() + (from - roomStart), length, std::uint8_t{0xFF});
      vacate.push_back({from, std::vector<std::uint8_t>(static_cast<std::size_t>(length), 0xFF)});
    }
    // Erased bytes from each position of the room on.
    std::vector<std::int64_t> run(room.size() + 1, 0);
    for (std::size_t i = room.size(); i-- > 0;) run[i] = room[i] == 0xFF ? run[i + 1] + 1 : 0;
    for (const std::int64_t k : homeless) {
      const std::int64_t need = slot(k);
      std::int64_t found = -1;
      for (std::int64_t p = (std::ssize(room) - need) / 4 * 4; p >= 0 && need <= std::ssize(room); p -= 4) {
        if (run[static_cast<std::size_t>(p)] >= need) {
          found = p;
          break;
        }
      }
      if (found < 0) {
        const std::int64_t more = packedNeed - (tableAt - packStart);
        const std::int64_t largest = run.empty() ? 0 : *std::max_element(run.begin(), run.end()) / 4 * 4;
        return Error{ErrorCode::NoRoom,
                     (more > 0 ? "the table bitmaps need " + std::to_string(more) + " bytes more than they had"
                               : "bitmap " + std::to_string(k) + " grew") +
                         "; the bytes behind the bitmap table are phone code, and the room behind the edit "
                         "signature has no " + std::to_string(need) + " erased bytes in a row for bitmap " +
                         std::to_string(k) + " (" + std::to_string(largest) + " at most), so nothing was written"};
      }
      // Taken: no run reaches into it any more.
      std::fill_n(room.begin() + found, need, std::uint8_t{0});
      for (std::int64_t i = found + need; i-- > 0 && (i >= found || room[static_cast<std::size_t>(i)] == 0xFF);) {
        run[static_cast<std::size_t>(i)] = room[static_cast<std::size_t>(i)] == 0xFF ? run[static_cast<std::size_t>(i) + 1] + 1 : 0;
      }
      newOffsets[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(roomStart + found);
    }

    writes = std::move(vacate);
    for (std::int64_t k = 0; k < count; ++k) {
      if (bitmapAt(k).noPicture) continue;
      const std::int64_t slotLength = slot(k);
      // Taken, not copied: nothing reads stored[k] after this.
      std::vector<std::uint8_t> bytes = std::move(stored[static_cast<std::size_t>(k)]);
      const std::int64_t to = newOffsets[static_cast<std::size_t>(k)];
      // A coded picture that moved or changed in front of the table gets
      // zeros up to its slot's end, as freed bytes do; one that stays as it
      // was keeps whatever padding the image has.
      const bool same = to == bitmapAt(k).dataOffset && flash.Contains(to, std::ssize(bytes)) &&
                        std::equal(bytes.begin(), bytes.end(), flash.data().begin() + to);
      if (runLength && to < tableAt && !same) bytes.resize(static_cast<std::size_t>(slotLength), 0);
      writes.push_back({to, std::move(bytes)});
    }
    // Freed bytes in front of the table read as no picture at all.
    if (packedEnd < tableAt) writes.push_back({packedEnd, std::vector<std::uint8_t>(static_cast<std::size_t>(tableAt - packedEnd), 0)});
    std::vector<std::uint8_t> tableBytes(static_cast<std::size_t>(tableEnd - tableAt), 0);
    WriteBE32(&tableBytes[4], table.bitmapKindWord);
    for (std::int64_t k = 0; k < count; ++k) {
      const MenuBitmap& bitmap = bitmapAt(k);
      std::uint8_t* entry = &tableBytes[static_cast<std::size_t>(kEntrySize * (k + 1))];
      if (bitmap.noPicture) {
        // Written back as it stands, every byte: nothing here knows what
        // the phone keeps in such an entry.
        const auto old = flash.data().subspan(static_cast<std::size_t>(tableAt + kEntrySize * (k + 1)), kEntrySize);
        if (old[8] != bitmap.width || old[9] != bitmap.height) {
          return Error{ErrorCode::OutOfRange, "bitmap " + std::to_string(k) +
                                                  " has no picture, so its size cannot change; nothing was written"};
        }
        std::copy(old.begin(), old.end(), entry);
        continue;
      }
      WriteBE32(entry, AddressOf(newOffsets[static_cast<std::size_t>(k)]));
      WriteBE32(entry + 4, table.bitmapKindWord);
      entry[8] = bitmap.width;
      entry[9] = bitmap.height;
    }
    writes.push_back({tableAt, std::move(tableBytes)});
  }

  for (std::size_t i = static_cast<std::size_t>(count); i < table.menuBitmaps.size(); ++i) {
    const MenuBitmap& bitmap = table.menuBitmaps[i];
    if (!flash.Contains(bitmap.dataOffset, kEntrySize)) {
      return Error{ErrorCode::OutOfRange, "the entry of bitmap " + std::to_string(i) + " lies outside the image"};
    }
    const std::int64_t picture = ImageOffsetOf(WordAt(flash.data(), bitmap.dataOffset));
    writes.push_back({picture, FirstBytes(bitmap.pixels, PictureCapacity(bitmap.width, bitmap.height))});
  }
  for (std::size_t i = static_cast<std::size_t>(count); i < table.menuBitmaps.size(); ++i) {
    const MenuBitmap& bitmap = table.menuBitmaps[i];
    writes.push_back({std::int64_t{bitmap.dataOffset} + 8, {bitmap.width, bitmap.height}});
    for (const Placement& placement : bitmap.placements) {
      writes.push_back({std::int64_t{placement.referenceOffset} + 4, {placement.x, placement.y}});
    }
  }

  for (const PendingWrite& write : writes) {
    if (!flash.Contains(write.offset, std::ssize(write.bytes))) {
      return Error{ErrorCode::OutOfRange, "the menu bitmaps would be written at " + PhoneAddressText(write.offset) +
                                              ", outside the image; nothing was written"};
    }
  }
  for (const PendingWrite& write : writes) {
    std::copy(write.bytes.begin(), write.bytes.end(), flash.data().begin() + write.offset);
  }
  for (std::size_t k = 0; k < newOffsets.size(); ++k) table.menuBitmaps[k].dataOffset = newOffsets[k];
  return Status::Ok();
}

}  // namespace kestrix
