// The players' machine on Linux: one SDL2 window showing the framebuffer, the keyboard and
// mouse delivered to the console and the mouse driver, real time, and the speaker on SDL audio.
//
// Environment hooks, for benchmarks and tests (they change nothing the player sees):
//   CARDOVAN_FRAME_LOG=FILE  appends one line per presented frame:
//                            "present WALL_US GAME_MS FRAME_VERSION X Y W H", WALL_US being
//                            the wall clock in microseconds since the epoch and X Y W H the
//                            rectangle of the frame sent to the window; and "idle WALL_US" when
//                            the game, every frame shown, waits for input with nothing else
//                            to do (once until the next frame): the picture has settled.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/platform/frame_pacer.h"
#include "game/platform/frame_view.h"
#include "game/platform/sdl/desktop_identity.h"
#include "game/platform/sdl/display_watch.h"
#include "game/platform/sdl/sdl_speaker.h"
#include "game/platform/window_machine.h"

namespace sdl {

class SdlMachine : public platform::WindowMachine {
 public:
  // The window, showing icon, or nullptr with the reason in error (no display, for one).
  static std::unique_ptr<SdlMachine> Open(const WindowIcon& icon, std::string& error);
  ~SdlMachine() override;

  std::uint64_t NowUs() override;  // the game's clock in microseconds
  void PointerVisibilityChanged(bool visible) override;
  [[noreturn]] void Exit(int code) override;

 private:
  SdlMachine() = default;
  bool Create(const WindowIcon& icon, std::string& error);
  // At the largest whole scale whose window, frame included, fits the usable area.
  void FitWindowToDesktop(const SDL_Rect& usable, int scale);
  // Once the window manager's frame is known, the window at the largest whole scale that
  // fits with it; true when that is settled (done, or no longer to do).
  bool FitToFrame();
  void Shutdown();
  void PumpEvents() override;
  void WaitForEventsUntil(std::uint64_t deadlineUs) override;
  void SpeakerChangedAt(std::uint64_t stepUs, unsigned hz) override;
  // Each returns true when one of the events it handled was input for the game.
  bool HandleQueuedEvents();  // the events SDL holds already, without reading the display
  bool ReadDisplayEvents();   // every event the display has
  // Waits up to us (kForever: no limit) for an event, then handles all there are.
  bool WaitForEvents(std::uint64_t us);
  bool HandleEvent(const SDL_Event& event);
  bool HandleInputOrWindowEvent(const SDL_Event& event);
  bool FrameWanted() const;
  // Exposed, resized, fullscreen: the whole frame goes to the window next.
  void WindowStale();
  // deadlineMs: when the wait that presents ends; 0 for a wait without an end (Idle).
  void PresentIfDue(std::uint64_t deadlineMs = 0);
  void Present();
  void ToggleFullscreen();
  platform::ScreenPoint MouseToScreen(int windowX, int windowY);

  SDL_Window* window_ = nullptr;
  SDL_Surface* shownSurface_ = nullptr;  // the window's pixels the last frame went into
  std::uint64_t startCounter_ = 0;
  std::uint64_t counterHz_ = 1;
  platform::FramePacer pacer_;
  bool wholeFrame_ = true;             // the window needs the whole frame, not only what changed
  std::uint64_t presentCostMs_ = 1;    // how long the last frame took to show, rounded up
  std::uint64_t deferredSinceMs_ = 0;  // 1 + when a changed frame was first put off; 0: none
  bool speakerStarted_ = false;
  bool lastWaitTimedOut_ = false;
  // Fullscreen without a window manager: the window itself covers the display.
  bool windowManager_ = true;
  bool coveringDisplay_ = false;
  SDL_Rect windowedRect_{};
  bool fitPending_ = false;  // the scale waits for the window manager's frame
  SDL_Rect fitUsable_{};
  int fitScale_ = 1;
  DisplayWatch display_;
  bool pumpDue_ = true;  // SDL talked to the display since it was last read
  std::uint64_t lastPumpMs_ = 0;
  std::uint64_t eventsSeen_ = 0;
  SdlSpeaker speaker_;
  std::FILE* frameLog_ = nullptr;
  bool idleLogged_ = false;  // the frame log's last line says the game waits for input
  void LogIdle();
};

}  // namespace sdl
