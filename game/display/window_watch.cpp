/*
 * Holds a single listener pointer and forwards each announcement to it unless it is null.
 */
#include "game/display/window_watch.h"

namespace {
WindowListener windowListener = nullptr;
}  // namespace

void SetWindowListener(WindowListener listener) { windowListener = listener; }

void TellOpenWindow(OpenWindow window, int page) {
  if (windowListener) windowListener(window, page);
}
