// ALSA writes its own diagnostics to stderr ("ALSA lib ..." lines) while SDL probes for a
// sound card; a player without one should see only the game's own word on it.
#pragma once

namespace sdl {

// Mutes ALSA's diagnostics for the rest of the run, when the ALSA library is there.
void QuietAlsaErrors();

}  // namespace sdl
