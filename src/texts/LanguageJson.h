#pragma once

// The "languages" table of a kestrix-model document (dump and apply).

#include <optional>

#include "core/FlashImage.h"
#include "core/ModelJson.h"
#include "core/Status.h"

namespace kestrix {

// The table as JSON, or nothing when the image lacks it.
std::optional<ModelJsonValue> DumpLanguages(FlashImage& image);
// Replaces the table by the JSON value and rebuilds it into the image. A
// refusal names the item at fault; the caller then writes nothing.
Status ApplyLanguages(FlashImage& image, const ModelJsonValue& value);

}  // namespace kestrix
