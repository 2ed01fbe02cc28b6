/*
 * Checks the byte layout of saved screen images without opening a graphics screen: a four-byte
 * header, then for each row four planes of one bit per pixel, then padding. Encode and Decode are
 * run against each other, and the sizes are compared with bgi::ImageSize, since both must agree on
 * the layout.
 */
#include "game/platform/bgi_image.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/platform/graphics.h"

namespace {

namespace image = bgi::image;

// Seven times i alone repeats every 16 pixels, which would make the rows of a 16-pixel image equal
// and hide a mixed-up row; i / 3 breaks that.
std::vector<std::uint8_t> Pattern(int width, int height) {
  std::vector<std::uint8_t> colours(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = (i * 7 + i / 3) % 16;
  return colours;
}

class BgiImageWidths : public ::testing::TestWithParam<int> {};

TEST_P(BgiImageWidths, DecodingGivesBackWhatWasEncoded) {
  const int width = GetParam(), height = 3;
  const std::vector<std::uint8_t> colours = Pattern(width, height);
  const std::vector<std::uint8_t> bytes = image::Encode(width, height, colours.data());
  ASSERT_EQ(bytes.size(), image::ImageBytes(width, height));
  EXPECT_EQ(bytes.size(), bgi::ImageSize(0, 0, width - 1, height - 1));
  const image::Decoded decoded = image::Decode(bytes.data(), bytes.size());
  EXPECT_EQ(decoded.extent.width, width);
  EXPECT_EQ(decoded.extent.height, height);
  EXPECT_EQ(decoded.colours, colours);
  // The bits past the last pixel of a row are clear.
  const std::uint8_t* row = image::Row(bytes.data(), width, 1);
  if (width % 8 != 0) {
    for (int plane = 0; plane < 4; ++plane) {
      // At width 9 a plane row has two bytes and the second holds one pixel, so its low seven bits
      // (0x7F) must be 0. Multiples of 8 have no spare bits.
      EXPECT_EQ(row[plane * image::PlaneBytes(width) + width / 8] & (0xFF >> (width % 8)), 0);
    }
  }
}

// Widths on either side of a byte boundary, and a full screen row.
INSTANTIATE_TEST_SUITE_P(Widths, BgiImageWidths, ::testing::Values(1, 7, 8, 9, 16, 17, 640));

TEST(BgiImage, ATruncatedImageDecodesItsWholeRowsOnly) {
  const std::vector<std::uint8_t> colours(9 * 4, 12);
  const std::vector<std::uint8_t> bytes = image::Encode(9, 4, colours.data());
  // The header and two rows and a half.
  const image::Decoded decoded = image::Decode(bytes.data(), 4 + 8 * 2 + 4);
  ASSERT_EQ(decoded.colours.size(), 36u);
  for (int i = 0; i < 36; ++i) EXPECT_EQ(decoded.colours[i], i < 18 ? 12 : 0) << i;
  EXPECT_EQ(image::Decode(bytes.data(), 3).colours.size(), 0u);
  EXPECT_EQ(image::Decode(nullptr, 100).extent.width, 0);
}

TEST(BgiImage, TheHeaderHoldsTheSidesLessOne) {
  std::uint8_t header[4];
  // 65536 is the largest side that fits: less one it is 0xFFFF. 300 less one is 0x012B, stored low
  // byte first.
  image::WriteHeader(65536, 300, header);
  EXPECT_EQ(header[0], 0xFF);
  EXPECT_EQ(header[1], 0xFF);
  EXPECT_EQ(header[2], 0x2B);
  EXPECT_EQ(header[3], 0x01);
  EXPECT_EQ(image::ReadHeader(header).width, 65536);
  EXPECT_EQ(image::ReadHeader(header).height, 300);
}

}  // namespace
