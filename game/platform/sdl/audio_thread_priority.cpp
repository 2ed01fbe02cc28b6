#include "game/platform/sdl/audio_thread_priority.h"

#include <pthread.h>
#include <sched.h>

namespace sdl {
namespace {

// Low among real-time threads: below the sound server's own (5), which must run for the
// buffer to be heard, and far below the system's.
constexpr int kPriority = 4;

}  // namespace

bool RaiseToRealTime() {
  int policy = SCHED_OTHER;
  sched_param current{};
  if (pthread_getschedparam(pthread_self(), &policy, &current) == 0 &&
      (policy == SCHED_RR || policy == SCHED_FIFO)) {
    return true;  // given already (rtkit, or a parent's policy)
  }
  sched_param wanted{};
  wanted.sched_priority = kPriority;
  // Fails without the right (RLIMIT_RTPRIO or CAP_SYS_NICE); SDL's nice level then stays.
  return pthread_setschedparam(pthread_self(), SCHED_RR, &wanted) == 0;
}

}  // namespace sdl
