// The "ringtones" table of dump and apply.
//
//   {"place": "PPM"|"MCU", "name", "id", "type", "shortName" (8 hex digits),
//    "data" (hex, no spaces), "notes", "seconds", "tempo",
//    "nokring" (one line), "tones" (TAB-separated), "hex" (spaced pairs)}
//
// Apply: PPM entries may be added, dropped and reordered; the MCU entries
// follow them with the image's count and order. "data" wins over "nokring",
// which wins over "tones"; a PPM "name" is applied last.

#include <string>

#include "ringtones/RingtoneJson.h"
#include "core/HexText.h"
#include "core/Windows1250.h"
#include "ringtones/RingtoneEntry.h"
#include "ringtones/RingtoneFiles.h"
#include "ringtones/RingtoneTable.h"
#include "ringtones/RingtoneTexts.h"
#include "ringtones/ToneCoding.h"

namespace kestrix {
namespace {

// Two hex digits per byte, joined by separator: the dump passes "" for "data" and "shortName" and
// " " for "hex". No bytes give an empty string.
std::string HexDigits(const std::vector<std::uint8_t>& bytes, std::string_view separator) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) text += separator;
    text += FormatHex(bytes[i], 2);
  }
  return text;
}

// Length is checked before any digit, so an odd length or more than maxBytes pairs fails without
// parsing. A pair counts as bad when ParseHex returns a negative value. An empty string yields no
// bytes.
Result<std::vector<std::uint8_t>> ParseHexDigits(const std::string& text, std::size_t maxBytes) {
  if (text.size() % 2 != 0) return Error{ErrorCode::BadInput, "hex digits must come in pairs"};
  if (text.size() / 2 > maxBytes) return Error{ErrorCode::BadInput, "more than " + std::to_string(maxBytes) + " bytes"};
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const std::int64_t value = ParseHex(text.substr(i, 2));
    if (value < 0) return Error{ErrorCode::BadInput, "\"" + text.substr(i, 2) + "\" is not a hex byte"};
    bytes.push_back(static_cast<std::uint8_t>(value));
  }
  return bytes;
}

// JSON strings are UTF-8 while the ringtone holds Windows-1250 bytes. A character with no
// Windows-1250 form is refused rather than dropped, and so is a value that is not a string.
Result<std::string> Text8(const ModelJsonValue& value, const char* key) {
  if (!value.is_string()) return Error{ErrorCode::BadInput, std::string("\"") + key + "\" must be a string"};
  auto encoded = EncodeWindows1250(value.get<std::string>());
  if (!encoded) return Error{ErrorCode::BadInput, std::string("\"") + key + "\" has a character without a Windows-1250 form"};
  return *encoded;
}

// An absent key returns fallback, the ringtone's current value, so an item may leave id or type
// out. A present value must be an integer from 0 to 4294967295; -1 or 4294967296 is refused.
Result<std::uint32_t> Word(const ModelJsonValue& item, const char* key, std::uint32_t fallback) {
  const auto found = item.find(key);
  if (found == item.end()) return fallback;
  if (!found->is_number_integer() || found->get<std::int64_t>() < 0 || found->get<std::int64_t>() > 0xFFFFFFFF) {
    return Error{ErrorCode::BadInput, std::string("\"") + key + "\" must be an integer from 0 to 4294967295"};
  }
  return static_cast<std::uint32_t>(found->get<std::int64_t>());
}

