// Keeping setup in front of the windows that Program Manager opens.
#pragma once

#include <windows.h>

// Program Manager opens the new group's window a moment after the group is made, on top of
// everything. From then on setup keeps its backdrop above other windows, and the message boxes
// shown through MessageBoxInFront take the front back from a window that another program
// brings up in the first seconds, so that setup does not seem to have ended while it still
// has something to tell or ask.
void KeepSetupInFront();

// MessageBox without an owner, above every other window; its answer.
int MessageBoxInFront(const char* text, const char* caption, UINT type);
