#include "game/platform/bgi_image.h"

#include <cstring>

namespace bgi::image {

void WriteHeader(int width, int height, std::uint8_t* image) {
  const unsigned w = static_cast<unsigned>(width - 1), h = static_cast<unsigned>(height - 1);
  image[0] = static_cast<std::uint8_t>(w & 0xFF);
  image[1] = static_cast<std::uint8_t>(w >> 8 & 0xFF);
  image[2] = static_cast<std::uint8_t>(h & 0xFF);
  image[3] = static_cast<std::uint8_t>(h >> 8 & 0xFF);
}

Extent ReadHeader(const std::uint8_t* image) {
  return {(image[0] | image[1] << 8) + 1, (image[2] | image[3] << 8) + 1};
}

void EncodeRow(const std::uint8_t* colours, int width, std::uint8_t* row) {
  const std::size_t planeBytes = PlaneBytes(width);
  std::memset(row, 0, 4 * planeBytes);
  for (int x = 0; x < width; ++x) {
    const std::size_t byte = static_cast<std::size_t>(x) / 8;
    const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
    const std::uint8_t colour = colours[x];
    // Colour bits 3, 2, 1, 0 go to the planes intensity, red, green, blue.
    for (int plane = 0; plane < 4; ++plane) {
      if (colour >> (3 - plane) & 1) row[plane * planeBytes + byte] |= bit;
    }
  }
}

std::vector<std::uint8_t> Encode(int width, int height, const std::uint8_t* colours) {
  std::vector<std::uint8_t> image(ImageBytes(width, height), 0);
  WriteHeader(width, height, image.data());
  for (int y = 0; y < height; ++y) {
    EncodeRow(colours + static_cast<std::size_t>(y) * width, width, Row(image.data(), width, y));
  }
  return image;
}

Decoded Decode(const std::uint8_t* image, std::size_t size) {
  Decoded decoded;
  if (image == nullptr || size < kHeaderBytes) return decoded;
  decoded.extent = ReadHeader(image);
  const int width = decoded.extent.width, height = decoded.extent.height;
  decoded.colours.assign(static_cast<std::size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    if (kHeaderBytes + (static_cast<std::size_t>(y) + 1) * RowBytes(width) > size) break;
    const std::uint8_t* row = Row(image, width, y);
    std::uint8_t* out = decoded.colours.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) out[x] = ColourAt(row, width, x);
  }
  return decoded;
}

}  // namespace bgi::image
