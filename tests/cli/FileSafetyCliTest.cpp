// What kestrix-cli does with the files around it: standard output that
// fails, inputs that are no files or far too large, the mode, links and
// long names of what it replaces, model files that lie about themselves,
// saves that would not verify, and messages that must stay one line.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CliHarness.h"
#include "SyntheticImages.h"
#include "cli/CommandLine.h"
#include "core/HexText.h"

namespace kestrix::clitest {
namespace {

class FileSafety : public CliTest {
 protected:
  // Runs kestrix-cli with its standard output redirected by a shell
  // (">/dev/full", ">&-").
  RunResult CliWithStdout(const std::string& redirection, const std::vector<std::string>& arguments) const {
    std::vector<std::string> words{"-c", "exec \"$0\" \"$@\" " + redirection, KESTRIX_CLI};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return Run("/bin/sh", words);
  }

  // Under `timeout`, so a command that blocks fails the test instead of
  // hanging it (status 124).
  RunResult CliWithin(int seconds, const std::vector<std::string>& arguments) const {
    const std::string timeout = FindOnPath("timeout");
    if (timeout.empty()) return Cli(arguments);
    std::vector<std::string> words{std::to_string(seconds), KESTRIX_CLI};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return Run(timeout, words);
  }

  static void ExpectOneLine(const RunResult& run, const std::string& mentions) {
    EXPECT_EQ(run.status, 1) << run.err;
    const auto lines = run.ErrLines();
    ASSERT_EQ(lines.size(), 1U) << run.err;
    EXPECT_EQ(lines[0].rfind("kestrix-cli: ", 0), 0U) << lines[0];
    EXPECT_NE(lines[0].find(mentions), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("json.exception"), std::string::npos) << lines[0];
  }

