#include "game/platform/frame_view.h"

#include <algorithm>

#include "game/platform/graphics.h"

namespace sdl {

int LargestWholeScale(int areaWidth, int areaHeight) {
  return std::max(1, std::min(areaWidth / bgi::kScreenWidth, areaHeight / bgi::kScreenHeight));
}

ViewRect FitFrame(int outputWidth, int outputHeight) {
  outputWidth = std::max(outputWidth, 1);
  outputHeight = std::max(outputHeight, 1);
  int w, h;
  if (outputWidth >= bgi::kScreenWidth && outputHeight >= bgi::kScreenHeight) {
    int scale = LargestWholeScale(outputWidth, outputHeight);
    w = bgi::kScreenWidth * scale;
    h = bgi::kScreenHeight * scale;
  } else if (outputWidth * bgi::kScreenHeight <= outputHeight * bgi::kScreenWidth) {
    w = outputWidth;
    h = std::max(1, outputWidth * bgi::kScreenHeight / bgi::kScreenWidth);
  } else {
    h = outputHeight;
    w = std::max(1, outputHeight * bgi::kScreenWidth / bgi::kScreenHeight);
  }
  return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

ScreenPoint OutputToScreen(const ViewRect& view, int outputX, int outputY) {
  // Floor division, so that the pixels left of the frame land on column 0, not -0.
  auto map = [](int offset, int size, int screenSize) {
    if (offset < 0 || size <= 0) return 0;
    long long scaled = static_cast<long long>(offset) * screenSize / size;
    return static_cast<int>(std::min<long long>(scaled, screenSize - 1));
  };
  return {map(outputX - view.x, view.w, bgi::kScreenWidth),
          map(outputY - view.y, view.h, bgi::kScreenHeight)};
}

}  // namespace sdl
