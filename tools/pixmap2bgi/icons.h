// Icons made from pixmaps: Windows .ico files and PNG files for the desktop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/pixmap2bgi/pixmap.h"

namespace pixmap {

// One icon with one 16-colour image per pixmap (1 to 256 pixels a side), in the order
// given; transparent pixels are set in the image's mask.
bool IcoFile(const std::vector<Pixmap>& pixmaps, std::vector<std::uint8_t>& out,
             std::string& error);

// The largest square pixmap whose side divides size, which scaled by whole pixels gives the
// size x size image; nullptr (and error set) when there is none.
const Pixmap* SquareSourceFor(const std::vector<Pixmap>& pixmaps, int size, std::string& error);

// A size x size PNG (palette, transparency kept) from the largest square pixmap whose side
// divides size, every pixel repeated by whole pixels: never blurred, never resampled.
bool PngFile(const std::vector<Pixmap>& pixmaps, int size, std::vector<std::uint8_t>& out,
             std::string& error);

}  // namespace pixmap
