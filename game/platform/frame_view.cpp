/*
 * Places the frame in an output by whole-number scaling and maps output points back through the
 * resulting rectangle.
 */
#include "game/platform/frame_view.h"

#include <algorithm>

#include "game/platform/graphics.h"

namespace platform {

int LargestWholeScale(int areaWidth, int areaHeight) {
  return std::max(1, std::min(areaWidth / bgi::kScreenWidth, areaHeight / bgi::kScreenHeight));
}

ViewRect FitFrame(int outputWidth, int outputHeight) {
  int scale = LargestWholeScale(outputWidth, outputHeight);
  int w = bgi::kScreenWidth * scale, h = bgi::kScreenHeight * scale;
  // An output of 1300 x 1000 gives scale 2 and corner (10, 20); 600 x 400 gives scale 1 and corner
  // (-20, -40).
  return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

ScreenPoint OutputToScreen(const ViewRect& view, int outputX, int outputY) {
  // Floor division, so that the pixels left of the frame land on column 0, not -0.
  auto map = [](int offset, int size, int screenSize) {
    if (offset < 0 || size <= 0) return 0;
    long long scaled = static_cast<long long>(offset) * screenSize / size;
    // With a frame 1280 wide, offset 1279 gives column 639, and 1280 would give 640 but is held at
    // 639.
    return static_cast<int>(std::min<long long>(scaled, screenSize - 1));
  };
  return {map(outputX - view.x, view.w, bgi::kScreenWidth),
          map(outputY - view.y, view.h, bgi::kScreenHeight)};
}

}  // namespace platform
