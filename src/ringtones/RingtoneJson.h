#pragma once

// The "ringtones" table of a kestrix-model document (dump and apply).

#include <optional>

#include "core/Document.h"
#include "core/Status.h"
#include "features/ModelJson.h"

namespace kestrix {

// The table as JSON, read from document.image (and then held, decoded, by
// the document), or nothing when the image lacks it.
std::optional<ModelJsonValue> DumpRingtones(Document& document);
// Replaces the table by the JSON value and rebuilds it into the image; the
// document then holds the table as written. A refusal names the item at
// fault; the caller then writes nothing.
Status ApplyRingtones(Document& document, const ModelJsonValue& value);

}  // namespace kestrix
