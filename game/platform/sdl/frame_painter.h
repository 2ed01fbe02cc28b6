// Paints a rectangle of the game's frame, scaled by a whole factor, into a window's pixels in
// the window's own pixel format: what changed is converted and scaled once, straight into the
// pixels the window system shows, and nothing else is touched.
#pragma once

#include <cstdint>

#include "game/platform/frame_view.h"
#include "game/platform/graphics.h"
#include "game/platform/machine.h"

namespace sdl {

struct WindowPixels {
  std::uint8_t* pixels;
  int pitch;                  // bytes from one row to the next
  int width, height;          // in pixels
  int bytesPerPixel;          // 1 to 4
  std::uint32_t colours[16];  // each colour number as a pixel value of the window
};

// The frame's pixels of rect, where view places the frame (view.w = 640 x the scale); clipped
// to the window. Returns the window's rectangle painted (w 0: none).
platform::ViewRect PaintFrameRect(const std::uint8_t* frame, const bgi::FrameRect& rect,
                                  const platform::ViewRect& view, WindowPixels& out);

}  // namespace sdl
