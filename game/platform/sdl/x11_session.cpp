/*
 * Reaches through SDL to the Xlib display under a window, to hook the loss of its connection and
 * to look for a window manager. Without X11 support compiled in, or on another video system, the
 * hook does nothing and a window manager is reported as present.
 */
#include "game/platform/sdl/x11_session.h"

#include <SDL_syswm.h>
#include <unistd.h>

#if defined(CARDOVAN_X11)
#include <X11/Xatom.h>
#endif

namespace sdl {
namespace {

#if defined(CARDOVAN_X11)
Display* X11Display(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL checks this version before it fills the structure, so it must be set first.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return nullptr;
  }
  return info.info.x11.display;
}

int DisplayGone(Display*) {
  static const char kLine[] = "cardovan: the display went away; the game ends\n";
  ssize_t written = write(STDERR_FILENO, kLine, sizeof kLine - 1);
  (void)written;
  _exit(2);
}
#endif

}  // namespace

void EndGameWhenDisplayGoes(SDL_Window* window) {
#if defined(CARDOVAN_X11)
  if (X11Display(window) != nullptr) XSetIOErrorHandler(&DisplayGone);
#else
  (void)window;
#endif
}

bool WindowManagerRunning(SDL_Window* window) {
#if defined(CARDOVAN_X11)
  Display* display = X11Display(window);
  if (display == nullptr) return true;
  // A window manager that follows the common conventions names a window of its own here.
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  // With only-if-exists set, None means no client has ever used the name, so no window can carry
  // the property.
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                  XA_WINDOW, &type, &format, &items, &left, &data) == Success &&
               type == XA_WINDOW && items == 1;
  // Freed by the pointer and not by the result, because a property of the wrong type can still
  // come with a buffer.
  if (data != nullptr) XFree(data);
  return found;
#else
  (void)window;
  return true;
#endif
}

}  // namespace sdl
