/*
 * Defines the program-wide instance, window and copy progress, zero at start.
 */
#include "setup/setup_state.h"

HINSTANCE setupInstance;
HWND mainWindow;
CopyProgress copyProgress;
