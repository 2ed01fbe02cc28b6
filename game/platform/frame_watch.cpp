#include "game/platform/frame_watch.h"

#include <cstdlib>

#include "game/platform/graphics.h"

namespace platform {

void FrameWatchingMachine::Exit(int code) {
  inner_.Exit(code);
  std::abort();  // never reached: the machine's Exit does not return
}

void FrameWatchingMachine::Look() {
  std::uint64_t version = bgi::FrameVersion();
  if (seen_ && version == seenVersion_) return;
  seen_ = true;
  seenVersion_ = version;
  if (changed_) changed_();
}

}  // namespace platform
