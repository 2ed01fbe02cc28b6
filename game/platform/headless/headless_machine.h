// The test machine: a virtual clock, scripted input and everything kept for inspection.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/platform/machine.h"

namespace headless {

// Thrown by Exit so that a test or the scripted-run tool regains control.
struct ProgramExit {
  int code;
};

class HeadlessMachine : public platform::Machine {
 public:
  std::uint64_t NowMs() override { return now_; }
  void Sleep(unsigned ms) override;
  void Idle() override;
  void SpeakerChanged(unsigned hz) override;
  void PointerVisibilityChanged(bool visible) override { pointerVisible_ = visible; }
  bool MousePresent() override { return mousePresent_; }
  [[noreturn]] void Exit(int code) override;

  void SetMousePresent(bool present) { mousePresent_ = present; }
  bool PointerVisible() const { return pointerVisible_; }
  // Called whenever KeyPressed finds no key waiting, before the clock advances by 1 ms.
  std::function<void()> onIdle;
  // Runs action once the virtual clock reaches timeMs (during a Sleep or an Idle).
  void At(std::uint64_t timeMs, std::function<void()> action);
  // The speaker's stretches since the previous call: "F/MS" and "-/MS" separated by blanks.
  std::string TakeTones();

 private:
  void AdvanceTo(std::uint64_t target);
  std::uint64_t now_ = 0;
  bool mousePresent_ = true;
  bool pointerVisible_ = false;
  struct Timed {
    std::uint64_t time;
    std::function<void()> action;
  };
  std::vector<Timed> timed_;
  struct Change {
    std::uint64_t time;
    unsigned hz;
  };
  std::vector<Change> speakerLog_;
  unsigned speakerHz_ = 0;
};

}  // namespace headless
