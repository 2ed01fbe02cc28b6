#include "game/control/dispatcher.h"

bool KeyboardMapping(char& keyLatch) { return DispatchCommand(keyLatch, false); }
bool DispatchCommand(char& /*letter*/, bool /*fromMouse*/) { return false; }
