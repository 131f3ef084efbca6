/*
 * A scratch folder with a random 64-bit name under the system temporary folder, created on
 * construction and removed with everything in it on destruction. Alongside it are whole-file
 * binary read and write helpers for tests.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace kestrix::testing {

// A fresh folder under the system's temporary folder, removed with its contents.
class TempDir {
 public:
  TempDir() {
    std::mt19937_64 random{std::random_device{}()};
    path_ = std::filesystem::temp_directory_path() / ("kestrix-test-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    // Uses the error_code overload, so a failed removal is ignored instead of throwing from the
    // destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  // Copying is deleted, so two objects never remove the same folder.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // Lists only direct entries, in whatever order the directory iterator yields them.
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename().string());
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // Truncates any existing file and reports no write error.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace kestrix::testing
