// Where the 640 x 480 frame goes in a window of any size, and back from the window to the
// game's screen coordinates.
#pragma once

namespace platform {

struct ViewRect {
  int x, y, w, h;
};

struct ScreenPoint {
  int x, y;
};

// The largest whole scale at which the frame fits in the given area; at least 1.
int LargestWholeScale(int areaWidth, int areaHeight);

// The frame centred in the output at the largest whole scale that fits, and never below
// 1x: scaled by a fraction, the 8-pixel text loses strokes. An output too small for 1x
// shows the middle of the frame.
ViewRect FitFrame(int outputWidth, int outputHeight);

// A point of the output (in output pixels) on the 640 x 480 screen, clamped to its edges.
ScreenPoint OutputToScreen(const ViewRect& view, int outputX, int outputY);

}  // namespace platform
