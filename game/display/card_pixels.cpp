#include "game/display/card_pixels.h"

#include <algorithm>

namespace card_pixels {

namespace {

// Plane order of the image layout and the colour bit each plane carries.
constexpr std::uint8_t kPlaneBits[4] = {8, 4, 2, 1};
constexpr std::size_t kHeaderBytes = 4;

int PlaneBytes(int width) { return (width + 7) / 8; }

}  // namespace

Pixels Blank(int width, int height, std::uint8_t colour) {
  Pixels pixels;
  pixels.width = std::max(width, 0);
  pixels.height = std::max(height, 0);
  pixels.colour.assign(static_cast<std::size_t>(pixels.width) * pixels.height, colour);
  return pixels;
}

Pixels Decode(const PictureData& picture) {
  Pixels pixels = Blank(picture.width, picture.height, 0);
  const std::size_t rowBytes = 4 * static_cast<std::size_t>(PlaneBytes(pixels.width));
  // A picture shorter than its header promises decodes as far as its bytes go.
  for (int y = 0; y < pixels.height; ++y) {
    const std::size_t row = kHeaderBytes + static_cast<std::size_t>(y) * rowBytes;
    for (int plane = 0; plane < 4; ++plane) {
      for (int x = 0; x < pixels.width; ++x) {
        const std::size_t at = row + plane * (rowBytes / 4) + x / 8;
        if (at >= picture.size) return pixels;
        if (picture.data[at] & (0x80 >> (x % 8))) pixels.At(x, y) |= kPlaneBits[plane];
      }
    }
  }
  return pixels;
}

std::vector<unsigned char> Encode(const Pixels& pixels) {
  const int planeBytes = PlaneBytes(pixels.width);
  std::vector<unsigned char> bytes;
  bytes.reserve(kHeaderBytes + 4 * static_cast<std::size_t>(planeBytes) * pixels.height + 2);
  const int w = pixels.width - 1, h = pixels.height - 1;
  bytes.push_back(static_cast<unsigned char>(w & 0xFF));
  bytes.push_back(static_cast<unsigned char>((w >> 8) & 0xFF));
  bytes.push_back(static_cast<unsigned char>(h & 0xFF));
  bytes.push_back(static_cast<unsigned char>((h >> 8) & 0xFF));
  for (int y = 0; y < pixels.height; ++y) {
    for (std::uint8_t bit : kPlaneBits) {
      for (int i = 0; i < planeBytes; ++i) {
        unsigned char byte = 0;
        for (int k = 0; k < 8; ++k) {
          const int x = i * 8 + k;
          if (x < pixels.width && (pixels.At(x, y) & bit))
            byte |= static_cast<unsigned char>(0x80 >> k);
        }
        bytes.push_back(byte);
      }
    }
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

Pixels Turned(const Pixels& pixels) {
  Pixels turned = pixels;
  std::reverse(turned.colour.begin(), turned.colour.end());
  return turned;
}

Pixels Recoloured(Pixels pixels, std::uint8_t from, std::uint8_t to) {
  std::replace(pixels.colour.begin(), pixels.colour.end(), from, to);
  return pixels;
}

void Overlay(Pixels& target, const Pixels& source, int x, int y, std::uint8_t transparent) {
  for (int sy = 0; sy < source.height; ++sy) {
    const int ty = y + sy;
    if (ty < 0 || ty >= target.height) continue;
    for (int sx = 0; sx < source.width; ++sx) {
      const int tx = x + sx;
      if (tx < 0 || tx >= target.width) continue;
      const std::uint8_t colour = source.At(sx, sy);
      if (colour != transparent) target.At(tx, ty) = colour;
    }
  }
}

}  // namespace card_pixels
