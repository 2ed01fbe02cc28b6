// Waiting on the display connection itself. SDL's own wait reads the display a dozen times
// each time it is called; the game's loops wait a hundred times a second, so at the table
// that alone would cost more than everything else. Watching the connection's socket costs
// one system call per wait.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace sdl {

class DisplayWatch {
 public:
  // Finds the window's display connection; without one (not X11) nothing can be watched.
  void Attach(SDL_Window* window);
  bool Available() const { return fd_ >= 0; }
  static constexpr std::uint64_t kForever = ~std::uint64_t{0};
  // True as soon as the display has something to read, or holds events read already;
  // false when us microseconds (kForever: no limit) pass first.
  bool WaitReadable(std::uint64_t us);

 private:
  int fd_ = -1;
  void* display_ = nullptr;
};

}  // namespace sdl
