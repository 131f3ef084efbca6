#pragma once

// `dump` and `apply`: the parsed tables of an image as one JSON document.
// Each feature contributes one table key ("fonts", "languages", ...) with a
// dump and an apply function; the commands only walk this list.

#include <optional>
#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/FlashImage.h"
#include "core/Status.h"

namespace kestrix::cli {

using ModelJsonValue = nlohmann::ordered_json;

struct ModelTable {
  std::string_view key;  // the JSON key, also the name --only takes
  // The table as JSON, or nothing when the image lacks it (the key is then left out).
  std::optional<ModelJsonValue> (*dump)(FlashImage& image);
  // Replaces the table by the JSON value and rebuilds it into the image. A
  // refusal names the item at fault; the caller then writes nothing.
  Status (*apply)(FlashImage& image, const ModelJsonValue& value);
};

// Every table, in the order `dump` prints and `apply` applies them.
std::span<const ModelTable> ModelTables();

}  // namespace kestrix::cli
