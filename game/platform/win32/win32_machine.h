// The players' machine on Windows: one window showing the framebuffer, the keyboard and
// mouse delivered to the console and the mouse driver, real time, and the speaker on the
// wave output.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "game/platform/frame_pacer.h"
#include "game/platform/frame_view.h"
#include "game/platform/win32/waveout_speaker.h"
#include "game/platform/window_machine.h"

namespace win32 {

class Win32Machine : public platform::WindowMachine {
 public:
  // The window, or nullptr with the reason in error.
  static std::unique_ptr<Win32Machine> Open(HINSTANCE instance, std::string& error);
  ~Win32Machine() override;

  void PointerVisibilityChanged(bool visible) override;
  [[noreturn]] void Exit(int code) override;

 private:
  // While a tone sounds the game goes on this long before each step's end. The speaker takes
  // a change at most 5 ms after its time at the worst point of its buffers, and under Wine
  // the thread's priority cannot be raised: with every core busy and the Windows tests
  // running, the game thread woke a median 6.6 ms late, 11 ms at the 99th percentile and
  // 25 ms at most, and a click was heard 35 ms long. Its click is heard about 46 ms after
  // it is asked for, so the button drawn raised up to 20 ms sooner still shows before it.
  static constexpr std::uint64_t kEarlyWhileSoundingUs = 20000;
  Win32Machine() : WindowMachine(kEarlyWhileSoundingUs) {}
  bool Create(HINSTANCE instance, std::string& error);
  std::uint64_t NowUs() override;  // the game's clock in microseconds; safe on any thread
  void Shutdown();
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void PumpEvents() override;
  void WaitForEventsUntil(std::uint64_t deadlineUs) override;
  void SpeakerChangedAt(std::uint64_t stepUs, unsigned hz) override;
  bool PumpMessages();  // true when there were any
  void CountInput() { InputArrived(); }
  void PresentIfDue();
  void Present();
  // Paints the client area's area (the black around the frame, the frame's pixels under it).
  void Paint(HDC dc, const RECT& area);
  // Resized, fullscreen: the whole frame goes to the window next.
  void WindowStale();
  void ToggleFullscreen();
  void KeepAspect(WPARAM edge, RECT& windowRect);
  void ApplyPointer();
  void DeliverMouse(std::uint16_t condition, WPARAM keys, LPARAM position);
  platform::ScreenPoint ClientToScreenPoint(int clientX, int clientY);

  HWND window_ = nullptr;
  std::int64_t startCount_ = 0;
  std::int64_t countsPerSecond_ = 1;
  bool timerPeriodSet_ = false;
  platform::FramePacer pacer_;
  bool wholeFrame_ = true;  // the window needs the whole frame, not only what changed
  bool pointerVisible_ = false;
  bool fullscreen_ = false;
  WINDOWPLACEMENT windowedPlacement_{};
  bool speakerOpened_ = false;
  WaveOutSpeaker speaker_;
};

}  // namespace win32
