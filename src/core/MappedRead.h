#pragma once

// Images mapped instead of read, for a program that holds them only for
// the moments one command runs. A private mapping costs no zero-filled
// memory and no copy: pages come from the page cache, and only those the
// command writes are copied (copy on write). The editor, which holds an
// image for hours, reads into its own memory instead.
//
// A mapping shows what another program does to the file while it lives,
// so both ways that can go wrong are caught:
// - cut short: reading a page past the new end raises SIGBUS. A handler
//   puts zero pages over the rest of that mapping and marks the file, so
//   the command runs on to its end instead of dying;
// - written in place: the file's identity, size and change times are
//   taken when it is mapped and compared again.
// CheckMappedReads says whether either happened. The command line calls it
// before anything is reported and WriteFileAtomically before the rename,
// so no result of a changed file is ever shown or put in place. What it
// cannot see: a write in place of the same size within one tick of the
// file system's clock (the change times then stay equal).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "ImageBuffer.h"
#include "Status.h"

namespace kestrix {

// While a scope is alive, ReadOutsideImage maps image files privately.
// The files stay open until the scope ends, so that CheckMappedReads still
// sees each of them after its image is gone. An image mapped in a scope
// must not outlive it. A scope made while another is alive adds nothing:
// the outer one holds the files.
class MappedReadScope {
 public:
  MappedReadScope();
  ~MappedReadScope();
  MappedReadScope(const MappedReadScope&) = delete;
  MappedReadScope& operator=(const MappedReadScope&) = delete;

  struct MappedFile;  // one file mapped in the scope

 private:
  std::vector<MappedFile>* files_ = nullptr;  // null for an inner scope
};

// Ok while no scope is alive, or while every file mapped in it is as it
// was when mapped; otherwise "cannot read PATH: it changed while it was
// read" (ErrorCode::FileRead) for the first one that is not.
Status CheckMappedReads();

// For ReadOutsideImage: the first info.st_size bytes of the open regular
// file fd (described by info) mapped privately, when a scope is alive, the
// file is not empty and the system grants the mapping; nullopt otherwise
// (the caller then reads the file).
std::optional<ImageBuffer> MapForActiveScope(const std::string& path, int fd, const struct stat& info);

// For ImageBuffer: a mapping made by MapForActiveScope is about to be
// unmapped, so that a fault there is no longer taken for the file's.
void ForgetMapping(int slot, const void* mapping) noexcept;

}  // namespace kestrix
