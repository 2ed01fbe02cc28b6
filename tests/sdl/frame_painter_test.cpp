/*
 * Checks that painting part of a 640 by 480 frame of palette indices into a 32-bit window buffer
 * writes the right pixels and leaves the rest alone. A patterned frame is painted into a buffer
 * prefilled with a marker value. Each window pixel is then mapped back through the fitted view to
 * the frame pixel it should show, or expected to keep the marker.
 */
#include "game/platform/sdl/frame_painter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/platform/frame_view.h"

namespace {

// A frame of a pattern that shows every misplaced pixel: each pixel's colour from its place.
std::vector<std::uint8_t> PatternFrame() {
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(bgi::kScreenWidth) * bgi::kScreenHeight);
  for (int y = 0; y < bgi::kScreenHeight; ++y) {
    for (int x = 0; x < bgi::kScreenWidth; ++x) {
      // One step right adds 7 and one step down adds 3, modulo 16, so a shift of one pixel along
      // either axis changes every colour. Values stay within the 16 palette entries.
      frame[static_cast<std::size_t>(y) * bgi::kScreenWidth + x] =
          static_cast<std::uint8_t>((x * 7 + y * 3) % 16);
    }
  }
  return frame;
}

struct Window {
  int width, height;
  std::vector<std::uint32_t> pixels;
  // The result points into the vector, so pixels must not be resized while it is in use.
  sdl::WindowPixels Pixels() {
    sdl::WindowPixels out{
        reinterpret_cast<std::uint8_t*>(pixels.data()), width * 4, width, height, 4, {}};
    // The low byte keeps the palette index: index 5 is painted as 0xFF000005, which can never
    // equal the marker 0x12345678.
    for (int i = 0; i < 16; ++i) out.colours[i] = 0xFF000000u | static_cast<std::uint32_t>(i);
    return out;
  }
};

TEST(FramePainterTest, PaintsExactlyTheScaledRectangleAndNothingElse) {
  const std::vector<std::uint8_t> frame = PatternFrame();
  struct Case {
    const char* name;
    int width, height;
    bgi::FrameRect rect;
    platform::ViewRect painted;
  };
  const Case cases[] = {
      {"1x, one button", 640, 480, {164, 372, 47, 50}, {164, 372, 47, 50}},
      {"3x, centred on a larger window",
       2000,
       1500,
       {164, 372, 47, 50},
       {40 + 492, 30 + 1116, 141, 150}},
      {"3x, the whole frame", 1920, 1440, {0, 0, 640, 480}, {0, 0, 1920, 1440}},
      {"a window too small for 1x: the middle", 600, 400, {0, 0, 640, 480}, {0, 0, 600, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    constexpr std::uint32_t kUntouched = 0x12345678;
    Window window{
        c.width, c.height,
        std::vector<std::uint32_t>(static_cast<std::size_t>(c.width) * c.height, kUntouched)};
    sdl::WindowPixels out = window.Pixels();
    platform::ViewRect view = platform::FitFrame(c.width, c.height);
    platform::ViewRect painted = sdl::PaintFrameRect(frame.data(), c.rect, view, out);
    EXPECT_EQ(painted.x, c.painted.x);
    EXPECT_EQ(painted.y, c.painted.y);
    EXPECT_EQ(painted.w, c.painted.w);
    EXPECT_EQ(painted.h, c.painted.h);
    const int scale = view.w / bgi::kScreenWidth;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        bool inside = x >= painted.x && x < painted.x + painted.w && y >= painted.y &&
                      y < painted.y + painted.h;
        std::uint32_t want = kUntouched;
        if (inside) {
          // Undoes offset and scale: at 3x with the view at 40, window columns 532 to 534 all give
          // frame column 164.
          int fx = (x - view.x) / scale, fy = (y - view.y) / scale;
          want = 0xFF000000u | frame[static_cast<std::size_t>(fy) * bgi::kScreenWidth + fx];
        }
        // Stops at the first wrong pixel, as the largest case compares three million.
        ASSERT_EQ(window.pixels[static_cast<std::size_t>(y) * c.width + x], want) << x << "," << y;
      }
    }
  }
}

TEST(FramePainterTest, AnEmptyRectanglePaintsNothing) {
  const std::vector<std::uint8_t> frame = PatternFrame();
  Window window{640, 480, std::vector<std::uint32_t>(640 * 480, 7)};
  sdl::WindowPixels out = window.Pixels();
  EXPECT_EQ(sdl::PaintFrameRect(frame.data(), {}, platform::FitFrame(640, 480), out).w, 0);
  for (std::uint32_t pixel : window.pixels) ASSERT_EQ(pixel, 7u);
}

}  // namespace
