// The closing messages: the read-me question after success, the not-installed message after
// a failure.
#pragma once

void OfferReadMe();
void ShowNotInstalled();

// Notepad's path from the Windows directory: one backslash between them, never two.
bool NotepadPath(char* room, int roomSize, const char* windowsDir);