// One item applied to ringtone (a fresh one for PPM, the image's own for MCU).
Status ApplyItem(Ringtone& ringtone, const ModelJsonValue& item, bool isPpm) {
  // Both words are checked before either is stored, so a bad type also leaves id as it was.
  auto id = Word(item, "id", ringtone.id);
  if (!id) return id.error();
  auto type = Word(item, "type", ringtone.type);
  if (!type) return type.error();
  ringtone.id = id.value();
  ringtone.type = type.value();
  if (const auto found = item.find("shortName"); found != item.end()) {
    // The 8-character check comes first, so exactly four bytes come back and overwrite the start
    // of shortName.
    if (!found->is_string() || found->get<std::string>().size() != 8) {
      return Error{ErrorCode::BadInput, "\"shortName\" must be 8 hex digits"};
    }
    auto bytes = ParseHexDigits(found->get<std::string>(), 4);
    if (!bytes) return Error{ErrorCode::BadInput, "\"shortName\": " + bytes.message()};
    std::copy(bytes.value().begin(), bytes.value().end(), ringtone.shortName.begin());
  }
  if (const auto found = item.find("tempo"); found != item.end()) {
    if (!found->is_number_integer() || found->get<std::int64_t>() < 1 || found->get<std::int64_t>() > 100000) {
      return Error{ErrorCode::BadInput, "\"tempo\" must be an integer from 1 to 100000"};
    }
    // The range 1..100000 was checked just above, so the int32 read cannot overflow.
    ringtone.tempo = found->get<std::int32_t>();
  }

  // Only one of data, nokring and tones is applied, in that order of precedence. The others in the
  // same item are ignored, even when they disagree.
  if (const auto data = item.find("data"); data != item.end()) {
    if (!data->is_string()) return Error{ErrorCode::BadInput, "\"data\" must be a string of hex digits"};
    auto bytes = ParseHexDigits(data->get<std::string>(), kMaxHexTextBytes);
    if (!bytes) return Error{ErrorCode::BadInput, "\"data\": " + bytes.message()};
    ringtone.data = std::move(bytes.value());
  } else if (const auto nokring = item.find("nokring"); nokring != item.end()) {
    auto text = Text8(*nokring, "nokring");
    if (!text) return text.error();
    // The parser gets isPpm and EncodeTone gets its negation, so PPM and MCU entries are handled
    // differently. The tone is then re-encoded from the parsed text.
    if (Status parsed = ParseNokringText(ringtone, text.value(), isPpm); !parsed) {
      return Error{ErrorCode::BadInput, "\"nokring\": " + parsed.message()};
    }
    EncodeTone(ringtone, !isPpm);
  } else if (const auto tones = item.find("tones"); tones != item.end()) {
    auto text = Text8(*tones, "tones");
    if (!text) return text.error();
    if (Status parsed = ParseTonesText(ringtone, text.value()); !parsed) {
      return Error{ErrorCode::BadInput, "\"tones\": " + parsed.message()};
    }
    EncodeTone(ringtone, !isPpm);
  }

  // Names apply only to PPM entries, after the tone. The length check runs even without a "name"
  // key, so a new entry keeps "Untitled", and an MCU item's name is ignored.
  if (isPpm) {
    if (const auto name = item.find("name"); name != item.end()) {
      auto text = Text8(*name, "name");
      if (!text) return text.error();
      ringtone.name = text.value();
    }
    if (!IsStorableRingtoneName(ringtone.name)) {
      return Error{ErrorCode::BadInput, "the name is longer than " + std::to_string(kMaxRingtoneNameLength) + " characters"};
    }
  }
  return Status::Ok();
}

}  // namespace

std::optional<ModelJsonValue> DumpRingtones(Document& document) {
  // Nothing is returned when ParseRingtones fails. The table is handed to the document first, and
  // decoding then works on the held table through the returned reference.
  auto parsed = ParseRingtones(document.image);
  if (!parsed) return std::nullopt;
  RingtoneTable& table = document.Hold(std::move(parsed.value()));
  DecodeAllRingtones(table);
  ModelJsonValue list = ModelJsonValue::array();
  for (std::size_t i = 0; i < table.ringtones.size(); ++i) {
    const Ringtone& ringtone = table.ringtones[i];
    const std::vector<std::uint8_t> shortName(ringtone.shortName.begin(), ringtone.shortName.end());
    list.push_back({{"place", table.IsPpm(i) ? "PPM" : "MCU"},
                    {"name", DecodeWindows1250(ringtone.name)},
                    {"id", ringtone.id},
                    {"type", ringtone.type},
                    {"shortName", HexDigits(shortName, "")},
                    {"data", HexDigits(ringtone.data, "")},
                    {"notes", ringtone.noteCount()},
                    {"seconds", ringtone.seconds},
                    {"tempo", ringtone.tempo},
                    {"nokring", DecodeWindows1250(NokringText(ringtone))},
                    {"tones", TonesText(ringtone)},
                    {"hex", HexDigits(ringtone.data, " ")}});
  }
  return list;
}

