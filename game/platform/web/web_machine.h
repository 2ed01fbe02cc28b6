// The players' machine in a browser: the framebuffer on the page's canvas, the keyboard and
// mouse delivered to the console and the mouse driver, real time, and the speaker on
// WebAudio. The game's blocking waits yield to the browser (the build uses Asyncify).
//
// For tests and benchmarks the page's window.cardovan tells whether the game waits for
// input (waiting), when it first did (firstWaitMs, on the page's clock: the About window is
// on the canvas then), how many frames it has shown (frames) and whether it has ended
// (ended).
#pragma once

#include <emscripten/html5.h>

#include <cstdint>

#include "game/platform/machine.h"
#include "game/platform/wait_policy.h"
#include "game/platform/web/web_speaker.h"

namespace web {

class WebMachine : public platform::Machine, private platform::EventSource {
 public:
  WebMachine();

  std::uint64_t NowMs() override;
  void Sleep(unsigned ms) override { waits_.Sleep(ms); }
  void SleepBeforeLook(unsigned ms) override { waits_.SleepBeforeLook(ms); }
  void Idle() override { waits_.Idle(); }
  void SpeakerChanged(unsigned hz) override;
  void PointerVisibilityChanged(bool visible) override;
  bool MousePresent() override { return true; }
  [[noreturn]] void Exit(int code) override;

 private:
  static EM_BOOL OnKeyDown(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnMouseDown(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnMouseUp(int type, const EmscriptenMouseEvent* event, void* self);
  void InputArrived();
  void DeliverMouse(std::uint16_t condition, std::uint16_t buttons, long targetX, long targetY);
  std::uint64_t NowUs() override;
  // Events come in while the page has its turn: a pump only shows a frame that is due.
  void PumpEvents() override;
  void WaitForEventsUntil(std::uint64_t deadlineUs) override;
  void PresentIfDue(double msLeft);

  double startMs_ = 0;
  // Steps are measured from the end of the last one, so that they do not drift by the
  // browser's lateness.
  platform::WaitPolicy waits_;
  unsigned speakerHz_ = 0;
  bool shownOnce_ = false;
  std::uint64_t shownVersion_ = 0;
  double lastShownMs_ = 0;
  WebSpeaker speaker_;
};

}  // namespace web
