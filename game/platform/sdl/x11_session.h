// What the SDL window needs to know of an X display beyond what SDL tells: whether a window
// manager runs there, and an end to the game when the display goes away.
#pragma once

#include <SDL.h>

namespace sdl {

// When the display connection breaks (the X server ended, a forwarded connection dropped),
// the game ends at once: one line on stderr and exit code 2. Xlib's own ending would run
// the program's exit handlers, which wait for ever on the dead connection.
void EndGameWhenDisplayGoes(SDL_Window* window);

// Whether a window manager runs on the window's X display; true on other video systems,
// which always have one.
bool WindowManagerRunning(SDL_Window* window);

}  // namespace sdl
