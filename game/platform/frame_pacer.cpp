/*
 * Compares the drawing layer's frame version and the clock with what Presented last recorded, so
 * the cap works only if each present is reported there.
 */
#include "game/platform/frame_pacer.h"

#include "game/platform/machine.h"

namespace platform {

bool FramePacer::FrameWanted() const {
  return windowStale_ || bgi::FrameVersion() != shownVersion_;
}

unsigned FramePacer::MsUntilAllowed(std::uint64_t nowMs) const {
  // Before the first present, lastPresentMs_ holds no real time to count from.
  if (!presentedOnce_) return 0;
  std::uint64_t since = nowMs - lastPresentMs_;
  return since >= kFrameIntervalMs ? 0 : static_cast<unsigned>(kFrameIntervalMs - since);
}

void FramePacer::Presented(std::uint64_t version, std::uint64_t nowMs) {
  shownVersion_ = version;
  windowStale_ = false;
  presentedOnce_ = true;
  lastPresentMs_ = nowMs;
}

}  // namespace platform
