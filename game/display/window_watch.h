// Which pop-up window is over the table, for a front end that tells the screen in words as
// well as in pixels (a screen reader's view). It includes nothing of the game, so that such
// a front end learns of the windows without the windows learning of it; with no listener set
// (the default) telling costs one test of a pointer.
#pragma once

enum class OpenWindow { None, Help, Rules, About, SixCard, CheatCard };

// window: the one just drawn and about to wait (page 1 to 3 of Help and Rules, 0 for the
// others), or None once a window is closed.
using WindowListener = void (*)(OpenWindow window, int page);

void SetWindowListener(WindowListener listener);
void TellOpenWindow(OpenWindow window, int page = 0);
