#include "FlashFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>

#include <unistd.h>

namespace kestrix {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string Why() { return std::strerror(errno); }

// A fresh name beside the target, so the rename stays on one file system.
// The process ID is mixed in: a forked copy of the program would otherwise
// draw the same names as its parent.
std::string TemporaryNameFor(const std::string& path) {
  static std::mt19937_64 random{std::random_device{}()};
  const auto pid = static_cast<unsigned long long>(::getpid());
  char suffix[20];
  std::snprintf(suffix, sizeof suffix, ".%016llx",
                static_cast<unsigned long long>(random()) ^ (pid * 0x9E3779B97F4A7C15ULL));
  return path + suffix + ".tmp";
}

// Creates a temporary file beside path that did not exist before. A name
// left by a save that was killed, or drawn twice, is passed over.
File CreateTemporaryFor(const std::string& path, std::string& temporary) {
  constexpr int kAttempts = 16;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temporary = TemporaryNameFor(path);
    // "x": never write through a file that someone else created meanwhile.
    File file(std::fopen(temporary.c_str(), "wbx"));
    if (file || errno != EEXIST) return file;
  }
  return nullptr;
}

}  // namespace

Result<FlashImage> ReadFlashFile(const std::string& path) {
  // A folder opens for reading on some systems and then reports odd sizes.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    return Error{ErrorCode::FileRead, "cannot read " + path + ": it is a folder, not a file"};
  }
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return Error{ErrorCode::FileOpen, "cannot open " + path + ": " + Why()};
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return Error{ErrorCode::FileRead, "cannot read " + path + ": " + Why()};
  const long length = std::ftell(file.get());
  if (length < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) {
    return Error{ErrorCode::FileRead, "cannot read " + path + ": " + Why()};
  }
  if (length > std::numeric_limits<std::int32_t>::max()) {
    return Error{ErrorCode::FileTooLarge, path + " is too large for a flash image (" + std::to_string(length) + " bytes)"};
  }

  FlashImage image;
  image.fileName = path;
  image.AllocateData(static_cast<std::int32_t>(length));
  const auto bytes = image.data();
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
    return Error{ErrorCode::FileRead, "cannot read all " + std::to_string(length) + " bytes of " + path};
  }
  return image;
}

Result<FlashImage> OpenFlashImage(const std::string& path) {
  auto image = ReadFlashFile(path);
  if (!image) return image;
  image.value().LocatePpm();
  image.value().LocateMcu();
  return image;
}

Status WriteFileAtomically(const std::string& chosenPath, std::span<const std::uint8_t> bytes) {
  std::error_code error;
  // A link stays a link: the file it leads to is the one replaced.
  std::string path = chosenPath;
  if (std::filesystem::is_symlink(chosenPath, error)) {
    const auto target = std::filesystem::weakly_canonical(chosenPath, error);
    if (!error) path = target.string();
  }
  // The rename would put a plain file in place of a device, a pipe or a
  // socket (as root even in place of /dev/full), so such a target is refused.
  const auto type = std::filesystem::status(path, error).type();
  if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular &&
      type != std::filesystem::file_type::none) {
    return Error{ErrorCode::FileWrite, "cannot write " + chosenPath + ": it is not a regular file"};
  }

  std::string temporary;
  File file = CreateTemporaryFor(path, temporary);
  auto fail = [&](const std::string& what) {
    const std::string why = Why();
    std::remove(temporary.c_str());
    return Error{ErrorCode::FileWrite, "cannot " + what + " " + chosenPath + ": " + why};
  };
  if (!file) return Error{ErrorCode::FileWrite, "cannot create a file beside " + chosenPath + ": " + Why()};
  // An empty span may carry a null pointer, which fwrite must not be given.
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return fail("write");
  if (std::fflush(file.get()) != 0 || ::fsync(::fileno(file.get())) != 0) return fail("write");
  if (std::fclose(file.release()) != 0) return fail("write");
  if (std::rename(temporary.c_str(), path.c_str()) != 0) return fail("replace");
  return Status::Ok();
}

Result<CheckValueReport> SaveFlashImage(FlashImage& image, const std::string& path) {
  const CheckValueReport report = image.WriteCheckValues();
  if (Status written = WriteFileAtomically(path, image.data()); !written) return written.error();
  return report;
}

std::string FileStem(std::string_view fileName) { return std::string(fileName.substr(0, fileName.find('.'))); }

std::string ChosenPathBase(std::string_view chosenPath) {
  const std::size_t nameStart = chosenPath.find_last_of('/') == std::string_view::npos ? 0 : chosenPath.find_last_of('/') + 1;
  return std::string(chosenPath.substr(0, chosenPath.find('.', nameStart)));
}

std::string DefaultFileName(std::string_view fileName, std::string_view suffix) {
  return FileStem(fileName) + std::string(suffix);
}

std::string DefaultSaveName(std::string_view fileName) { return DefaultFileName(fileName, "(edited).fls"); }

}  // namespace kestrix
