// The BMP files we write, opened by an independent reader: Pillow, through
// Debian's python3-pil (apt-get install python3-pil). Skipped with a note
// when /usr/bin/python3 cannot import PIL.

#include <algorithm>
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "bitmaps/BitmapSheet.h"
#include "bitmaps/Bmp1.h"
#include "BitmapFixture.h"
#include "features/Feature.h"
#include "bitmaps/MenuBitmap.h"
#include "core/TempDir.h"

namespace kestrix {
namespace {

constexpr const char* kPython = "/usr/bin/python3";

// Prints each row of the picture as '#' (dark) and '.' (light).
constexpr const char* kShowPixels =
    "import sys\n"
    "from PIL import Image\n"
    "im = Image.open(sys.argv[1]).convert('L')\n"
    "print(im.size[0], im.size[1])\n"
    "for y in range(im.size[1]):\n"
    "    print(''.join('#' if im.getpixel((x, y)) < 128 else '.' for x in range(im.size[0])))\n";

// A paint program's edit: flips the pixels given as x,y pairs and saves a
// 1-bit BMP. Pillow writes black as palette entry 0, so the picture is
// inverted before saving and the two palette entries are swapped after it:
// the file then has white first, as a program that keeps the palette would.
constexpr const char* kFlipPixels =
    "import sys\n"
    "from PIL import Image\n"
    "im = Image.open(sys.argv[1]).convert('L')\n"
    "for pair in sys.argv[3:]:\n"
    "    x, y = map(int, pair.split(','))\n"
    "    im.putpixel((x, y), 255 - im.getpixel((x, y)))\n"
    "im.point(lambda v: 255 - v).convert('1').save(sys.argv[2])\n"
    "data = bytearray(open(sys.argv[2], 'rb').read())\n"
    "data[54:62] = bytes([255, 255, 255, 0, 0, 0, 0, 0])\n"
    "open(sys.argv[2], 'wb').write(data)\n";

void WriteText(const std::string& name, const char* text) {
  std::FILE* out = std::fopen(name.c_str(), "w");
  ASSERT_NE(out, nullptr);
  std::fputs(text, out);
  std::fclose(out);
}

bool HavePil() {
  const std::string command = std::string(kPython) + " -c 'import PIL' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

std::string RunPython(const std::string& script, const std::string& argument) {
  const std::string command = std::string(kPython) + " " + script + " '" + argument + "'";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  ::pclose(pipe);
  return output;
}

TEST(PilCheck, WrittenBmpFilesShowTheSamePixels) {
  if (!HavePil()) GTEST_SKIP() << kPython << " cannot import PIL: install Debian's python3-pil to run this check";
  testing::TempDir dir;
  const std::string script = dir.File("show.py");
  WriteText(script, kShowPixels);
  std::mt19937 random(17);
  struct Size {
    std::int32_t width, height;
  };
  for (const Size size : {Size{1, 1}, Size{13, 5}, Size{33, 2}, Size{84, 48}, Size{127, 9}, Size{8, 8}}) {
    SCOPED_TRACE(::testing::Message() << size.width << " x " << size.height);
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(PictureSize(size.width, size.height)));
    for (auto& byte : picture) byte = static_cast<std::uint8_t>(random());
    const std::string name = dir.File("picture.bmp");
    ASSERT_TRUE(WriteBmp1(name, BandsToRows(picture, size.width, size.height), size.width, size.height));

    std::string expected = std::to_string(size.width) + " " + std::to_string(size.height) + "\n";
    for (std::int32_t y = 0; y < size.height; ++y) {
      for (std::int32_t x = 0; x < size.width; ++x) {
        const bool dark = (picture[static_cast<std::size_t>((y / 8) * size.width + x)] >> (y % 8)) & 1;
        expected += dark ? '#' : '.';
      }
      expected += '\n';
    }
    EXPECT_EQ(RunPython(script, name), expected);
  }
}

TEST(PilCheck, ASheetEditedInAPaintProgramChangesExactlyTheEditedPixels) {
  if (!HavePil()) GTEST_SKIP() << kPython << " cannot import PIL: install Debian's python3-pil to run this check";
  auto demo = MakeDemoImage({.model = "3310"});
  ASSERT_TRUE(demo);
  FlashImage& image = demo.value();
  MenuBitmapTable bitmaps;
  ASSERT_EQ(testing::ParseInto(image, bitmaps), 0);
  const std::vector<MenuBitmap> before = bitmaps.menuBitmaps;
  const SheetLayout layout = LayOutSheet(before, kSheetWidth);

  // Pixels inside three bitmaps, plus a frame dot and a blank spot between
  // cells, which must change nothing.
  struct Edit {
    std::size_t id;
    std::int32_t x, y;
  };
  const Edit edits[] = {{0, 3, 2}, {0, 71, 27}, {4, 10, 33}, {12, 5, 4}, {19, 0, 0}};
  std::string arguments;
  for (const Edit& edit : edits) {
    const SheetCell cell = layout.cells[edit.id];
    arguments += " " + std::to_string(cell.x0 + 1 + edit.x) + "," + std::to_string(cell.y0 + 1 + edit.y);
  }
  arguments += " " + std::to_string(layout.cells[2].x0) + ",0";  // a dot of bitmap 2's left line
  arguments += " 639,0";                                          // right of the last cell on the shelf

  testing::TempDir dir;
  WriteText(dir.File("flip.py"), kFlipPixels);
  ASSERT_TRUE(WriteBitmapSheet(bitmaps, dir.File("sheet.bmp")));
  const std::string command = std::string(kPython) + " " + dir.File("flip.py") + " " + dir.File("sheet.bmp") +
                              " " + dir.File("edited.bmp") + arguments;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const SheetReading read = ReadBitmapSheet(bitmaps, dir.File("edited.bmp"));
  ASSERT_EQ(read.outcome, SheetReading::Outcome::Read) << read.message;

  for (std::size_t id = 0; id < before.size(); ++id) {
    const MenuBitmap& old = before[id];
    for (std::int32_t y = 0; y < old.height; ++y) {
      for (std::int32_t x = 0; x < old.width; ++x) {
        const auto at = static_cast<std::size_t>((y / 8) * old.width + x);
        const bool was = (old.pixels[at] >> (y % 8)) & 1;
        const bool is = (bitmaps.menuBitmaps[id].pixels[at] >> (y % 8)) & 1;
        const bool edited = std::any_of(std::begin(edits), std::end(edits),
                                        [&](const Edit& e) { return e.id == id && e.x == x && e.y == y; });
        EXPECT_EQ(is, was != edited) << "bitmap " << id << " pixel " << x << "," << y;
      }
    }
  }
}

// What Pillow writes for mode "1" (black as palette entry 0) reads as
// Pillow shows it: the palette says which bit is dark.
TEST(PilCheck, APillowMode1PictureReadsAsItShows) {
  if (!HavePil()) GTEST_SKIP() << kPython << " cannot import PIL: install Debian's python3-pil to run this check";
  testing::TempDir dir;
  const std::string show = dir.File("show.py");
  WriteText(show, kShowPixels);
  const std::string draw = dir.File("draw.py");
  WriteText(draw,
            "import sys\n"
            "from PIL import Image\n"
            "im = Image.new('1', (13, 5), 1)\n"
            "for x, y in [(0, 0), (12, 0), (5, 2), (3, 4), (12, 4), (8, 1)]:\n"
            "    im.putpixel((x, y), 0)\n"
            "im.save(sys.argv[1])\n");
  const std::string name = dir.File("pillow.bmp");
  RunPython(draw, name);
  const auto read = ReadBmp1(name);
  ASSERT_TRUE(read) << read.message();
  ASSERT_EQ(read.value().width, 13);
  ASSERT_EQ(read.value().height, 5);
  std::string seen = "13 5\n";
  const auto stride = static_cast<std::size_t>(Bmp1Stride(13));
  for (std::size_t y = 0; y < 5; ++y) {
    for (std::size_t x = 0; x < 13; ++x) {
      seen += (read.value().rows[(4 - y) * stride + x / 8] >> (7 - x % 8)) & 1 ? '#' : '.';
    }
    seen += '\n';
  }
  EXPECT_EQ(seen, RunPython(show, name));
  EXPECT_EQ(std::count(seen.begin(), seen.end(), '#'), 6);
}

}  // namespace
}  // namespace kestrix
