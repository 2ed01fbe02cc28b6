/*
 * Turns a rectangle of colour numbers into window pixels, each frame pixel becoming a square of
 * scale by scale. PaintFrameRect clips in window coordinates first and derives the source
 * positions back from them, so a view partly outside the window takes the same path. Store then
 * writes each looked-up colour at the window's pixel width.
 */
#include "game/platform/sdl/frame_painter.h"

#include <algorithm>
#include <cstring>

namespace sdl {
namespace {

// Copying through memcpy lets at have any alignment.
void Store(std::uint8_t* at, int bytes, std::uint32_t value) {
  switch (bytes) {
    case 4: {
      std::memcpy(at, &value, 4);
      break;
    }
    case 2: {
      auto v = static_cast<std::uint16_t>(value);
      std::memcpy(at, &v, 2);
      break;
    }
    case 3:
      // The window's byte order: the value's low three bytes as they lie in memory.
      at[0] = static_cast<std::uint8_t>(value);
      at[1] = static_cast<std::uint8_t>(value >> 8);
      at[2] = static_cast<std::uint8_t>(value >> 16);
      break;
    default:
      *at = static_cast<std::uint8_t>(value);
      break;
  }
}

}  // namespace

platform::ViewRect PaintFrameRect(const std::uint8_t* frame, const bgi::FrameRect& rect,
                                  const platform::ViewRect& view, WindowPixels& out) {
  const int scale = std::max(1, view.w / bgi::kScreenWidth);
  const int left = std::max(0, view.x + rect.x * scale);
  const int top = std::max(0, view.y + rect.y * scale);
  const int right = std::min(out.width, view.x + (rect.x + rect.w) * scale);
  const int bottom = std::min(out.height, view.y + (rect.y + rect.h) * scale);
  if (rect.Empty() || left >= right || top >= bottom) return {0, 0, 0, 0};
  const int bytes = out.bytesPerPixel;
  const std::size_t rowBytes = static_cast<std::size_t>(right - left) * bytes;
  for (int y = top; y < bottom; ++y) {
    std::uint8_t* row = out.pixels + static_cast<std::ptrdiff_t>(y) * out.pitch +
                        static_cast<std::ptrdiff_t>(left) * bytes;
    // The rows of one frame row after its first are copies of it.
    if (y > top && (y - view.y) % scale != 0) {
      // The row above was painted in this call, since y > top; a clipped top row inside a frame
      // row is converted instead.
      std::memcpy(row, row - out.pitch, rowBytes);
      continue;
    }
    const std::uint8_t* source =
        frame + static_cast<std::size_t>((y - view.y) / scale) * bgi::kScreenWidth;
    // Clipping may start inside a scaled pixel: with scale 2 and view.x -3, left 0 gives column 1,
    // phase 1.
    int column = (left - view.x) / scale, phase = (left - view.x) % scale;
    std::uint32_t value = out.colours[source[column] & 0x0F];
    for (int x = left; x < right; ++x, row += bytes) {
      Store(row, bytes, value);
      // Without the x + 1 test, the last pixel could fetch a source column beyond the rectangle.
      if (++phase == scale && x + 1 < right) {
        phase = 0;
        value = out.colours[source[++column] & 0x0F];
      }
    }
  }
  return {left, top, right - left, bottom - top};
}

}  // namespace sdl
