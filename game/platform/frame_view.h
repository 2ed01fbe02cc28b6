// Where the 640 x 480 frame goes in a window of any size, and back from the window to the
// game's screen coordinates.
#pragma once

namespace sdl {

struct ViewRect {
  int x, y, w, h;
};

struct ScreenPoint {
  int x, y;
};

// The largest whole scale at which the frame fits in the given area; at least 1.
int LargestWholeScale(int areaWidth, int areaHeight);

// The frame centred in the output, aspect kept: at the largest whole scale when the frame
// fits at 1x, otherwise shrunk to fit.
ViewRect FitFrame(int outputWidth, int outputHeight);

// A point of the output (in output pixels) on the 640 x 480 screen, clamped to its edges.
ScreenPoint OutputToScreen(const ViewRect& view, int outputX, int outputY);

}  // namespace sdl
