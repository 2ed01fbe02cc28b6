// The game's icon for its window at several sizes, laid out as the X property _NET_WM_ICON
// wants it: for each image its width, its height, then its pixels row by row as 0xAARRGGBB
// (a transparent pixel is 0). The build draws it from the icon's pixmaps (pixmap2bgi).
#pragma once

#include <cstddef>
#include <cstdint>

namespace icons {

extern const std::uint32_t kWindowIcon[];
extern const std::size_t kWindowIconWords;

}  // namespace icons
