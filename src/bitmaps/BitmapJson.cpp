// The "bitmaps" table of dump and apply.
//
//   {"tableCount": int,
//    "items": [{"width": int, "height": int, "room": int,
//               "pixels": str (hex of the picture bytes in band order),
//               "placements": [{"x": int, "y": int}],
//               "noPicture": true (only for a table entry whose picture address is 0)}]}
//
// An item without a picture carries "pixels": "" and its entry's sizes;
// apply takes it back only unchanged, and the entry is written back as it
// stands.
// Apply keeps the number of bitmaps and of each one's placements. A new
// width or height is laid out as the editor's size edits do (room check of
// loose bitmaps, a new zero-filled buffer when the capacity changes); then
// "pixels" replaces the picture and the table is rebuilt into the image.

#include <string>

#include "bitmaps/BitmapFiles.h"
#include "bitmaps/BitmapTools.h"
#include "bitmaps/BitmapJson.h"
#include "bitmaps/MenuBitmaps.h"
#include "core/HexText.h"

namespace kestrix {
namespace {

Error Invalid(const std::string& where, const std::string& what) { return Error{ErrorCode::BadInput, where + ": " + what}; }

Result<std::int32_t> Byte(const ModelJsonValue& item, const char* key, const std::string& where) {
  const auto found = item.find(key);
  if (found == item.end() || !found->is_number_integer() || found->get<std::int64_t>() < 0 ||
      found->get<std::int64_t>() > 255) {
    return Invalid(where, std::string("\"") + key + "\" must be an integer from 0 to 255");
  }
  return static_cast<std::int32_t>(found->get<std::int64_t>());
}

std::string HexBytes(const MenuBitmap& bitmap) {
  std::string hex;
  if (bitmap.noPicture) return hex;
  for (std::int32_t i = 0; i < PictureSize(bitmap); ++i) hex += FormatHex(bitmap.pixels[static_cast<std::size_t>(i)], 2);
  return hex;
}

Result<std::vector<std::uint8_t>> BytesOfHex(const ModelJsonValue& item, std::int32_t size, const std::string& where) {
  const auto found = item.find("pixels");
  if (found == item.end() || !found->is_string()) return Invalid(where, "\"pixels\" must be a string of hex digits");
  const std::string text = found->get<std::string>();
  if (std::ssize(text) != 2 * std::int64_t{size}) {
    return Invalid(where, "\"pixels\" must hold " + std::to_string(size) + " bytes (" + std::to_string(2 * size) +
                              " hex digits) for its size");
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::int64_t value = ParseHex(std::string_view(text).substr(2 * i, 2));
    if (value < 0) return Invalid(where, "\"pixels\" holds a character that is not a hex digit");
    bytes[i] = static_cast<std::uint8_t>(value);
  }
  return bytes;
}

// A bitmap without a picture has nothing to change: the item must say what
// dump said of it.
Status CheckPictureless(const MenuBitmap& bitmap, const ModelJsonValue& item, std::int32_t width, std::int32_t height,
                        const std::string& where) {
  const auto pixels = item.find("pixels");
  const auto placements = item.find("placements");
  if (width != bitmap.width || height != bitmap.height || (pixels != item.end() && *pixels != "") ||
      (placements != item.end() && *placements != ModelJsonValue::array())) {
    return Invalid(where, std::string(kNoPictureReason) + "; it must stay " + std::to_string(bitmap.width) + " x " +
                              std::to_string(bitmap.height) + " with \"pixels\": \"\" and no placements");
  }
  return Status::Ok();
}

// One item onto its bitmap: sizes (smaller one first, so that a change the
// room holds in the end is not refused halfway), placements, then pixels.
Status ApplyItem(MenuBitmap& bitmap, const ModelJsonValue& item, const std::string& where) {
  if (!item.is_object()) return Invalid(where, "must be an object");
  const auto width = Byte(item, "width", where);
  if (!width) return width.error();
  const auto height = Byte(item, "height", where);
  if (!height) return height.error();
  if (bitmap.noPicture) return CheckPictureless(bitmap, item, width.value(), height.value(), where);
  const auto placements = item.find("placements");
  if (placements == item.end() || !placements->is_array() || placements->size() != bitmap.placements.size()) {
    return Invalid(where, "\"placements\" must list " + std::to_string(bitmap.placements.size()) + " placements");
  }
  std::vector<Placement> moved = bitmap.placements;
  for (std::size_t j = 0; j < moved.size(); ++j) {
    const std::string at = where + " placement " + std::to_string(j);
    if (!(*placements)[j].is_object()) return Invalid(at, "must be an object");
    const auto x = Byte((*placements)[j], "x", at);
    if (!x) return x.error();
    const auto y = Byte((*placements)[j], "y", at);
    if (!y) return y.error();
    moved[j].x = static_cast<std::uint8_t>(x.value());
    moved[j].y = static_cast<std::uint8_t>(y.value());
  }
  const auto pixels = BytesOfHex(item, PictureSize(width.value(), height.value()), where);
  if (!pixels) return pixels.error();
  if (!FitsRoom(bitmap, width.value(), height.value())) {
    return Invalid(where, std::to_string(width.value()) + " x " + std::to_string(height.value()) + " needs " +
                              std::to_string(PictureCapacity(width.value(), height.value())) +
                              " bytes, but the bitmap has room for " + std::to_string(bitmap.room));
  }
  MenuBitmap changed = bitmap;
  const bool heightFirst = height.value() < changed.height;
  if (heightFirst) ChangeHeight(changed, height.value());
  ChangeWidth(changed, width.value());
  if (!heightFirst) ChangeHeight(changed, height.value());
  std::copy(pixels.value().begin(), pixels.value().end(), changed.pixels.begin());
  changed.placements = std::move(moved);
  bitmap = std::move(changed);
  return Status::Ok();
}

}  // namespace

// NEWBITMAPFIELD: the new piece's JSON key, in the dump and in apply (when it can change).
std::optional<ModelJsonValue> DumpBitmaps(Document& document) {
  if (document.image.mcuTextOffset == -1) return std::nullopt;
  const Result<MenuBitmapTable> parsed = ParseMenuBitmaps(document.image);
  if (!parsed) return std::nullopt;
  ModelJsonValue items = ModelJsonValue::array();
  for (const MenuBitmap& bitmap : parsed.value().menuBitmaps) {
    ModelJsonValue placements = ModelJsonValue::array();
    for (const Placement& placement : bitmap.placements) placements.push_back({{"x", placement.x}, {"y", placement.y}});
    items.push_back({{"width", bitmap.width},
                     {"height", bitmap.height},
                     {"room", bitmap.room},
                     {"pixels", HexBytes(bitmap)},
                     {"placements", std::move(placements)}});
    if (bitmap.noPicture) items.back()["noPicture"] = true;
  }
  return ModelJsonValue{{"tableCount", parsed.value().tableBitmapCount}, {"items", std::move(items)}};
}

Status ApplyBitmaps(Document& document, const ModelJsonValue& value) {
  if (document.image.mcuTextOffset == -1) return Error{ErrorCode::OutOfRange, "the image has no menu bitmaps"};
  Result<MenuBitmapTable> parsed = ParseMenuBitmaps(document.image);
  if (!parsed) return Error{ErrorCode::OutOfRange, "the image has no menu bitmaps"};
  MenuBitmapTable& table = parsed.value();
  if (!value.is_object()) return Error{ErrorCode::BadInput, "must be an object with \"items\""};
  if (const auto count = value.find("tableCount");
      count != value.end() && (!count->is_number_integer() || count->get<std::int64_t>() != table.tableBitmapCount)) {
    return Error{ErrorCode::BadInput, "\"tableCount\" must stay " + std::to_string(table.tableBitmapCount)};
  }
  const auto items = value.find("items");
  if (items == value.end() || !items->is_array() || items->size() != table.menuBitmaps.size()) {
    return Error{ErrorCode::BadInput, "\"items\" must list the image's " + std::to_string(table.menuBitmaps.size()) + " bitmaps"};
  }
  for (std::size_t id = 0; id < table.menuBitmaps.size(); ++id) {
    if (Status applied = ApplyItem(table.menuBitmaps[id], (*items)[id], "bitmap " + std::to_string(id)); !applied) return applied;
  }
  if (Status rebuilt = RebuildMenuBitmaps(document.image, table); !rebuilt) return rebuilt;
  document.Hold(std::move(table));
  return Status::Ok();
}

}  // namespace kestrix
