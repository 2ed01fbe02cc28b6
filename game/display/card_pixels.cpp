/*
 * Unpacks BGI images into arrays of one byte per pixel, edits them there, and packs the result
 * back into the layout that PutImage draws.
 */
#include "game/display/card_pixels.h"

#include <algorithm>
#include <utility>

#include "game/platform/bgi_image.h"

namespace card_pixels {

Pixels Blank(int width, int height, std::uint8_t colour) {
  Pixels pixels;
  pixels.width = std::max(width, 0);
  pixels.height = std::max(height, 0);
  pixels.colour.assign(static_cast<std::size_t>(pixels.width) * pixels.height, colour);
  return pixels;
}

Pixels Decode(const PictureData& picture) {
  // A picture shorter than its header promises decodes as far as its bytes go.
  bgi::image::Decoded decoded = bgi::image::Decode(picture.data, picture.size);
  Pixels pixels;
  pixels.width = decoded.extent.width;
  pixels.height = decoded.extent.height;
  pixels.colour = std::move(decoded.colours);
  return pixels;
}

std::vector<unsigned char> Encode(const Pixels& pixels) {
  return bgi::image::Encode(pixels.width, pixels.height, pixels.colour.data());
}

Pixels Turned(const Pixels& pixels) {
  Pixels turned = pixels;
  // Reversing the row-by-row array sends (x, y) to (width - 1 - x, height - 1 - y), a half turn.
  // In a 3 x 2 picture, index 0 goes to index 5.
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
    // Parts outside the target are skipped, not wrapped: a pip placed at row -2 loses its first
    // two rows, which At would otherwise look up at negative indices.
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
