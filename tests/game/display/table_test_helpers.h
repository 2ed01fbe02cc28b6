// Helpers for the table display's tests: screen snapshots and the pixels of a picture.
#pragma once

#include <cstdint>
#include <vector>

#include "cardovan_pictures.h"
#include "game/platform/bgi_image.h"
#include "game/platform/graphics.h"
#include "tests/support/screen.h"

namespace table_test {

using screen_test::Differences;
using screen_test::SameScreen;
using screen_test::Screen;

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

}  // namespace table_test
