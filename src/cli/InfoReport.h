#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Document.h"
#include "core/FlashImage.h"

namespace kestrix::cli {

// One editor as `info` reports it: offered, or why not (a phrase).
struct EditorState {
  std::string name;
  bool available = false;
  std::string why;
};
using EditorStates = std::vector<EditorState>;

// Every feature's editors, in the feature table's order, decided as the
// main window decides it: an editor is offered exactly when its feature's
// table can be read from the image.
EditorStates ReadEditorStates(Document& document);

// `info --json`: the documented shape, keys in documented order. Texts of
// the image are decoded from Windows-1250; offsets and section lengths are
// signed 32-bit, so an erased length reads -1.
nlohmann::ordered_json InfoJson(const FlashImage& image, const EditorStates& editors);

// The JSON text of InfoJson. A file name that is not valid UTF-8 gets
// replacement characters instead of failing the command.
std::string InfoJsonText(const FlashImage& image, const EditorStates& editors);

// `info`: the same facts for a person, laid out like the main window.
void WriteInfoText(const FlashImage& image, const EditorStates& editors, std::ostream& out);

}  // namespace kestrix::cli
