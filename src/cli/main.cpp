// kestrix-cli: the batch tool over the Kestrix core. The commands live in
// CommandTable.cpp; this file only connects them to the process.

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "cli/CommandLine.h"
#include "core/FlashFile.h"
#include "core/MappedRead.h"

namespace {

// Standard output as a stream that remembers why a write failed, so that
// a full disk or a closed output is reported with the system's reason.
class OutputBuffer : public std::streambuf {
 public:
  explicit OutputBuffer(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
  const std::string& why() const { return why_; }

 protected:
  int_type overflow(int_type c) override {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return Drain() ? 0 : -1; }

 private:
  bool Drain() {
    // What a command printed about an image whose file changed while it
    // was read is dropped, not shown; the command fails for it.
    if (pptr() != pbase()) {
      if (kestrix::Status unchanged = kestrix::CheckMappedReads(); !unchanged) {
        if (why_.empty()) why_ = unchanged.message();
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return false;
      }
    }
    const char* at = pbase();
    while (at < pptr()) {
      const ssize_t n = ::write(fd_, at, static_cast<std::size_t>(pptr() - at));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (why_.empty()) why_ = n < 0 ? std::strerror(errno) : "nothing was written";
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return false;
      }
      at += n;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
  }

  int fd_;
  // Left uninitialised: filled only as far as a command prints, so a
  // command that prints a line does not clear (and fault in) 64 KiB of
  // stack first.
  std::array<char, 65536> buffer_;
  std::string why_;
};

// A closed standard stream would be taken by the next file opened, and a
// report printed into an output file. Each closed one is opened on
// /dev/null; standard output read-only, so that printing to it still fails.
void KeepStandardStreamsTaken() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  KeepStandardStreamsTaken();
  kestrix::FailWritesInsteadOfDying();
  OutputBuffer buffer(STDOUT_FILENO);
  std::ostream out(&buffer);
  kestrix::cli::Console console{out, std::cerr, [&buffer] { return buffer.why(); }};
  return kestrix::cli::RunReportingStrayErrors(
      [&] { return kestrix::cli::RunCommandLine(argc, argv, console); }, std::cerr);
}
