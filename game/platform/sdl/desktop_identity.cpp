#include "game/platform/sdl/desktop_identity.h"

#include <SDL_syswm.h>

#include <cstdlib>
#include <vector>

#if defined(CARDOVAN_X11)
#include <X11/Xatom.h>
#endif

namespace sdl {
namespace {

// SDL names the window after the program's file unless told otherwise; a copy under another
// name would then lose its launcher. What the environment asks for still wins.
void SetDefault(const char* variable, const char* value) { setenv(variable, value, 0); }

#if defined(CARDOVAN_X11)
bool SetX11Icon(SDL_Window* window, const WindowIcon& icon) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  // SDL would set one size only; window managers and task bars each pick the size they show.
  // Xlib takes 32-bit property items as longs.
  std::vector<unsigned long> items(icon.words, icon.words + icon.count);
  Display* display = info.info.x11.display;
  XChangeProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_ICON", False),
                  XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(items.data()),
                  static_cast<int>(items.size()));
  XFlush(display);
  return true;
}
#endif

// The largest image of the icon, for video systems that take one.
void SetLargestIcon(SDL_Window* window, const WindowIcon& icon) {
  const std::uint32_t* largest = nullptr;
  std::uint32_t side = 0;
  for (std::size_t at = 0; at + 2 <= icon.count;) {
    std::uint32_t w = icon.words[at], h = icon.words[at + 1];
    if (at + 2 + std::size_t{w} * h > icon.count) break;
    if (w == h && w > side) {
      side = w;
      largest = icon.words + at + 2;
    }
    at += 2 + std::size_t{w} * h;
  }
  if (largest == nullptr) return;
  // SDL copies the pixels; it never writes them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(largest), static_cast<int>(side), static_cast<int>(side), 32,
      static_cast<int>(side * 4), SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

void NameWindowClass() {
  SetDefault("SDL_VIDEO_X11_WMCLASS", kWindowClass);
  SetDefault("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass);
}

void SetWindowIcon(SDL_Window* window, const WindowIcon& icon) {
  if (icon.count == 0) return;
#if defined(CARDOVAN_X11)
  if (SetX11Icon(window, icon)) return;
#endif
  SetLargestIcon(window, icon);
}

}  // namespace sdl
