#pragma once

// The "bitmaps" table of a kestrix-model document (dump and apply).

#include <optional>

#include "core/Document.h"
#include "core/Status.h"
#include "features/ModelJson.h"

namespace kestrix {

// The table as read from the document's image as JSON, or nothing when the
// image lacks it.
std::optional<ModelJsonValue> DumpBitmaps(Document& document);
// Replaces the table by the JSON value, rebuilds it into the image and
// holds it in the document. A refusal names the item at fault; the caller
// then writes nothing.
Status ApplyBitmaps(Document& document, const ModelJsonValue& value);

}  // namespace kestrix
