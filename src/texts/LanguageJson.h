#pragma once

// The "languages" table of a kestrix-model document (dump and apply).

#include <optional>

#include "core/Document.h"
#include "core/Status.h"
#include "features/ModelJson.h"

namespace kestrix {

// The table read from the document's image (and held in the document) as
// JSON, or nothing when the image lacks it.
std::optional<ModelJsonValue> DumpLanguages(Document& document);
// Replaces the document's table by the JSON value and rebuilds it into the
// image. A refusal names the item at fault; the caller then writes nothing.
Status ApplyLanguages(Document& document, const ModelJsonValue& value);

}  // namespace kestrix