  // A file of size bytes that takes no room on the disk.
  void Sparse(const std::string& name, std::uint64_t size) const {
    WriteBytes(dir / name, {});
    fs::resize_file(dir / name, size);
  }
};

TEST_F(FileSafety, AFailingStandardOutputIsAFailure) {
  Demo("d.fls");
  const std::vector<std::vector<std::string>> commands{
      {"dump", "d.fls"}, {"info", "d.fls"}, {"info", "d.fls", "--json"}, {"verify", "d.fls"}, {"--help"},
      {"ringtones", "export-all", "d.fls", "all.txt"},
  };
  const struct {
    std::string redirection;
    std::string reason;
  } outputs[] = {{">/dev/full", "No space left on device"}, {">&-", "Bad file descriptor"}};
  for (const auto& output : outputs) {
    if (output.redirection == ">/dev/full" && !fs::is_character_file("/dev/full")) continue;
    for (const auto& command : commands) {
      SCOPED_TRACE(Words(command) + output.redirection);
      ExpectOneLine(CliWithStdout(output.redirection, command), "cannot write to standard output: " + output.reason);
    }
  }
  EXPECT_EQ(CliWithStdout(">/dev/null", {"dump", "d.fls"}).status, 0);
}

TEST_F(FileSafety, InputsThatAreNoRegularFilesAreRefusedWithoutBlocking) {
  Demo("d.fls");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  ASSERT_EQ(Cli({"dump", "d.fls"}).status, 0);
  const std::vector<std::string> nonFiles{"fifo", "/dev/zero", "/dev/null"};
  for (const std::string& nonFile : nonFiles) {
    const std::vector<std::vector<std::string>> commands{
        {"info", nonFile},
        {"verify", nonFile},
        {"dump", nonFile},
        {"save", nonFile, "out.fls"},
        {"rebuild", nonFile, "out.fls"},
        {"ringtone", "convert", nonFile, "out.mid"},
        {"apply", "d.fls", nonFile, "out.fls"},
        {"languages", "import-pack", "d.fls", nonFile, "out.fls"},
        {"bitmaps", "import", "d.fls", "0", nonFile, "out.fls"},
    };
    for (const auto& command : commands) {
      SCOPED_TRACE(Words(command));
      ExpectOneLine(CliWithin(20, command), nonFile + ": it is not a regular file");
      EXPECT_FALSE(fs::exists(dir / "out.fls"));
      EXPECT_FALSE(fs::exists(dir / "out.mid"));
    }
  }
}

TEST_F(FileSafety, VerifyFailsOnAFileWithNeitherArea) {
  WriteBytes(dir / "empty.bin", {});
  WriteBytes(dir / "zeros.bin", Bytes(65536, 0));
  WriteBytes(dir / "erased.bin", Bytes(65536, 0xFF));
  for (const std::string name : {"empty.bin", "zeros.bin", "erased.bin"}) {
    SCOPED_TRACE(name);
    const RunResult run = Cli({"verify", name});
    ExpectOneLine(run, name + ": no MCU area and no PPM area found");
    EXPECT_EQ(run.out, "");
  }
}

// Each reader with a file one byte over its limit; the file is sparse, so
// the test costs no disk, and a reader that read it whole would take
// seconds and a lot of memory.
TEST_F(FileSafety, FilesOverTheirLimitAreRefusedFromTheirSize) {
  Demo("d.fls");
  const struct {
    std::string name;
    std::uint64_t limit;
    std::vector<std::string> arguments;
    std::string kind;
  } cases[] = {
      {"big.fls", 256ull << 20, {"info", "big.fls"}, "a flash image"},
      {"big.txt", 1ull << 20, {"ringtone", "convert", "big.txt", "out.mid"}, "a ringtone file"},
      {"big.bin", 1ull << 20, {"ringtones", "import", "d.fls", "0", "big.bin", "out.fls"}, "a ringtone file"},
      {"big.kxl", 16ull << 20, {"languages", "import", "d.fls", "ENGL", "big.kxl", "out.fls"}, "a language file"},
      {"pack.kxl", 16ull << 20, {"languages", "import-pack", "d.fls", "pack.kxl", "out.fls"}, "a language pack"},
      {"big.kxo", 16ull << 20, {"operators", "import", "d.fls", "big.kxo", "out.fls"}, "an operator file"},
      {"big.kxf", 16ull << 20, {"fonts", "import", "d.fls", "big.kxf", "out.fls"}, "a font file"},
      {"big.bmp", (16ull << 20) + 62, {"bitmaps", "import", "d.fls", "0", "big.bmp", "out.fls"}, "a BMP file"},
      {"big.json", 64ull << 20, {"apply", "d.fls", "big.json", "out.fls"}, "a model file"},
  };
  for (const auto& tooLarge : cases) {
    SCOPED_TRACE(Words(tooLarge.arguments));
    Sparse(tooLarge.name, tooLarge.limit + 1);
    ExpectOneLine(Cli(tooLarge.arguments), tooLarge.name + " is too large for " + tooLarge.kind + " (" +
                                               std::to_string(tooLarge.limit + 1) + " bytes, at most " +
                                               std::to_string(tooLarge.limit) + ")");
    EXPECT_FALSE(fs::exists(dir / "out.fls"));
    fs::remove(dir / tooLarge.name);
  }
  // A character ID file beside its picture has its own limit.
  ASSERT_EQ(Cli({"fonts", "export-bmp", "d.fls", "0", "chars.bmp"}).status, 0);
  Sparse("chars.ids", (1ull << 20) + 1);
  ExpectOneLine(Cli({"fonts", "import-bmp", "d.fls", "0", "chars.bmp", "out.fls"}), "is too large for a character ID file");
}

TEST_F(FileSafety, AReplacedFileKeepsItsModeAndANewFileGetsTheDefault) {
  Demo("d.fls");
  const mode_t mask = ::umask(022);
  ::umask(mask);
  const struct {
    std::vector<std::string> arguments;
    std::string out;
  } writers[] = {
      {{"save", "d.fls", "p.fls"}, "p.fls"},
      {{"rebuild", "d.fls", "p.fls"}, "p.fls"},
      {{"operators", "export", "d.fls", "p.kxo"}, "p.kxo"},
      {{"ringtones", "export", "d.fls", "0", "p.txt"}, "p.txt"},
  };
  for (const auto& writer : writers) {
    SCOPED_TRACE(Words(writer.arguments));
    for (const mode_t mode : {0600U, 0640U, 0604U, 0755U}) {
      WriteBytes(dir / writer.out, {1, 2, 3});
      ASSERT_EQ(::chmod((dir / writer.out).c_str(), mode), 0);
      ASSERT_EQ(Cli(writer.arguments).status, 0);
      struct stat info {};
      ASSERT_EQ(::stat((dir / writer.out).c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, mode);
      EXPECT_NE(ReadBytes(dir / writer.out), (Bytes{1, 2, 3}));
    }
    fs::remove(dir / writer.out);
    ASSERT_EQ(Cli(writer.arguments).status, 0);
    struct stat info {};
    ASSERT_EQ(::stat((dir / writer.out).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask);
  }
}

TEST_F(FileSafety, ADanglingLinkAsOutCreatesItsTargetOrIsRefused) {
  const fs::path image = Demo("d.fls");
  fs::create_symlink("target.fls", dir / "L");
  ASSERT_EQ(Cli({"save", "d.fls", "L"}).status, 0);
  EXPECT_TRUE(fs::is_symlink(dir / "L"));
  EXPECT_TRUE(fs::is_regular_file(dir / "target.fls"));
  EXPECT_EQ(Cli({"verify", "target.fls"}).status, 0);

  fs::create_directory(dir / "sub");
  fs::create_symlink("../sub/inner.fls", dir / "sub" / "up");  // relative to the link's folder
  fs::create_symlink("sub/up", dir / "chain");
  ASSERT_EQ(Cli({"save", "d.fls", "chain"}).status, 0);
  EXPECT_TRUE(fs::is_regular_file(dir / "sub" / "inner.fls"));
  EXPECT_TRUE(fs::is_symlink(dir / "chain"));

  fs::create_symlink("no/such/folder/x.fls", dir / "nowhere");
  const auto entries = Entries();
  ExpectOneLine(Cli({"save", "d.fls", "nowhere"}), "nowhere: it is a link to no/such/folder/x.fls, whose folder does not exist");
  EXPECT_TRUE(fs::is_symlink(dir / "nowhere"));
  EXPECT_EQ(Entries(), entries);
}

TEST_F(FileSafety, OutNamesUpToTheFileSystemsLongestSave) {
  Demo("d.fls");
  const auto entries = Entries();
  const long longest = ::pathconf(dir.c_str(), _PC_NAME_MAX);
  for (const long length : {200L, 234L, 236L, 250L, longest}) {
    SCOPED_TRACE(length);
    const std::string name = std::string(static_cast<std::size_t>(length) - 4, 'n') + ".fls";
    const RunResult run = Cli({"save", "d.fls", name});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Cli({"verify", name}).status, 0);
    fs::remove(dir / name);
    EXPECT_EQ(Entries(), entries) << "a temporary file was left behind";
  }
  // One byte more: said before anything is written, and nothing was
  // replaced, so the message does not say so.
  const std::string tooLong(static_cast<std::size_t>(longest) + 1, 'n');
  const RunResult refused = Cli({"save", "d.fls", tooLong});
  ExpectOneLine(refused, "kestrix-cli: cannot write " + tooLong + ": File name too long");
  EXPECT_EQ(Entries(), entries);
}

TEST_F(FileSafety, ModelFileHeadersAreExact) {
  Demo("d.fls");
  const struct {
    std::string document;
    std::string mentions;
  } cases[] = {
      {R"({"format":"kestrix-model","version":1.5})", "\"version\" must be the integer 1"},
      {R"({"format":"kestrix-model","version":true})", "\"version\" must be the integer 1"},
      {R"({"format":"kestrix-model","version":4294967297})", "\"version\" must be the integer 1"},
      {R"({"format":"kestrix-model","version":"1"})", "\"version\" must be the integer 1"},
      {R"({"format":"kestrix-model","version":-1})", "\"version\" must be the integer 1"},
      {R"({"format":5,"version":1})", "\"format\" must be the string \"kestrix-model\""},
      {R"({"format":"kestrix","version":1})", "\"format\" must be the string \"kestrix-model\""},
      {R"({"version":1})", "is not a kestrix-model document of version 1"},
      {R"([1])", "is not a kestrix-model document of version 1"},
      {R"({"format":"kestrix-model",)", "is not valid JSON"},
      {R"({"format":"kestrix-model","version":1,"ringtones":[{"place":5}]})", "\"place\" must be"},
      {R"({"format":"kestrix-model","version":1,"ringtones":[{"place":"PPM","name":7}]})", "ringtone 0"},
      // Trailing bytes are refused, a NUL byte too: the parser took it for the end.
      {R"({"format":"kestrix-model","version":1}x)", "is not valid JSON"},
      {std::string(R"({"format":"kestrix-model","version":1})") + '\0', "not valid JSON: it holds a NUL byte at offset 38"},
      {std::string(R"({"format":"kestrix-model","version":1})") + std::string("\n\0\0", 3), "NUL byte at offset 39"},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.document);
    WriteBytes(dir / "m.json", Bytes(bad.document.begin(), bad.document.end()));
    ExpectOneLine(Cli({"apply", "d.fls", "m.json", "out.fls"}), bad.mentions);
    EXPECT_FALSE(fs::exists(dir / "out.fls"));
  }
  const std::string good = R"({"format":"kestrix-model","version":1})";
  WriteBytes(dir / "m.json", Bytes(good.begin(), good.end()));
  EXPECT_EQ(Cli({"apply", "d.fls", "m.json", "out.fls"}).status, 0);
}

// 100,000 keys took 14 s while each was looked up among the ones before;
// no object of the format has more than a handful.
TEST_F(FileSafety, ModelFilesWithHugeObjectsAreRefusedQuickly) {
  Demo("d.fls");
  std::string document = R"({"format":"kestrix-model","version":1,"bitmaps":{)";
  for (int k = 0; k < 100000; ++k) document += (k ? ",\"k" : "\"k") + std::to_string(k) + "\":0";
  document += "}}";
  WriteBytes(dir / "m.json", Bytes(document.begin(), document.end()));
  ExpectOneLine(CliWithin(10, {"apply", "d.fls", "m.json", "out.fls"}), "has an object of more than 64 keys");
}

TEST_F(FileSafety, MalformedEscapesInTextsAreRefusedByLanguageAndIndex) {
  Demo("d.fls");
  const RunResult dumped = Cli({"dump", "d.fls", "--only", "languages"});
  ASSERT_EQ(dumped.status, 0);
  for (const std::string escape : {"\\xZZ", "\\xG0", "\\x-1", "\\x 1", "\\x+1", "\\x4"}) {
    SCOPED_TRACE(escape);
    nlohmann::json model = nlohmann::json::parse(dumped.out);
    auto& texts = model["languages"][0]["texts"];
    ASSERT_GE(texts.size(), 2U);
    texts[1] = "ok \\x41 then " + escape;
    const std::string text = model.dump();
    WriteBytes(dir / "m.json", Bytes(text.begin(), text.end()));
    const std::string name = model["languages"][0]["name"];
    ExpectOneLine(Cli({"apply", "d.fls", "m.json", "out.fls"}),
                  "languages[0]: text 1 of " + name + " has the malformed escape \"" + escape + "\"");
    EXPECT_FALSE(fs::exists(dir / "out.fls"));
  }
}

TEST_F(FileSafety, AMissingOrUnreadableModelFileSaysWhy) {
  Demo("d.fls");
  ExpectOneLine(Cli({"apply", "d.fls", "missing.json", "out.fls"}), "cannot open missing.json: No such file or directory");
  WriteBytes(dir / "locked.json", {'{', '}'});
  ASSERT_EQ(::chmod((dir / "locked.json").c_str(), 0), 0);
  if (::geteuid() != 0) {
    ExpectOneLine(Cli({"apply", "d.fls", "locked.json", "out.fls"}), "cannot open locked.json: Permission denied");
  }
}

TEST_F(FileSafety, ControlCharactersInPathsAreEscaped) {
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {{"a\nb.fls", "a\\nb.fls"},
               {"tab\there.fls", "tab\\there.fls"},
               {"bell\a.fls", "bell\\x07.fls"},
               // Bytes that are no UTF-8, and the C1 control CSI, which some
               // terminals obey; well-formed UTF-8 stays as it is.
               {"latin\xe9\xff.fls", "latin\\xE9\\xFF.fls"},
               {"csi\xc2\x9b" "31m.fls", "csi\\xC2\\x9B" "31m.fls"},
               {"caf\xc3\xa9 \xe2\x82\xac.fls", "caf\xc3\xa9 \xe2\x82\xac.fls"}};
  for (const auto& path : cases) {
    SCOPED_TRACE(path.shown);
    ExpectOneLine(Cli({"info", path.name}), "cannot open " + path.shown + ": No such file or directory");
    ExpectOneLine(Cli({"verify", path.name}), path.shown);
  }
}

// An image over 16 MiB: 16 MiB of erased flash between the MCU area and the
// PPM. The text reports show every digit the JSON report has.
TEST_F(FileSafety, OffsetsAbove16MiBShowAllTheirDigits) {
  const fs::path path = Demo("d.fls");
  const nlohmann::json report = InfoJson("d.fls");
  Bytes bytes = ReadBytes(path);
  const auto ppm = static_cast<std::ptrdiff_t>(At(report, "/ppm/offset"));
  bytes.insert(bytes.begin() + ppm, std::size_t{16} << 20, 0xFF);
  WriteBytes(dir / "big.fls", bytes);
  const nlohmann::json big = InfoJson("big.fls");
  ASSERT_EQ(At(big, "/ppm/offset"), ppm + (16 << 20));
  const std::string address = FormatHex(static_cast<std::uint32_t>(At(big, "/ppm/offset")), 7) + "-" +
                              FormatHex(static_cast<std::uint32_t>(At(big, "/ppm/checkEnd")), 7);
  const RunResult info = Cli({"info", "big.fls"});
  ASSERT_EQ(info.status, 0);
  EXPECT_NE(info.out.find(address), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("000000-" + FormatHex(static_cast<std::uint32_t>(At(big, "/mcu/end")), 7)),
            std::string::npos)
      << info.out;
}


// Two images whose check values cannot be written so that they verify. A
// save must say which value and why, and write nothing.
//  - A 6210 whose PPM (and so its check block) lies below 0x130102: the MCU
//    checksum's fixed range then holds its own copy.
//  - A check block off the CRC table behind an MCU checksum of 0xFFxx: on
//    reading back, the copy's first byte reads as erased flash and the
//    check block is found one byte further on.
TEST_F(FileSafety, SavesWhoseCheckValuesWouldNotVerifyWriteNothing) {
  const fs::path image6210 = Demo("d6210.fls", "6210");
  {
    const nlohmann::json report = InfoJson("d6210.fls");
    Bytes bytes = ReadBytes(image6210);
    const auto ppm = static_cast<std::size_t>(At(report, "/ppm/offset"));
    const auto end = static_cast<std::size_t>(At(report, "/ppm/checkEnd"));
    const Bytes area(bytes.begin() + static_cast<std::ptrdiff_t>(ppm), bytes.begin() + static_cast<std::ptrdiff_t>(end));
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(ppm), bytes.begin() + static_cast<std::ptrdiff_t>(end), 0xFF);
    const std::size_t low = 0x130000 - area.size();
    std::copy(area.begin(), area.end(), bytes.begin() + static_cast<std::ptrdiff_t>(low));
    WriteBytes(dir / "low6210.fls", bytes);
    ASSERT_EQ(At(InfoJson("low6210.fls"), "/ppm/checkEnd"), 0x130000);
  }
  {
    const fs::path image = Demo("d.fls");
    const Bytes moved = WithCheckBlockAt(ReadBytes(image), InfoJson("d.fls"), kCheckEndOffTable);
    WriteBytes(dir / "moved.fls", moved);
    ASSERT_EQ(Cli({"save", "moved.fls", "probe.fls"}).status, 0);
    const Bytes saved = ReadBytes(dir / "probe.fls");
    fs::remove(dir / "probe.fls");
    // One word of the MCU area's padding changed so that the checksum
    // written comes out as 0xFF00.
    const auto checksum = static_cast<std::uint16_t>(saved[34] << 8 | saved[35]);
    Bytes tuned = moved;
    const std::size_t word = 0x200;
    const auto value = static_cast<std::uint16_t>((tuned[word] << 8 | tuned[word + 1]) + (0xFF00 - checksum));
    tuned[word] = static_cast<std::uint8_t>(value >> 8);
    tuned[word + 1] = static_cast<std::uint8_t>(value);
    WriteBytes(dir / "ffcopy.fls", tuned);
  }
  const std::string model = R"({"format":"kestrix-model","version":1})";
  WriteBytes(dir / "m.json", Bytes(model.begin(), model.end()));
  const struct {
    std::string image;
    std::string why;
  } cases[] = {
      {"low6210.fls",
       "the MCU checksum does not verify after saving (stored 0x"},
      {"low6210.fls", "lies inside the range the checksum covers (0x000024 to 0x130102)"},
      {"ffcopy.fls", "the saved image does not read back as written: its check block would be found ending at "
                     "0x1C0001 instead of 0x1C0000"},
  };
  for (const auto& unverified : cases) {
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"save", unverified.image, "out.fls"},
          std::vector<std::string>{"rebuild", unverified.image, "out.fls"},
          std::vector<std::string>{"apply", unverified.image, "m.json", "out.fls"}}) {
      SCOPED_TRACE(Words(command));
      const auto entries = Entries();
      const RunResult run = Cli(command);
      EXPECT_EQ(run.status, 1);
      EXPECT_NE(run.err.find("kestrix-cli: cannot save out.fls: " ), std::string::npos) << run.err;
      EXPECT_NE(run.err.find(unverified.why), std::string::npos) << run.err;
      EXPECT_EQ(Entries(), entries);
    }
  }
}

