#include "OutsideFile.h"

#include "MappedRead.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrix {

struct InputFileGuard::Input {
  std::string canonical;  // empty when the path could not be resolved
  bool hasIdentity = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string note;
};

namespace {

std::mutex guardMutex;
std::vector<InputFileGuard::Input>* activeInputs = nullptr;  // NOLINT: one guard per process at a time

std::string Why() { return std::strerror(errno); }

std::string Canonical(const std::string& path) {
  std::error_code error;
  const auto resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
  return error ? std::string() : resolved.string();
}

// A descriptor that closes itself.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

Error TooLarge(const std::string& path, const OutsideFileKind& kind, std::uint64_t size) {
  return Error{ErrorCode::FileTooLarge, ShownPath(path) + " is too large for " + std::string(kind.what) + " (" +
                                            std::to_string(size) + " bytes, at most " + std::to_string(kind.maxBytes) +
                                            ")"};
}

// The file at path opened for reading, checked to be a regular file
// within the kind's limit, and remembered as an input of the command.
struct OpenedFile {
  std::unique_ptr<Descriptor> file;
  struct stat info {};
  std::uint64_t Size() const { return static_cast<std::uint64_t>(info.st_size); }
};

Result<OpenedFile> OpenOutsideFile(const std::string& path, const OutsideFileKind& kind) {
  const std::string shown = ShownPath(path);
  // O_NONBLOCK: opening a pipe without a writer returns at once instead of
  // waiting forever; the type check below then refuses it.
  auto file = std::make_unique<Descriptor>(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file->get() < 0) return Error{ErrorCode::FileOpen, "cannot open " + shown + ": " + Why()};
  struct stat info {};
  if (::fstat(file->get(), &info) != 0) return Error{ErrorCode::FileRead, "cannot read " + shown + ": " + Why()};
  if (S_ISDIR(info.st_mode)) return Error{ErrorCode::FileRead, "cannot read " + shown + ": it is a folder, not a file"};
  if (!S_ISREG(info.st_mode)) {
    return Error{ErrorCode::FileRead, "cannot read " + shown + ": it is not a regular file"};
  }
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (size > kind.maxBytes) return TooLarge(path, kind, size);
  {
    const std::lock_guard lock(guardMutex);
    if (activeInputs != nullptr) {
      activeInputs->push_back({Canonical(path), true, info.st_dev, info.st_ino, {}});
    }
  }
  return OpenedFile{std::move(file), info};
}

// Reads the rest of the file into buffer, which starts with the size the
// file had when opened and grows when the file grew meanwhile. Whether
// more follows a full buffer is asked with a small read of its own, so
// that the usual end of file costs no growth and no copy. One byte beyond
// the limit is room enough to see that a file grew past it.
template <typename Buffer, typename Grow>
Status ReadRest(const std::string& path, const OutsideFileKind& kind, int fd, Buffer& buffer, std::size_t& got,
                Grow grow) {
  const std::uint64_t most = kind.maxBytes + 1;
  std::array<std::uint8_t, 4096> probe{};
  while (true) {
    const bool full = got == buffer.size();
    if (full && buffer.size() >= most) break;
    std::uint8_t* const into = full ? probe.data() : buffer.data() + got;
    const std::size_t room =
        full ? static_cast<std::size_t>(std::min<std::uint64_t>(probe.size(), most - buffer.size())) : buffer.size() - got;
    const ssize_t n = ::read(fd, into, room);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Error{ErrorCode::FileRead, "cannot read " + ShownPath(path) + ": " + Why()};
    if (n == 0) break;
    if (full) {
      grow(static_cast<std::size_t>(std::min<std::uint64_t>(most, buffer.size() + 65536)));
      std::memcpy(buffer.data() + got, probe.data(), static_cast<std::size_t>(n));
    }
    got += static_cast<std::size_t>(n);
  }
  if (got > kind.maxBytes) return TooLarge(path, kind, got);
  return Status::Ok();
}

}  // namespace

Result<std::vector<std::uint8_t>> ReadOutsideFile(const std::string& path, const OutsideFileKind& kind) {
  auto opened = OpenOutsideFile(path, kind);
  if (!opened) return opened.error();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(opened.value().Size()));
  std::size_t got = 0;
  if (Status read = ReadRest(path, kind, opened.value().file->get(), bytes, got, [&](std::size_t n) { bytes.resize(n); });
      !read) {
    return read.error();
  }
  bytes.resize(got);
  return bytes;
}

