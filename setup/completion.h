// The closing messages: the read-me question after success, the not-installed message after
// a failure.
#pragma once

struct RollBack;

void OfferReadMe();
// With undone, the message also says what the run put back as it was.
void ShowNotInstalled(const RollBack* undone = nullptr);

// Notepad's path from the Windows directory: one backslash between them, never two.
bool NotepadPath(char* room, int roomSize, const char* windowsDir);
