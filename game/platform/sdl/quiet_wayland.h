// Wayland's client library writes its own line on stderr when it finds no Wayland display
// ("XDG_RUNTIME_DIR is invalid or not set"), which SDL looks for whenever X is not there.
// The game says what is wrong itself, in one line.
#pragma once

namespace sdl {

// While quiet, the library's messages are dropped; otherwise they go to stderr as usual.
void QuietWaylandMessages(bool quiet);

}  // namespace sdl
