#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace kestrix {

// What went wrong, as a code the callers can branch on. The words for the
// user are in `Error::message`; the core never prints and never asks.
enum class ErrorCode {
  FileOpen,      // the file could not be opened
  FileRead,      // the file could not be read whole
  FileTooLarge,  // more bytes than a 32-bit image offset can address
  FileWrite,     // the output could not be written or renamed into place
  NoRoom,        // PPM growth does not fit into the erased bytes behind it
  OutOfRange,    // an offset, length or index outside the image, the PPM or a table
  BadInput,      // what the user gave (a file's content, a typed text, a value
                 // on the command line) is not valid; the image is as it was
  NoPpm,         // the operation needs a PPM the image lacks
  NoMcu,         // no acceptable MCU version text was found
  NoTable,       // the image lacks a feature's table, or it cannot be read
  Unverified,    // check values just written do not read back as written
};

// message is a phrase for the user; offset, where the fault lies at one
// place of the image (a table that points outside it, a chain that breaks),
// is that image offset, else -1.
struct Error {
  ErrorCode code;
  std::string message;
  std::int32_t offset = -1;
};

// Success, or one Error. [[nodiscard]] so that a refusal is never dropped.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error error) : error_(std::move(error)), failed_(true) {}  // NOLINT: implicit by design

  static Status Ok() { return {}; }
  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return error_; }
  const std::string& message() const { return error_.message; }

 private:
  Error error_{ErrorCode::OutOfRange, {}};
  bool failed_ = false;
};

// A value or the Error that prevented it.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}      // NOLINT: implicit by design
  Result(Error error) : state_(std::move(error)) {}  // NOLINT: implicit by design

  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<T>(state_); }
  const T& value() const { return std::get<T>(state_); }
  const Error& error() const { return std::get<Error>(state_); }
  const std::string& message() const { return error().message; }

 private:
  std::variant<T, Error> state_;
};

}  // namespace kestrix
