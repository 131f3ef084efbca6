#pragma once

// A file format of one extension, as a file dialog and a file name see it
// (Tiled's FileFormat in small: nameFilter(), supportsFile()). The
// features name their formats with it once, so that a dialog's type list,
// its default suffix and the names the program proposes come from one row.

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/OutsideFile.h"

// Marks a text of a Qt-free row for the translators: lupdate reads it as
// QT_TRANSLATE_NOOP (cmake/KestrixLupdate.cmake), the compiler sees the
// plain text, and the editor translates it where it shows it.
#define KESTRIX_TRANSLATABLE(context, text) text

namespace kestrix {

// One entry of a file dialog's type list. The editor shows the description
// translated (in the context kFileTypesContext, where every description is
// marked) and the patterns as they are.
struct FileTypeEntry {
  // A whole string literal, marked with KESTRIX_TRANSLATABLE.
  std::string_view description;
  // The patterns the entry's text shows in parentheses after the
  // description; none shown when empty.
  std::string_view shownPatterns;
  // The patterns the dialog filters by, separated by ";".
  std::string_view patterns;

  // The entry in the Windows form, "text|patterns", in English.
  std::string WindowsEntry() const {
    std::string entry(description);
    if (!shownPatterns.empty()) entry += " (" + std::string(shownPatterns) + ")";
    return entry + "|" + std::string(patterns);
  }
};

inline constexpr const char* kFileTypesContext = "kestrix::FileFormats";

// The last entry of every dialog's list but the ringtones'.
inline constexpr FileTypeEntry kAllFilesEntry{KESTRIX_TRANSLATABLE("kestrix::FileFormats", "All files"), "*.*", "*.*"};

struct FileFormat {
  // Without the dot, compared exactly: "BMP" is not "bmp".
  std::string_view extension;
  // The entry of a file dialog's type list.
  FileTypeEntry type;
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
// "All files (*.*)", as every dialog but the ringtones' ends; in English.
inline std::string FileFilterList(std::initializer_list<const FileFormat*> formats) {
  std::string list;
  for (const FileFormat* format : formats) list += format->type.WindowsEntry() + "|";
  return list + kAllFilesEntry.WindowsEntry() + "||";
}

}  // namespace kestrix
