#pragma once

// The JSON value of a kestrix-model document (dump and apply). Objects keep
// their keys in the order written, so a dump reads like the editor.

#include <nlohmann/json.hpp>

namespace kestrix {

using ModelJsonValue = nlohmann::ordered_json;

}  // namespace kestrix
