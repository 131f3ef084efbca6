#pragma once

#include <cstddef>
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
// straight into the image's own memory.
Result<FlashImage> ReadFlashFile(const std::string& path);

// ReadFlashFile, then LocatePpm and LocateMcu: the image as the editor shows it.
Result<FlashImage> OpenFlashImage(const std::string& path);

// A write past the file size limit (ulimit -f) and a write into a pipe
// whose reader has gone would end the process on the spot, silent and with
// a temporary file left behind (in the editor: with the user's unsaved
// work). Called once at start, it makes such writes fail with EFBIG or
// EPIPE instead, which takes the path of every other failed write.
void FailWritesInsteadOfDying();

// Writes bytes to path through a temporary file beside it (synced) and a
// rename (the folder synced after it), so that an existing file is either
// left alone or replaced whole, also across a power cut. When path
// is a link, the file it leads to is replaced and the link kept. A path
// that names something other than a plain file (a folder, a device such as
// /dev/full, a pipe) is refused, and so is a new name longer than the
// file system takes, before anything is written. A failure removes the
// temporary file; a process killed between creating and renaming it leaves
// that one file, named path + "." + 16 hex digits + ".tmp", behind. The
// writer holds an advisory lock (flock) on it until the rename, and a later
// write to the same path removes such files that are older than a minute
// and whose lock it can take, their writer being gone.
Status WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

namespace detail {

// The alignment, in memory and in the file, of what WriteFileAtomically
// writes past the page cache: a page, as coarse as the disks we meet ask.
inline constexpr std::size_t kDirectWriteAlignment = 4096;

// Writes every byte to fd, the whole directAlignment-sized blocks of a
// buffer aligned to it past the page cache where the file system takes
// that, the rest through it. False, with errno set, when a write fails.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes, std::size_t directAlignment);

}  // namespace detail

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

// The stem of every proposed file name and the base of the files one
// command writes or reads beside a path the user chose (Save all, a
// character picture and its .ids file): the path up to, not including, the
// first "." of its file name. Folders are kept whole, so a "." in a folder
// name never sends a file one level up. Dots that start the name belong to
// it (".x" stays ".x"), so no proposal is a bare suffix; a name without a
// "." is kept whole.
std::string FileStem(std::string_view path);
std::string ChosenPathBase(std::string_view chosenPath);

// FileStem followed by suffix, e.g. "(edited).fls" or "_bitmaps.bmp".
std::string DefaultFileName(std::string_view fileName, std::string_view suffix);

// The name the Save button proposes: FileStem + "(edited).fls".
std::string DefaultSaveName(std::string_view fileName);

}  // namespace kestrix
