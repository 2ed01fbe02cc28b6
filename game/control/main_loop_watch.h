// The main loop's look for input, for a checker outside the game (the random session, the
// fuzzer) that must know when the game stands between commands. Only the game can tell:
// a pop-up's wait or a sound's step looks the same from the machine's side. With no
// listener set (the default) telling costs one test of a pointer.
#pragma once

using MainLoopListener = void (*)();

void SetMainLoopListener(MainLoopListener listener);
// Called by the main loop once its last command has ended, before it asks for a key.
void TellMainLoopLook();
