#include "game/platform/sdl/no_display_message.h"

namespace sdl {
namespace {

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

std::string NoDisplayMessage(const char* x11Display, const char* waylandDisplay) {
  // The names are shown as set; a control byte in one would break the line or drive the
  // terminal.
  auto shown = [](const char* value) {
    std::string text(value);
    for (char& c : text) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return text;
  };
  if (Set(x11Display) && Set(waylandDisplay)) {
    return "cannot open the display " + shown(x11Display) + " nor the Wayland display " +
           shown(waylandDisplay);
  }
  if (Set(x11Display)) return "cannot open the display " + shown(x11Display);
  if (Set(waylandDisplay)) return "cannot open the Wayland display " + shown(waylandDisplay);
  return "no display to open a window on: DISPLAY is not set";
}

}  // namespace sdl
