// The game's global state put back as the program finds it at load, for the tests and the
// fuzzer, which run the game many times in one process. The program itself never calls it:
// its state is fresh once, when it is loaded.
#pragma once

// The game record zeroed, the mouse latch and flags, the message line's memory, and the
// platform's services (screen, console, heap and command line, mouse driver, a close
// request) as at load. The listeners a front end set stay set.
void ResetToLoad();
