#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "FlashImage.h"
#include "OutsideFile.h"
#include "Status.h"

namespace kestrix {

// Reads the whole file into a new image with fileName set; nothing is
// located yet. On failure no image exists. The bytes are read once,
// straight into the image's own memory, or mapped (see ImageStorage).
Result<FlashImage> ReadFlashFile(const std::string& path, ImageStorage storage = ImageStorage::Read);

// ReadFlashFile, then LocatePpm and LocateMcu: the image as the editor shows it.
Result<FlashImage> OpenFlashImage(const std::string& path, ImageStorage storage = ImageStorage::Read);

// Writes bytes to path through a temporary file beside it (synced) and a
// rename (the folder synced after it), so that an existing file is either
// left alone or replaced whole, also across a power cut. When path
// is a link, the file it leads to is replaced and the link kept. A path
// that names something other than a plain file (a folder, a device such as
// /dev/full, a pipe) is refused. A failure removes the temporary file; a
// process killed between creating and renaming it leaves that one file,
// named path + "." + 16 hex digits + ".tmp", behind.
Status WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// Reads the image's bytes back as `verify` would open the saved file (the
// areas located anew) and holds every stored check value against the value
// computed. Ok, or an Unverified error that names the first value that
// does not verify and why. Run after WriteCheckValues.
Status CheckValuesReadBack(const FlashImage& image);

// Whether SaveFlashImage writes an image whose check values do not verify.
enum class UnverifiedSave { Refuse, WriteAnyway };

// WriteCheckValues, CheckValuesReadBack, then every byte of the image to
// path. Check values that do not verify refuse the save with the
// Unverified error and write nothing, unless the user chose to write
// anyway. The image keeps the values written even when the file is not
// written.
Result<CheckValueReport> SaveFlashImage(FlashImage& image, const std::string& path,
                                        UnverifiedSave unverified = UnverifiedSave::Refuse);

// The stem of every proposed file name: the path up to, not including, its
// first "." (the whole path when it has none). A "." in a folder name cuts
// the name there; users know the editor for it.
std::string FileStem(std::string_view fileName);

// The base of the files that one command writes or reads beside a path the
// user chose (Save all, a character picture and its .ids file): the path up
// to, not including, the first "." of its last component (the whole path
// when that has none). Unlike FileStem, a "." in a folder name does not cut
// it, so the files land in the folder the user chose and never replace
// files of the same names one level up.
std::string ChosenPathBase(std::string_view chosenPath);

// FileStem followed by suffix, e.g. "(edited).fls" or "_bitmaps.bmp".
std::string DefaultFileName(std::string_view fileName, std::string_view suffix);

// The name the Save button proposes: FileStem + "(edited).fls".
std::string DefaultSaveName(std::string_view fileName);

}  // namespace kestrix