Status ApplyRingtones(Document& document, const ModelJsonValue& value) {
  auto parsed = ParseRingtones(document.image);
  // The image is checked before the value, so an image without a PPM reports NoPpm even for a
  // malformed list.
  if (!parsed) return Error{ErrorCode::NoPpm, "the image has no PPM, so it has no ringtones"};
  RingtoneTable& table = parsed.value();
  if (!value.is_array()) return Error{ErrorCode::BadInput, "\"ringtones\" must be a list"};
  DecodeAllRingtones(table);
  const auto mcuStart = table.ringtones.begin() + table.ppmRingtoneCount;
  // The image's MCU ringtones are copied out first. Each MCU item starts from its copy, so fields
  // it leaves out keep the image's values.
  const std::vector<Ringtone> mcu(mcuStart, table.ringtones.end());

  std::vector<Ringtone> ppm;
  // mcuSeen counts the MCU items so far. It picks the slot for the next one and refuses any PPM
  // item after the first MCU item.
  std::size_t mcuSeen = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const ModelJsonValue& item = value[i];
    const std::string label = "ringtone " + std::to_string(i);
    if (!item.is_object()) return Error{ErrorCode::BadInput, label + " must be an object"};
    const auto placeValue = item.find("place");
    const std::string place = placeValue != item.end() && placeValue->is_string() ? placeValue->get<std::string>() : "";
    if (place != "PPM" && place != "MCU") return Error{ErrorCode::BadInput, label + ": \"place\" must be \"PPM\" or \"MCU\""};
    const bool isPpm = place == "PPM";
    if (isPpm && mcuSeen > 0) return Error{ErrorCode::BadInput, label + ": PPM ringtones come before the MCU ones"};
    // With 2 MCU ringtones in the image, a third MCU item is refused here.
    if (!isPpm && mcuSeen >= mcu.size()) {
      return Error{ErrorCode::BadInput, label + ": the image has only " + std::to_string(mcu.size()) + " MCU ringtones"};
    }
    Ringtone ringtone;
    if (isPpm) {
      // A PPM item starts from a default Ringtone named "Untitled", not from an existing entry, so
      // anything it leaves out takes those defaults.
      ringtone.name = "Untitled";
    } else {
      ringtone = mcu[mcuSeen];
    }
    if (Status applied = ApplyItem(ringtone, item, isPpm); !applied) {
      const auto name = item.find("name");
      const std::string shown = name != item.end() && name->is_string() ? name->get<std::string>() : "";
      // Keeps ApplyItem's error code and prefixes the item index and its JSON name, as in:
      // ringtone 3 ("Bells"): "tempo" must be an integer from 1 to 100000.
      return Error{applied.error().code, label + " (\"" + shown + "\"): " + applied.message()};
    }
    if (isPpm) {
      ppm.push_back(std::move(ringtone));
    } else {
      // MCU items are written back in place. The table's PPM part stays the old one until the loop
      // ends.
      table.ringtones[static_cast<std::size_t>(table.ppmRingtoneCount) + mcuSeen] = std::move(ringtone);
      ++mcuSeen;
    }
  }
  // A list with fewer MCU items than the image is refused too: the MCU part can neither shrink nor
  // be reordered.
  if (mcuSeen != mcu.size()) {
    return Error{ErrorCode::BadInput, "the list must keep all " + std::to_string(mcu.size()) +
                                            " MCU ringtones of the image, in their order"};
  }
  // The old PPM entries are replaced by the new list, and the count is set to match.
  // RebuildRingtones refuses a count that disagrees with the list size.
  table.ringtones.erase(table.ringtones.begin(), table.ringtones.begin() + table.ppmRingtoneCount);
  table.ringtones.insert(table.ringtones.begin(), ppm.begin(), ppm.end());
  table.ppmRingtoneCount = static_cast<std::int32_t>(ppm.size());
  if (Status rebuilt = RebuildRingtones(document.image, table); !rebuilt) return rebuilt;
  // The table is handed to the document only after the rebuild succeeded.
  document.Hold(std::move(table));
  return Status::Ok();
}

}  // namespace kestrix
