// Keeping setup in front of the windows that Program Manager opens.
#pragma once

#include <windows.h>

// Program Manager opens the new group's window a moment after the group is made, on top of
// everything. From then on, until a few seconds after the first such window (or for longer
// when none comes), a message box shown through MessageBoxInFront takes the front back, with
// the backdrop behind it, once from each window that another program brings up over them, so
// that setup does not seem to have ended while it still has something to tell or ask.
void KeepSetupInFront();

// MessageBox without an owner, above every other window; its answer.
int MessageBoxInFront(const char* text, const char* caption, UINT type);
