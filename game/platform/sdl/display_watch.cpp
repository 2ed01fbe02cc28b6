#include "game/platform/sdl/display_watch.h"

#include <SDL_syswm.h>
#include <poll.h>

namespace sdl {

void DisplayWatch::Attach(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
      info.info.x11.display != nullptr) {
    display_ = info.info.x11.display;
    fd_ = ConnectionNumber(info.info.x11.display);
  }
#else
  (void)window;
#endif
}

bool DisplayWatch::WaitReadable(std::uint64_t us) {
#if defined(SDL_VIDEO_DRIVER_X11)
  // Events that came in with the reply to a request wait in Xlib's queue, not on the socket.
  if (QLength(static_cast<Display*>(display_)) > 0) return true;
#endif
  pollfd watched{fd_, POLLIN, 0};
  timespec timeout{static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000 * 1000)};
  return ppoll(&watched, 1, us == kForever ? nullptr : &timeout, nullptr) != 0;
}

}  // namespace sdl
