// Helpers for the table display's tests: screen snapshots and the pixels of a picture.
#pragma once

#include <cstdint>
#include <vector>

#include "cardovan_pictures.h"
#include "game/platform/bgi_image.h"
#include "game/platform/graphics.h"

namespace table_test {

inline std::vector<std::uint8_t> Screen() {
  const std::uint8_t* fb = bgi::FrameBuffer();
  return {fb, fb + bgi::kScreenWidth * bgi::kScreenHeight};
}

// The colour of pixel (x, y) of a picture, read back from its image bytes.
inline int PicturePixel(const PictureData& picture, int x, int y) {
  return bgi::image::ColourAt(bgi::image::Row(picture.data, picture.width, y), picture.width, x);
}

// True when the screen shows the picture with its top-left corner at (x, y); only its
// first rows when rows is given.
inline bool PictureShownAt(const PictureData& picture, int x, int y, int rows = -1) {
  const int shownRows = rows < 0 || rows > picture.height ? picture.height : rows;
  for (int j = 0; j < shownRows; ++j) {
    for (int i = 0; i < picture.width; ++i) {
      if (bgi::GetPixel(x + i, y + j) != PicturePixel(picture, i, j)) return false;
    }
  }
  return true;
}

// Pixels that differ between two snapshots, as (x, y) pairs.
inline std::vector<std::pair<int, int>> Differences(const std::vector<std::uint8_t>& a,
                                                    const std::vector<std::uint8_t>& b) {
  std::vector<std::pair<int, int>> out;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) {
      out.emplace_back(static_cast<int>(i % bgi::kScreenWidth),
                       static_cast<int>(i / bgi::kScreenWidth));
    }
  }
  return out;
}

}  // namespace table_test
