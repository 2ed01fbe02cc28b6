// The one narrow interface between the shared platform services and a backend (SDL2 window,
// Win32 window, web page, headless test machine): Machine is what a backend supplies, and
// the calls below it are all a backend may make into the shared services. The windows share
// one base for the rest (window_machine.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

class Machine {
 public:
  virtual ~Machine() = default;
  // The game's clock in milliseconds.
  virtual std::uint64_t NowMs() = 0;
  // Delay: let ms pass (pumping events, presenting frames; no busy spinning).
  virtual void Sleep(unsigned ms) = 0;
  // KeyPressed found no key waiting: give the machine a turn (deliver input, advance time).
  // Asked again at once, with nothing done in between, the game is in a loop that only
  // input can end (a pop-up's wait): a machine may then sleep until input comes in.
  virtual void Idle() = 0;
  // The pause between two looks of a loop that only input can end (the main loop, the exit
  // confirmation's loop): at least ms, as Sleep. When nothing came in since the pause before
  // and no key waits, nothing can happen before the next input, so a machine may sleep on
  // until input comes in. Machines that poll keep the default.
  virtual void SleepBeforeLook(unsigned ms) { Sleep(ms); }
  // The speaker changed at NowMs(): a square wave at hz, or silence when hz is 0.
  virtual void SpeakerChanged(unsigned hz) = 0;
  // The mouse driver's pointer became visible or hidden.
  virtual void PointerVisibilityChanged(bool visible) = 0;
  // Whether a mouse driver answers the reset.
  virtual bool MousePresent() = 0;
  // The program ends with this code.
  [[noreturn]] virtual void Exit(int code) = 0;
};

void SetMachine(Machine* machine);
Machine& CurrentMachine();

// The user asked to close the game's window: backends raise it, the game's input loops
// take it (as the Quit command, or as OK while the exit confirmation is open).
void RequestClose();
bool TakeCloseRequest();  // true once per request
bool CloseRequested();    // a request waits (it stays)

}  // namespace platform

// What a backend hands to the game: keys and mouse events.
namespace crt {

// Keys into the DOS-style keyboard buffer. The buffer holds kKeyboardBufferKeys keys, as the
// PC's own: a key that finds it full is dropped.
constexpr std::size_t kKeyboardBufferKeys = 15;
void PushKey(std::uint8_t byte);
void PushExtendedKey(std::uint8_t scanCode);

}  // namespace crt

namespace mousedrv {

// A button event at screen coordinates (the condition bits of mouse_driver.h); reaches the
// game's handler when the driver is present and the event is in the installed mask.
void DeliverEvent(std::uint16_t conditionBits, std::uint16_t buttons, int x, int y);

}  // namespace mousedrv

// What a backend shows: the frame the game drew.
namespace bgi {

// Colour numbers row by row (640 x 480), and a counter that changes whenever a pixel may
// have changed.
const std::uint8_t* FrameBuffer();
std::uint64_t FrameVersion();

// A rectangle of the screen; empty when w is 0.
struct FrameRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  friend bool operator==(const FrameRect&, const FrameRect&) = default;
};
// The bounding rectangle of every pixel drawn since the last call (the whole screen at the
// first, and after InitGraph), for a backend that shows only what changed; the call starts
// the next record. Only a backend calls it, once for each frame it shows.
FrameRect TakeChangedRect();
// The smallest rectangle holding both.
FrameRect Union(const FrameRect& a, const FrameRect& b);

}  // namespace bgi
