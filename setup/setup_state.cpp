/*
 * Defines the program-wide state, which starts zeroed: empty lists, no problems noted.
 */
#include "setup/setup_state.h"

HINSTANCE setupInstance;
HWND mainWindow;
SetupSettings setupSettings;
FileEntry* fileList;
FileEntry* fileListTail;
IconEntry* iconList;
IconEntry* iconListTail;
ScriptProblems scriptProblems;
CopyProgress copyProgress;
