#pragma once

// Files from outside the program: the one way to read them, and the rule
// that a command never writes over a file it reads.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ImageBuffer.h"
#include "Status.h"

namespace kestrix {

// What a file is read as, and the most bytes that kind of file can
// sensibly hold. `what` completes "X is too large for ...", so it carries
// its article: "a flash image".
struct OutsideFileKind {
  std::string_view what;
  std::uint64_t maxBytes;
};

// The limits, one per kind of file read. Each is far above what a real
// file of the kind holds and far below what would exhaust the machine.
inline constexpr OutsideFileKind kFlashImageFile{"a flash image", 256ull << 20};  // int32 offsets, DCT3/DCT4 dumps
inline constexpr OutsideFileKind kLanguageFile{"a language file", 16ull << 20};    // one block of a text section
inline constexpr OutsideFileKind kLanguagePackFile{"a language pack", 16ull << 20};  // a whole text section
inline constexpr OutsideFileKind kOperatorFile{"an operator file", 16ull << 20};     // a whole operator section
inline constexpr OutsideFileKind kFontFile{"a font file", 16ull << 20};              // every font set of an image
inline constexpr OutsideFileKind kCharacterIdsFile{"a character ID file", 1ull << 20};  // 65,536 IDs as text
inline constexpr OutsideFileKind kRingtoneFile{"a ringtone file", 1ull << 20};  // 4,096 notes as text or chunk
inline constexpr OutsideFileKind kBmpFile{"a BMP file", (16ull << 20) + 62};    // largest row data + header
inline constexpr OutsideFileKind kMidiFile{"a MIDI file", 4ull << 20};  // a ringtone takes at most 4,096 notes
inline constexpr OutsideFileKind kPoFile{"a PO file", 8ull << 20};  // a phone's languages export to a few hundred KiB
inline constexpr OutsideFileKind kModelFile{"a model file", 64ull << 20};  // dump's JSON of a large image

// Reads the whole of path, which must be a regular file (links followed)
// of at most kind.maxBytes bytes. A folder, a pipe, a device or a socket is
// refused before anything could block on it; a file too large is refused
// from its size before reading, and a file that grows while read is
// refused after kind.maxBytes + 1 bytes. Messages name the path (control
// characters escaped) and the system's reason. While an InputFileGuard is
// active, the file is remembered as an input of the running command.
Result<std::vector<std::uint8_t>> ReadOutsideFile(const std::string& path, const OutsideFileKind& kind);

// ReadOutsideFile with its checks and limits, for files as large as an
// image: the bytes are read once, straight into memory of the program's
// own that is not filled first. While a MappedReadScope is alive (a
// command of kestrix-cli), a file that is not empty is mapped privately
// instead, guarded against being cut short or written in place meanwhile
// (see MappedRead.h); a file the system cannot map is read.
Result<ImageBuffer> ReadOutsideImage(const std::string& path, const OutsideFileKind& kind);

// The files one command reads, so that it never writes over one of them.
// While a guard is alive (one at a time), every file read through
// ReadOutsideFile is added to it, and WriteFileAtomically refuses a path
// that is one of its inputs: the same path once ".", ".." and links are
// resolved, or the same device and inode.
class InputFileGuard {
 public:
  InputFileGuard();
  ~InputFileGuard();
  InputFileGuard(const InputFileGuard&) = delete;
  InputFileGuard& operator=(const InputFileGuard&) = delete;

  // note, when given, follows the refusal in brackets, e.g. "the input
  // image, which is never modified".
  void AddInput(const std::string& path, std::string note = {});

  struct Input;  // one remembered file

 private:
  std::vector<Input>* inputs_;
};

// Ok, or "refusing to write PATH: it is an input of this command" when an
// active InputFileGuard holds path. Commands that write several files call
// it for each before writing the first, so that a refusal writes nothing.
Status RefuseWritingAnInput(const std::string& path);

// path (or any text from an input) as messages show it: control
// characters (a newline would split a one-line message) as \n, \t, \r or
// \xHH, and so every byte that is not part of well-formed UTF-8 and the C1
// controls; everything else unchanged.
std::string ShownPath(std::string_view path);

}  // namespace kestrix
