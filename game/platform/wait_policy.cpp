#include "game/platform/wait_policy.h"

#include "game/platform/console.h"
#include "game/platform/machine.h"

namespace platform {

std::uint64_t WaitPolicy::StepTimeUs() {
  std::uint64_t now = events_.NowUs();
  if (stepping_ && now + earlyWhileSoundingUs_ >= stepEndUs_ && now <= stepEndUs_ + stepSlackUs_) {
    return stepEndUs_;
  }
  return now;
}

void WaitPolicy::Sleep(unsigned ms) {
  sleptSinceIdle_ = true;
  // Kept to the microsecond, so that three 10 ms steps of a click make 30 ms, not 32.
  std::uint64_t deadlineUs = StepTimeUs() + std::uint64_t{ms} * 1000;
  stepping_ = true;
  stepEndUs_ = deadlineUs;
  std::uint64_t turnUs = deadlineUs;
  if (sounding_)
    turnUs = deadlineUs > earlyWhileSoundingUs_ ? deadlineUs - earlyWhileSoundingUs_ : 0;
  // Even a wait of nothing handles what came in: a loop of them must not freeze the window.
  if (ms == 0) events_.WaitForEventsUntil(turnUs);
  while (events_.NowUs() < turnUs) events_.WaitForEventsUntil(turnUs);
}

void WaitPolicy::SleepBeforeLook(unsigned ms) {
  Sleep(ms);
  // Input that came in since the last look, a key typed ahead or a close request not yet
  // taken is for this look; otherwise nothing can happen before the next input. A tone that
  // sounds must still end on time.
  if (inputs_ == inputsAtLook_ && !crt::KeyWaiting() && !CloseRequested() &&
      crt::SpeakerFrequency() == 0) {
    WaitForInput();
  }
  inputsAtLook_ = inputs_;
}

void WaitPolicy::Idle() {
  stepping_ = false;
  // A loop that waits between its looks for a key (the main loop) gets its turn at once; only
  // a loop that asks again straight away (a pop-up's wait) is put to sleep here.
  bool tightLoop = !sleptSinceIdle_;
  sleptSinceIdle_ = false;
  if (!tightLoop) {
    events_.PumpEvents();
    return;
  }
  // Asked again at once: the loop can only end by input (everything that came in before
  // would have ended it already).
  WaitForInput();
}

void WaitPolicy::WaitForInput() {
  std::uint64_t seen = inputs_;
  while (inputs_ == seen) events_.WaitForEventsUntil(EventSource::kForever);
  stepping_ = false;
}

}  // namespace platform
