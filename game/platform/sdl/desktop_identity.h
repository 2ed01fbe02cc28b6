// How the desktop knows the game's window: by its class, which the desktop entry names so
// that docks and task bars match the window to its launcher, and by its icon.
#pragma once

#include <SDL.h>

namespace sdl {

// The class every window of the game gets; call before SDL opens the display.
inline constexpr char kWindowClass[] = "cardovan";
void NameWindowClass();

// The game's icon on the window, at every size it is drawn in.
void SetWindowIcon(SDL_Window* window);

}  // namespace sdl
