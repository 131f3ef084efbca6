#pragma once

// The "fonts" table of a kestrix-model document (dump and apply).

#include <optional>

#include "core/Document.h"
#include "core/Status.h"
#include "features/ModelJson.h"

namespace kestrix {

// The table read from document.image as JSON, or nothing when the image
// lacks it. The document then holds the table read (or none).
std::optional<ModelJsonValue> DumpFonts(Document& document);
// Replaces the table read from document.image by the JSON value and
// rebuilds it into the image; the document then holds the table written. A
// refusal names the item at fault and leaves image and document as they
// were; the caller then writes nothing.
Status ApplyFonts(Document& document, const ModelJsonValue& value);

}  // namespace kestrix
