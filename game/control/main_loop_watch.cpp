/*
 * Holds one callback and runs it synchronously when told.
 */
#include "game/control/main_loop_watch.h"

namespace {
MainLoopListener mainLoopListener = nullptr;
}  // namespace

// Replaces the earlier listener; nullptr turns telling off.
void SetMainLoopListener(MainLoopListener listener) { mainLoopListener = listener; }

void TellMainLoopLook() {
  if (mainLoopListener) mainLoopListener();
}