Result<ImageBuffer> ReadOutsideImage(const std::string& path, const OutsideFileKind& kind) {
  auto opened = OpenOutsideFile(path, kind);
  if (!opened) return opened.error();
  const int fd = opened.value().file->get();
  const auto size = static_cast<std::size_t>(opened.value().Size());
  if (auto mapped = MapForActiveScope(path, fd, opened.value().info)) return std::move(*mapped);
  // Read straight into the buffer kept: its pages are not filled twice.
  ImageBuffer buffer(size);
  struct View {
    ImageBuffer* buffer;
    std::size_t size() const { return buffer->size(); }
    std::uint8_t* data() const { return buffer->bytes().data(); }
  } view{&buffer};
  std::size_t got = 0;
  const auto grow = [&](std::size_t n) {
    ImageBuffer larger(n);
    if (got != 0) std::memcpy(larger.bytes().data(), buffer.bytes().data(), got);
    buffer = std::move(larger);
  };
  if (Status read = ReadRest(path, kind, fd, view, got, grow); !read) return read.error();
  buffer.Shorten(got);
  return buffer;
}

InputFileGuard::InputFileGuard() : inputs_(new std::vector<Input>) {
  const std::lock_guard lock(guardMutex);
  activeInputs = inputs_;
}

InputFileGuard::~InputFileGuard() {
  {
    const std::lock_guard lock(guardMutex);
    if (activeInputs == inputs_) activeInputs = nullptr;
  }
  delete inputs_;
}

void InputFileGuard::AddInput(const std::string& path, std::string note) {
  Input input{Canonical(path), false, 0, 0, std::move(note)};
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    input.hasIdentity = true;
    input.device = info.st_dev;
    input.inode = info.st_ino;
  }
  const std::lock_guard lock(guardMutex);
  inputs_->push_back(std::move(input));
}

Status RefuseWritingAnInput(const std::string& path) {
  const std::string canonical = Canonical(path);
  struct stat info {};
  const bool exists = ::stat(path.c_str(), &info) == 0;
  const std::lock_guard lock(guardMutex);
  if (activeInputs == nullptr) return Status::Ok();
  for (const InputFileGuard::Input& input : *activeInputs) {
    const bool samePath = !canonical.empty() && canonical == input.canonical;
    const bool sameFile = exists && input.hasIdentity && info.st_dev == input.device && info.st_ino == input.inode;
    if (!samePath && !sameFile) continue;
    std::string message = "refusing to write " + ShownPath(path) + ": it is an input of this command";
    if (!input.note.empty()) message += " (" + input.note + ")";
    return Error{ErrorCode::FileWrite, std::move(message)};
  }
  return Status::Ok();
}

namespace {

// The length of the well-formed UTF-8 sequence at the start of text, or 0.
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range of the second byte, narrowed for
  unsigned char high = 0xBF;  // overlong forms, surrogates and past U+10FFFF
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

void AppendEscaped(std::string& shown, unsigned char byte) {
  char escaped[5];
  std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
  shown += escaped;
}

}  // namespace

std::string ShownPath(std::string_view path) {
  std::string shown;
  shown.reserve(path.size());
  for (std::size_t at = 0; at < path.size();) {
    const char c = path[at];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (byte < 0x20 || byte == 0x7F) {
      AppendEscaped(shown, byte);
    } else if (byte >= 0x80) {
      // A terminal takes bytes that are no UTF-8, and the C1 controls
      // U+0080 to U+009F (CSI among them), as commands: escaped byte by byte.
      const std::size_t length = Utf8SequenceLength(path.substr(at));
      const bool c1 = length == 2 && byte == 0xC2 && static_cast<unsigned char>(path[at + 1]) <= 0x9F;
      if (length == 0 || c1) {
        for (std::size_t i = 0; i < std::max<std::size_t>(length, 1); ++i) {
          AppendEscaped(shown, static_cast<unsigned char>(path[at + i]));
        }
        at += std::max<std::size_t>(length, 1);
      } else {
        shown.append(path.substr(at, length));
        at += length;
      }
      continue;
    } else {
      shown += c;
    }
    ++at;
  }
  return shown;
}

}  // namespace kestrix
