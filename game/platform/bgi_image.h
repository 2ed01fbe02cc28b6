// The BGI image layout, the one that GetImage writes and PutImage reads and that the game
// carries its pictures in: a 16-bit width - 1 and a 16-bit height - 1 (little endian), then
// for every pixel row four bit planes of ceil(width / 8) bytes each, in the order
// intensity, red, green, blue, the leftmost pixel in the most significant bit, then two
// bytes of padding. Everything that reads or writes the layout goes through here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bgi::image {

constexpr std::size_t kHeaderBytes = 4;
constexpr std::size_t kPaddingBytes = 2;
// The header holds width - 1 and height - 1 in 16 bits each.
constexpr int kMaxSide = 65536;

constexpr std::size_t PlaneBytes(int width) {
  return width <= 0 ? 0 : (static_cast<std::size_t>(width) + 7) / 8;
}
constexpr std::size_t RowBytes(int width) { return 4 * PlaneBytes(width); }
// Bytes of a whole image of width x height pixels, header and padding included.
constexpr std::size_t ImageBytes(int width, int height) {
  return kHeaderBytes + RowBytes(width) * static_cast<std::size_t>(height < 0 ? 0 : height) +
         kPaddingBytes;
}

struct Extent {
  int width = 0;
  int height = 0;
};

// width and height must lie in 1..kMaxSide.
void WriteHeader(int width, int height, std::uint8_t* image);
Extent ReadHeader(const std::uint8_t* image);

inline const std::uint8_t* Row(const std::uint8_t* image, int width, int y) {
  return image + kHeaderBytes + static_cast<std::size_t>(y) * RowBytes(width);
}
inline std::uint8_t* Row(std::uint8_t* image, int width, int y) {
  return image + kHeaderBytes + static_cast<std::size_t>(y) * RowBytes(width);
}

// The colour number (0..15) of pixel x of one row of an image width pixels wide.
inline std::uint8_t ColourAt(const std::uint8_t* row, int width, int x) {
  const std::size_t planeBytes = PlaneBytes(width);
  const std::size_t byte = static_cast<std::size_t>(x) / 8;
  const int shift = 7 - x % 8;
  return static_cast<std::uint8_t>(
      (row[byte] >> shift & 1) << 3 | (row[planeBytes + byte] >> shift & 1) << 2 |
      (row[2 * planeBytes + byte] >> shift & 1) << 1 | (row[3 * planeBytes + byte] >> shift & 1));
}

// Packs width colour numbers (only their low four bits count) into one row's four planes;
// the bits past the last pixel are clear.
void EncodeRow(const std::uint8_t* colours, int width, std::uint8_t* row);

// A whole image from colour numbers row by row (width * height of them).
std::vector<std::uint8_t> Encode(int width, int height, const std::uint8_t* colours);

// Colour numbers row by row of an image of size bytes. Rows that the bytes do not hold
// completely stay 0; an image too short for its header gives an empty extent.
struct Decoded {
  Extent extent;
  std::vector<std::uint8_t> colours;
};
Decoded Decode(const std::uint8_t* image, std::size_t size);

}  // namespace bgi::image
