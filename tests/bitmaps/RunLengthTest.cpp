/*
 * Checks the run-length coder against worked codings, random round trips and cut or malformed
 * input. Each group is a count byte whose high and low nibbles repeat the one or two values after
 * it, and a group with a zero count is the last. DecodeRunLength reports bytes consumed, bytes
 * written and whether it reached a proper end.
 */
#include <random>

#include <gtest/gtest.h>

#include "bitmaps/RunLength.h"

namespace kestrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(RunLength, KnownCodings) {
  struct Case {
    const char* what;
    Bytes picture;
    Bytes coded;
  };
  // 0x53 is five of the first value and three of the second. Runs over 15 split, as 20 = 15 + 5,
  // and a lone 0x00 follows whenever the last group has no zero count.
  const Case cases[] = {
      {"five zeros, three FF", {0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF}, {0x53, 0x00, 0xFF, 0x00}},
      {"twenty equal bytes", Bytes(20, 0x42), {0xF5, 0x42, 0x42, 0x00}},
      {"seven equal bytes", Bytes(7, 0x42), {0x70, 0x42}},
      {"empty picture", {}, {0x00}},
      {"one byte", {0x09}, {0x10, 0x09}},
      {"thirty equal bytes", Bytes(30, 0x11), {0xFF, 0x11, 0x11, 0x00}},
      {"alternating", {1, 2, 1, 2, 1}, {0x11, 1, 2, 0x11, 1, 2, 0x10, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EncodeRunLength(c.picture), c.coded);
    // Four spare bytes past the picture, so a written count equal to the picture size shows the
    // decoder stopped at the coding's end, not at its buffer's end.
    Bytes decoded(c.picture.size() + 4, 0xEE);
    const auto result = DecodeRunLength(c.coded, decoded);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.consumed, c.coded.size());
    ASSERT_EQ(result.written, c.picture.size());
    EXPECT_TRUE(std::equal(c.picture.begin(), c.picture.end(), decoded.begin()));
  }
}

TEST(RunLength, RandomPicturesRoundTrip) {
  std::mt19937 random(3);
  for (int round = 0; round < 500; ++round) {
    // Sizes run from 0 to 299, so the empty picture is among them.
    Bytes picture(random() % 300);
    for (std::size_t i = 0; i < picture.size();) {
      const auto value = static_cast<std::uint8_t>(random() % 4);  // few values: long runs
      for (std::size_t run = 1 + random() % 40; run > 0 && i < picture.size(); --run) picture[i++] = value;
    }
    const Bytes coded = EncodeRunLength(picture);
    Bytes decoded(picture.size());
    const auto result = DecodeRunLength(coded, decoded);
    ASSERT_TRUE(result.complete);
    ASSERT_EQ(result.written, picture.size());
    ASSERT_EQ(decoded, picture);
  }
}

TEST(RunLength, DecoderNeverWritesPastItsOutputNorReadsPastItsSource) {
  // 15 + 15 bytes per group, never ending: cut at the output's end.
  Bytes endless;
  for (int k = 0; k < 10; ++k) endless.insert(endless.end(), {0xFF, 0x01, 0x02});
  Bytes output(7);
  const auto cut = DecodeRunLength(endless, output);
  EXPECT_FALSE(cut.complete) << "the groups run past the source";
  // The first group alone holds 15 of 0x01, so all seven written bytes are 0x01.
  EXPECT_EQ(cut.written, 7u);
  EXPECT_EQ(output, Bytes(7, 0x01));

  // A final group may lack the value it does not need, but not one it needs.
  Bytes out(8);
  EXPECT_TRUE(DecodeRunLength(Bytes{0x70, 0x42}, out).complete);
  // 0x70 promises seven of a value that never comes.
  EXPECT_FALSE(DecodeRunLength(Bytes{0x70}, out).complete);
  EXPECT_FALSE(DecodeRunLength(Bytes{0x07, 0x42}, out).complete) << "the second value sits third";
  EXPECT_FALSE(DecodeRunLength(Bytes{}, out).complete);
}

}  // namespace
}  // namespace kestrix
