// A machine around another that tells a listener, before each wait, when the screen has
// changed since it last looked: a front end that follows the screen by other means than its
// pixels (speech) looks at the game only where the game waits, so never at half a change.
#pragma once

#include <cstdint>

#include "game/platform/machine.h"

namespace platform {

class FrameWatchingMachine : public Machine {
 public:
  FrameWatchingMachine(Machine& inner, void (*changed)()) : inner_(inner), changed_(changed) {}

  std::uint64_t NowMs() override { return inner_.NowMs(); }
  void Sleep(unsigned ms) override {
    Look();
    inner_.Sleep(ms);
  }
  void Idle() override {
    Look();
    inner_.Idle();
  }
  void SleepBeforeLook(unsigned ms) override {
    Look();
    inner_.SleepBeforeLook(ms);
  }
  void SpeakerChanged(unsigned hz) override { inner_.SpeakerChanged(hz); }
  void PointerVisibilityChanged(bool visible) override { inner_.PointerVisibilityChanged(visible); }
  bool MousePresent() override { return inner_.MousePresent(); }
  [[noreturn]] void Exit(int code) override;

 private:
  void Look();

  Machine& inner_;
  void (*changed_)();
  std::uint64_t seenVersion_ = 0;
  bool seen_ = false;
};

}  // namespace platform