// Standard output that lets another program change a file at the moment
// the command prints its first byte: the image is mapped and still in use.
class ChangingOutput : public std::streambuf {
 public:
  explicit ChangingOutput(std::function<void()> change) : change_(std::move(change)) {}

 protected:
  int_type overflow(int_type c) override {
    ChangeOnce();
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* /*text*/, std::streamsize n) override {
    ChangeOnce();
    return n;
  }

 private:
  void ChangeOnce() {
    if (change_) std::exchange(change_, nullptr)();
  }
  std::function<void()> change_;
};

// A command maps its image: a file cut short or written in place while it
// runs makes it fail with the reason, without dying of the cut; a file
// left alone reads as before.
TEST_F(FileSafety, AnImageChangedWhileACommandRunsFailsIt) {
  const fs::path demo = Demo("d.fls");
  const std::string path = (dir / "in.fls").string();
  enum class Change { None, CutShort, WrittenInPlace };
  const std::vector<std::vector<std::string>> commands{
      {"info", path}, {"info", path, "--json"}, {"verify", path}, {"dump", path}};
  for (const Change change : {Change::None, Change::CutShort, Change::WrittenInPlace}) {
    for (const auto& words : commands) {
      SCOPED_TRACE(Words(words) + " change " + std::to_string(static_cast<int>(change)));
      fs::copy_file(demo, path, fs::copy_options::overwrite_existing);
      // Far back, so that a change now shows in the times whatever the
      // granularity of the file system's clock.
      const struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
      ChangingOutput output([&] {
        if (change == Change::CutShort) {
          ASSERT_EQ(::truncate(path.c_str(), 4096), 0);
        } else if (change == Change::WrittenInPlace) {
          const int fd = ::open(path.c_str(), O_WRONLY);
          ASSERT_GE(fd, 0);
          EXPECT_EQ(::pwrite(fd, "changed", 7, 0x1000), 7);
          ::close(fd);
        }
      });
      std::ostream out(&output);
      std::ostringstream err;
      cli::Console console{out, err};
      std::vector<const char*> argv{"kestrix-cli"};
      for (const std::string& word : words) argv.push_back(word.c_str());
      const int status = cli::RunCommandLine(static_cast<int>(argv.size()), argv.data(), console);
      if (change == Change::None) {
        EXPECT_EQ(status, 0) << err.str();
        EXPECT_EQ(err.str(), "");
      } else {
        EXPECT_EQ(status, 1);
        EXPECT_EQ(err.str(), "kestrix-cli: cannot read " + path + ": it changed while it was read\n");
      }
    }
  }
}

}  // namespace
}  // namespace kestrix::clitest
