// How the desktop knows the game's window: by its class, which the desktop entry names so
// that docks and task bars match the window to its launcher, and by its icon.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace sdl {

// The class every window of the game gets; call before SDL opens the display.
inline constexpr char kWindowClass[] = "cardovan";
void NameWindowClass();

// An icon at several sizes, laid out as the X property _NET_WM_ICON wants it: for each image
// its width, its height, then its pixels row by row as 0xAARRGGBB. The program hands it in.
struct WindowIcon {
  const std::uint32_t* words = nullptr;
  std::size_t count = 0;
};

// The icon on the window, at every size it is drawn in.
void SetWindowIcon(SDL_Window* window, const WindowIcon& icon);

}  // namespace sdl
