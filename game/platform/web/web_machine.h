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

#include "game/platform/web/web_speaker.h"
#include "game/platform/window_machine.h"

namespace web {

class WebMachine : public platform::WindowMachine {
 public:
  WebMachine();

  void PointerVisibilityChanged(bool visible) override;
  [[noreturn]] void Exit(int code) override;

 private:
  static EM_BOOL OnKeyDown(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnMouseDown(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnMouseUp(int type, const EmscriptenMouseEvent* event, void* self);
  void NoteInput();  // input for the game came in
  void DeliverMouse(std::uint16_t condition, std::uint16_t buttons, long targetX, long targetY);
  std::uint64_t NowUs() override;
  // Events come in while the page has its turn: a pump only shows a frame that is due.
  void PumpEvents() override;
  void WaitForEventsUntil(std::uint64_t deadlineUs) override;
  void SpeakerChangedAt(std::uint64_t stepUs, unsigned hz) override;
  void PresentIfDue(double msLeft);

  double startMs_ = 0;
  unsigned speakerHz_ = 0;
  bool shownOnce_ = false;
  std::uint64_t shownVersion_ = 0;
  double lastShownMs_ = 0;
  WebSpeaker speaker_;
};

}  // namespace web
