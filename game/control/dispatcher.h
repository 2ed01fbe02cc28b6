// Keys and clicks become command letters; the dispatcher runs one command to its end.
#pragma once

#include "game/control/command_letters.h"

// Upper-cases the key latch in place ('a'..'z' only) and dispatches it as from the keyboard.
bool KeyboardMapping(char& keyLatch);
// Runs the command of a letter if the state allows it. True only for OK or CANCEL of the
// exit confirmation coming from the mouse; from the keyboard those two turn the letter
// into Escape instead, which is how the confirmation's loop learns that it is over.
bool DispatchCommand(char& letter, bool fromMouse);
