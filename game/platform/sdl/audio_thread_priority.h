// The audio thread's claim on the processor. SDL gives its audio thread the highest ordinary
// priority, but on a busy machine even that thread has been kept from a core for 9 ms, longer
// than a buffer lasts: the sound server then fills the tone with silence. A desktop's audio
// programs run that thread at real-time priority, as the sound server itself does.
#pragma once

namespace sdl {

// Gives the calling thread a low real-time priority (round-robin) where the system allows it,
// and otherwise leaves it as it is. True when it has one now.
bool RaiseToRealTime();

}  // namespace sdl
