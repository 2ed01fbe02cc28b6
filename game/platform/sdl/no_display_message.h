// What the player reads when no window can be opened for want of a display.
#pragma once

#include <string>

namespace sdl {

// One line naming the display that could not be opened, from the values of DISPLAY and
// WAYLAND_DISPLAY (nullptr or empty: not set); without either, that none is set.
std::string NoDisplayMessage(const char* x11Display, const char* waylandDisplay);

}  // namespace sdl
