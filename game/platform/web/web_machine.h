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
#include "game/platform/web/web_speaker.h"

namespace web {

class WebMachine : public platform::Machine {
 public:
  WebMachine();

  std::uint64_t NowMs() override;
  void Sleep(unsigned ms) override;
  void Idle() override;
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
  std::uint64_t NowUs();
  // Where the game's timed steps stand: the end of the last wait while the game goes
  // straight on from it, so that steps do not drift by the browser's lateness.
  std::uint64_t StepTimeUs();
  void PresentIfDue(double msLeft);
  void WaitForInput();

  double startMs_ = 0;
  bool stepping_ = false;
  std::uint64_t stepEndUs_ = 0;
  bool sleptSinceIdle_ = true;
  bool idleFoundNothing_ = false;  // the last turn was an Idle that found no key
  std::uint64_t inputs_ = 0;       // input events so far
  std::uint64_t inputsSeen_ = 0;   // as many as the game has had a chance to look at
  unsigned speakerHz_ = 0;
  bool shownOnce_ = false;
  std::uint64_t shownVersion_ = 0;
  double lastShownMs_ = 0;
  WebSpeaker speaker_;
};

}  // namespace web
