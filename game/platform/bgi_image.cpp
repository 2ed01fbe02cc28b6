/*
 * Converts between one byte per pixel and the planar image, where the four bits of a pixel lie in
 * four separate planes. Encode writes the header and has EncodeRow pack each row; Decode takes the
 * size from the header and collects each pixel with ColourAt. Both find their rows through Row, so
 * the two directions agree on the layout.
 */
#include "game/platform/bgi_image.h"

namespace bgi::image {

void WriteHeader(int width, int height, std::uint8_t* image) {
  // A width of 640 is stored as 639, or 0x027F: first the byte 7F, then 02.
  const unsigned w = static_cast<unsigned>(width - 1), h = static_cast<unsigned>(height - 1);
  image[0] = static_cast<std::uint8_t>(w & 0xFF);
  image[1] = static_cast<std::uint8_t>(w >> 8 & 0xFF);
  image[2] = static_cast<std::uint8_t>(h & 0xFF);
  image[3] = static_cast<std::uint8_t>(h >> 8 & 0xFF);
}

Extent ReadHeader(const std::uint8_t* image) {
  // Four zero bytes read as 1 x 1, so a header never yields an empty extent.
  return {(image[0] | image[1] << 8) + 1, (image[2] | image[3] << 8) + 1};
}

void EncodeRow(const std::uint8_t* colours, int width, std::uint8_t* row) {
  const std::size_t planeBytes = PlaneBytes(width);
  for (std::size_t byte = 0; byte < planeBytes; ++byte) {
    // Colour bits 3, 2, 1, 0 go to the planes intensity, red, green, blue.
    unsigned intensity = 0, red = 0, green = 0, blue = 0;
    // With width 10 the second byte has first = 8 and count = 2; the shift by 6 then puts pixel 8
    // in bit 7 and pixel 9 in bit 6.
    const int first = static_cast<int>(byte * 8);
    const int count = width - first < 8 ? width - first : 8;
    for (int k = 0; k < count; ++k) {
      const unsigned colour = colours[first + k];
      intensity = intensity << 1 | (colour >> 3 & 1);
      red = red << 1 | (colour >> 2 & 1);
      green = green << 1 | (colour >> 1 & 1);
      blue = blue << 1 | (colour & 1);
    }
    const int pad = 8 - count;  // the bits past the last pixel stay clear
    row[byte] = static_cast<std::uint8_t>(intensity << pad);
    row[planeBytes + byte] = static_cast<std::uint8_t>(red << pad);
    row[2 * planeBytes + byte] = static_cast<std::uint8_t>(green << pad);
    row[3 * planeBytes + byte] = static_cast<std::uint8_t>(blue << pad);
  }
}

std::vector<std::uint8_t> Encode(int width, int height, const std::uint8_t* colours) {
  // The zero fill also supplies the padding at the end, which no row writes.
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
    // At width 10 a row takes 8 bytes, so row 2 needs 4 + 3 * 8 = 28 bytes; the trailing padding
    // may be absent.
    if (kHeaderBytes + (static_cast<std::size_t>(y) + 1) * RowBytes(width) > size) break;
    const std::uint8_t* row = Row(image, width, y);
    std::uint8_t* out = decoded.colours.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) out[x] = ColourAt(row, width, x);
  }
  return decoded;
}

}  // namespace bgi::image
