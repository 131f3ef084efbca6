#pragma once

// A file format of one extension, as a file dialog and a file name see it
// (Tiled's FileFormat in small: nameFilter(), supportsFile()). The
// features name their formats with it once, so that a dialog's type list,
// its default suffix and the names the program proposes come from one row.

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/OutsideFile.h"

namespace kestrix {

struct FileFormat {
  // Without the dot, compared exactly: "BMP" is not "bmp".
  std::string_view extension;
  // The entry of a file dialog's type list, "description|patterns". A plain
  // text: the dialogs translate the description when they show it.
  std::string_view filter;
  // How a file of the format is read, with its size limit.
  const OutsideFileKind* file = nullptr;

  // Whether path's file name (after the last "/" or "\") ends in "." and
  // the extension.
  bool SupportsFile(std::string_view path) const {
    const auto slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    return dot != std::string_view::npos && name.substr(dot + 1) == extension;
  }
  // base + "." + extension.
  std::string FileName(std::string_view base) const { return std::string(base) + "." + std::string(extension); }
};

// A file dialog's type list in the Windows form: the formats' entries, then
// "All files (*.*)", as every dialog but the ringtones' ends.
inline std::string FileFilterList(std::initializer_list<const FileFormat*> formats) {
  std::string list;
  for (const FileFormat* format : formats) {
    list += format->filter;
    list += '|';
  }
  return list + "All files (*.*)|*.*||";
}

}  // namespace kestrix
