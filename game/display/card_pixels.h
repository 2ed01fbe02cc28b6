// Pixel-level building of card pictures at set-up: reading a carried BGI image into colour
// numbers, turning, recolouring and overlaying, and writing the BGI image layout back.
#pragma once

#include <cstdint>
#include <vector>

#include "cardovan_pictures.h"

namespace card_pixels {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> colour;  // row by row, palette numbers 0..15

  std::uint8_t At(int x, int y) const { return colour[static_cast<std::size_t>(y * width + x)]; }
  std::uint8_t& At(int x, int y) { return colour[static_cast<std::size_t>(y * width + x)]; }
};

Pixels Blank(int width, int height, std::uint8_t colour);
Pixels Decode(const PictureData& picture);
// In the BGI image layout (game/platform/bgi_image.h).
std::vector<unsigned char> Encode(const Pixels& pixels);
// Rotated by 180 degrees.
Pixels Turned(const Pixels& pixels);
Pixels Recoloured(Pixels pixels, std::uint8_t from, std::uint8_t to);
// Copies every pixel of source that is not the transparent colour, clipped to target.
void Overlay(Pixels& target, const Pixels& source, int x, int y, std::uint8_t transparent);

}  // namespace card_pixels
