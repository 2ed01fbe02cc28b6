#include "game/control/program.h"

#include "game/platform/dos.h"

void ProgramStart() { dos::Halt(0); }
void ShutdownSequence() { dos::Halt(0); }
void OutOfMemoryStop() { ShutdownSequence(); }
void SetTextCursor(bool /*visible*/) {}
