// Every file of the project's copy of BMP Suite 2.8 (Jason Summers, public
// domain images; tests/data/bmpsuite/SOURCE.txt says which three files are
// left out and why) through ReadBmp1. EXPECTED.tsv there says, per file,
// whether our acceptance rule takes it; the accepted ones are all 127 x 64.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "bitmaps/Bmp1.h"

namespace kestrix {
namespace {

namespace fs = std::filesystem;

struct SuiteRow {
  std::string file;
  bool accepted;
};

std::vector<SuiteRow> ReadExpected(const fs::path& folder) {
  std::vector<SuiteRow> rows;
  std::ifstream in(folder / "EXPECTED.tsv");
  std::string line;
  std::getline(in, line);  // column names
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    for (std::string field; std::getline(stream, field, '\t');) fields.push_back(field);
    if (fields.size() < 13) continue;
    rows.push_back({fields[0], fields[12].rfind("accept", 0) == 0});
  }
  return rows;
}

int SetBits(const std::vector<std::uint8_t>& rows, std::int32_t width, std::int32_t height) {
  int count = 0;
  const std::int32_t stride = Bmp1Stride(width);
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      count += (rows[static_cast<std::size_t>(y * stride + x / 8)] >> (7 - x % 8)) & 1;
    }
  }
  return count;
}

TEST(BmpSuite, OnlyOneBitUncompressedFilesWithRowsAt62AreAccepted) {
  const fs::path folder = KESTRIX_BMPSUITE_DIR;
  const auto rows = ReadExpected(folder);
  ASSERT_EQ(rows.size(), 87u) << "EXPECTED.tsv in " << folder;
  // A file added to the folder without its row would go untested.
  const auto files = std::count_if(fs::recursive_directory_iterator(folder), fs::recursive_directory_iterator(),
                                   [](const fs::directory_entry& entry) { return entry.path().extension() == ".bmp"; });
  EXPECT_EQ(files, 87);
  int accepted = 0;
  for (const SuiteRow& row : rows) {
    SCOPED_TRACE(row.file);
    const auto read = ReadBmp1((folder / row.file).string());
    ASSERT_EQ(read.ok(), row.accepted) << (read ? "accepted" : read.message());
    if (!read) continue;
    ++accepted;
    EXPECT_EQ(read.value().width, 127);
    EXPECT_EQ(read.value().height, 64);
    EXPECT_EQ(read.value().rows.size(), 1024u);
  }
  EXPECT_EQ(accepted, 9);
}

TEST(BmpSuite, PixelsOfTheReferenceFiles) {
  const fs::path folder = KESTRIX_BMPSUITE_DIR;
  const auto whiteFirst = ReadBmp1((folder / "g/pal1wb.bmp").string());
  const auto blackFirst = ReadBmp1((folder / "g/pal1.bmp").string());
  const auto coloured = ReadBmp1((folder / "g/pal1bg.bmp").string());
  const auto shortFile = ReadBmp1((folder / "b/shortfile.bmp").string());
  ASSERT_TRUE(whiteFirst && blackFirst && coloured && shortFile);
  // Our own palette order: the set bits are the dark pixels as displayed.
  EXPECT_EQ(SetBits(whiteFirst.value().rows, 127, 64), 5728);
  // Black first: its bits are the other way round, and the palette turns
  // them back, so the picture reads as it shows, as our own order does.
  EXPECT_EQ(SetBits(blackFirst.value().rows, 127, 64), 5728);
  EXPECT_EQ(blackFirst.value().rows, whiteFirst.value().rows);
  // Blue then green: blue is the darker, at the index black has in pal1.bmp.
  EXPECT_EQ(coloured.value().rows, blackFirst.value().rows);
  // Only 211 row bytes are present; the rest stays zero.
  const auto& partial = shortFile.value().rows;
  EXPECT_TRUE(std::equal(partial.begin(), partial.begin() + 211, blackFirst.value().rows.begin()));
  EXPECT_TRUE(std::all_of(partial.begin() + 211, partial.end(), [](std::uint8_t b) { return b == 0; }));
}

}  // namespace
}  // namespace kestrix
