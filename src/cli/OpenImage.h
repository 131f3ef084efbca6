#pragma once

#include <string>
#include <string_view>

#include "core/Document.h"
#include "core/Status.h"

namespace kestrix::cli {

// Opens the image at path and reads one feature's table into the document,
// as the feature's dialog holds it. Without the feature's area the error is
// path + " " + noArea ("has no PPM, so it has no fonts"); with a table that
// cannot be read it is path + ": " + unreadable, followed by the reason the
// table gave, in brackets.
Result<Document> OpenWithTable(const std::string& path, std::string_view feature, std::string_view noArea,
                               std::string_view unreadable);

}  // namespace kestrix::cli
