// When a window shows the frame again: only when the frame or the window changed, and at
// most about 60 times a second, so that a burst of drawing costs one present, not hundreds.
#pragma once

#include <cstdint>

namespace platform {

class FramePacer {
 public:
  static constexpr unsigned kFrameIntervalMs = 16;

  // The window must be drawn again whatever the frame holds (exposed, resized).
  void WindowStale() { windowStale_ = true; }
  // The frame or the window differs from what the window shows.
  bool FrameWanted() const;
  // How long the cap holds the next present back; 0 when it may go now.
  unsigned MsUntilAllowed(std::uint64_t nowMs) const;
  bool Due(std::uint64_t nowMs) const { return FrameWanted() && MsUntilAllowed(nowMs) == 0; }
  // The window now shows frame version `version`, presented at nowMs.
  void Presented(std::uint64_t version, std::uint64_t nowMs);
  bool PresentedOnce() const { return presentedOnce_; }
  std::uint64_t ShownVersion() const { return shownVersion_; }

 private:
  std::uint64_t shownVersion_ = 0;
  bool windowStale_ = true;
  bool presentedOnce_ = false;
  std::uint64_t lastPresentMs_ = 0;
};

}  // namespace platform
