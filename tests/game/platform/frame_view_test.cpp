#include "game/platform/frame_view.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameView, LargestWholeScaleOfCommonDesktops) {
  struct Case {
    int w, h, scale;
  } cases[] = {
      {640, 480, 1},    // the virtual display of the tests
      {1920, 1040, 2},  // full HD less a panel: the height decides
      {1600, 1200, 2}, {2560, 1440, 3}, {3840, 2160, 4}, {1279, 960, 1},  // one pixel short of 2x
      {300, 200, 1},  // smaller than the frame: never below 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::LargestWholeScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
  }
}

TEST(FrameView, FitKeepsTheAspectCentredAtAWholeScale) {
  struct Case {
    int w, h;
    platform::ViewRect view;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},       {1280, 960, {0, 0, 1280, 960}},
      {1000, 1000, {180, 260, 640, 480}},  // room for 1.5x: stays at 1x, letterboxed
      {2000, 1000, {360, 20, 1280, 960}},  // pillarboxed at 2x
      {320, 480, {-160, 0, 640, 480}},     // too narrow for 1x: still 1x, the middle shown
      {620, 465, {-10, -7, 640, 480}},     // a window squeezed by a small desktop
      {640, 240, {0, -120, 640, 480}},
  };
  for (const Case& c : cases) {
    platform::ViewRect v = platform::FitFrame(c.w, c.h);
    EXPECT_EQ(v.x, c.view.x) << c.w << "x" << c.h;
    EXPECT_EQ(v.y, c.view.y) << c.w << "x" << c.h;
    EXPECT_EQ(v.w, c.view.w) << c.w << "x" << c.h;
    EXPECT_EQ(v.h, c.view.h) << c.w << "x" << c.h;
  }
}

TEST(FrameView, OutputPointsMapOntoTheScreenAndClamp) {
  platform::ViewRect view{360, 20, 1280, 960};  // 2x with bars left and right
  struct Case {
    int x, y, sx, sy;
  } cases[] = {
      {360, 20, 0, 0},
      {361, 21, 0, 0},
      {362, 22, 1, 1},
      {1639, 979, 639, 479},                    // last output pixel of the frame
      {0, 0, 0, 0},                             // in the left bar
      {1999, 999, 639, 479},                    // in the right bar
      {360 + 2 * 186, 20 + 2 * 396, 186, 396},  // a button, whatever the scale
  };
  for (const Case& c : cases) {
    platform::ScreenPoint p = platform::OutputToScreen(view, c.x, c.y);
    EXPECT_EQ(p.x, c.sx) << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.sy) << c.x << "," << c.y;
  }
  // A frame wider than its output: the output's corner is inside the frame.
  platform::ViewRect cut{-10, -7, 640, 480};
  platform::ScreenPoint corner = platform::OutputToScreen(cut, 0, 0);
  EXPECT_EQ(corner.x, 10);
  EXPECT_EQ(corner.y, 7);
}

}  // namespace
