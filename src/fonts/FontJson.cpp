// The "fonts" table of dump and apply.
//
//   [{"size": str, "weight": str,
//     "chars": [{"id": int, "x": int, "y": int, "rows": [int mask, bit 0 = leftmost column, y entries]}]}]
//
// Apply keeps the sets and characters of the image (their count, IDs and Y
// sizes must match) and changes only X sizes and rows, as the Fonts editor
// does; then it rebuilds the font section.

#include <string>

#include "fonts/FontJson.h"
#include "core/Windows1250.h"
#include "fonts/FontSection.h"

namespace kestrix {
namespace {

Error Invalid(const std::string& where, const std::string& what) {
  return Error{ErrorCode::BadInput, where + ": " + what};
}

// Both bounds are inclusive, and a number that is not an integer, such as 3.5, fails.
bool IsInteger(const ModelJsonValue& value, std::int64_t low, std::int64_t high) {
  return value.is_number_integer() && value.get<std::int64_t>() >= low && value.get<std::int64_t>() <= high;
}

// The checks run in the order id, y, x, rows, and ch is written only after all of them pass, so a
// refused item leaves the character unchanged.
Status ApplyChar(FontChar& ch, const ModelJsonValue& item, const std::string& where) {
  if (!item.is_object()) return Invalid(where, "must be an object");
  const auto id = item.find("id");
  if (id == item.end() || !IsInteger(*id, 0, 0xFFFF) || id->get<int>() != ch.id) {
    return Invalid(where, "\"id\" must be " + std::to_string(ch.id) + " as in the image");
  }
  const auto y = item.find("y");
  if (y == item.end() || !IsInteger(*y, 0, 255) || y->get<int>() != ch.ySize) {
    return Invalid(where, "\"y\" must be " + std::to_string(ch.ySize) + " as in the image");
  }
  const auto x = item.find("x");
  if (x == item.end() || !IsInteger(*x, 1, kFontMaxXSize)) return Invalid(where, "\"x\" must be an integer from 1 to 16");
  const auto rows = item.find("rows");
  // The number of masks must equal the image's Y size exactly.
  if (rows == item.end() || !rows->is_array() || rows->size() != ch.ySize) {
    return Invalid(where, "\"rows\" must be an array of " + std::to_string(ch.ySize) + " masks");
  }
  std::vector<std::uint16_t> masks;
  for (const auto& row : *rows) {
    if (!IsInteger(row, 0, 0xFFFF)) return Invalid(where, "every row must be an integer from 0 to 65535");
    masks.push_back(static_cast<std::uint16_t>(row.get<int>()));
  }
  ch.xSize = static_cast<std::uint8_t>(x->get<int>());
  ch.rows = std::move(masks);
  return Status::Ok();
}

}  // namespace

std::optional<ModelJsonValue> DumpFonts(Document& document) {
  // The held model is dropped first, so a return without fonts leaves no stale table held.
  document.Drop<FontModel>();
  if (document.image.ppmOffset == -1) return std::nullopt;
  auto parsed = ParseFonts(document.image);
  if (!parsed) return std::nullopt;
  // The model is held by the document, and the dump is built from the held copy.
  const FontModel& fonts = document.Hold(std::move(parsed.value()));
  ModelJsonValue sets = ModelJsonValue::array();
  for (const FontSet& set : fonts.sets) {
    ModelJsonValue chars = ModelJsonValue::array();
    for (const FontChar& ch : set.chars) {
      chars.push_back({{"id", ch.id}, {"x", ch.xSize}, {"y", ch.ySize}, {"rows", ch.rows}});
    }
    // The names are stored as Windows-1250 bytes and turned into JSON text here; apply does not
    // read them back.
    sets.push_back({{"size", DecodeWindows1250(set.sizeName)},
                    {"weight", DecodeWindows1250(set.weightName)},
                    {"chars", std::move(chars)}});
  }
  return sets;
}

Status ApplyFonts(Document& document, const ModelJsonValue& value) {
  FlashImage& image = document.image;
  if (image.ppmOffset == -1) return Error{ErrorCode::NoPpm, "the image has no PPM, so it has no fonts"};
  // The edits go into a freshly parsed model, so a refusal partway through leaves the image and
  // the held model as they were.
  auto parsed = ParseFonts(image);
  if (!parsed) return Error{ErrorCode::OutOfRange, "the image has no font section that can be read"};
  FontModel& fonts = parsed.value();
  if (!value.is_array()) return Error{ErrorCode::BadInput, "\"fonts\" must be an array"};
  if (value.size() != fonts.sets.size()) {
    return Error{ErrorCode::BadInput, "\"fonts\" must hold the image's " + std::to_string(fonts.sets.size()) + " font sets"};
  }
  for (std::size_t s = 0; s < value.size(); ++s) {
    const std::string where = "fonts[" + std::to_string(s) + "]";
    FontSet& set = fonts.sets[s];
    const ModelJsonValue& item = value[s];
    if (!item.is_object()) return Invalid(where, "must be an object");
    // Only "chars" is read from each set; "size" and "weight" are not checked against the image.
    const auto chars = item.find("chars");
    if (chars == item.end() || !chars->is_array() || chars->size() != set.chars.size()) {
      return Invalid(where, "\"chars\" must hold the set's " + std::to_string(set.chars.size()) + " characters");
    }
    for (std::size_t k = 0; k < set.chars.size(); ++k) {
      if (Status applied = ApplyChar(set.chars[k], (*chars)[k], where + ".chars[" + std::to_string(k) + "]"); !applied) {
        return applied;
      }
    }
  }
  // The rebuilt font section is written before the model is held, so a failed rebuild holds
  // nothing new.
  if (Status rebuilt = RebuildFonts(image, fonts); !rebuilt) return rebuilt;
  document.Hold(std::move(fonts));
  return Status::Ok();
}

}  // namespace kestrix
