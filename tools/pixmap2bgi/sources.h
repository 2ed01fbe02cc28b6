// C++ sources made from pixmaps: the game's pictures as BGI images, and bitmap fonts.
#pragma once

#include <string>
#include <vector>

#include "tools/pixmap2bgi/pixmap.h"

namespace pixmap {

struct Source {
  std::string header;
  std::string code;
};

// The pictures header (header_name is how code includes it) and its definitions: one
// PictureData per pixmap, named after its file. Pictures are opaque: a transparent pixel,
// a name that is not an identifier or used twice, or a side beyond 65536 is an error.
bool PictureSources(const std::vector<Pixmap>& pixmaps, const std::string& header_name, Source& out,
                    std::string& error);

// A bitmap font: a column of 8 x 8 glyph cells, top first; '.' is a clear pixel and 'w' a
// set one. The header holds the cells' rows as bytes, the leftmost pixel in the most
// significant bit, in an array named after the file.
bool FontHeader(const Pixmap& pixmap, std::string& out, std::string& error);

// The window icon's definitions (declared by game/icons/window_icon.h): for each size in
// turn its width, its height and its pixels as 0xAARRGGBB, a transparent one 0, each image
// scaled by whole pixels from the largest square pixmap whose side divides the size.
bool WindowIconSource(const std::vector<Pixmap>& pixmaps, const std::vector<int>& sizes,
                      std::string& out, std::string& error);

}  // namespace pixmap
