// Telling the user, before anything is copied, what is wrong with the script's lists.
#ifndef SETUP_SCRIPT_PROBLEMS_H
#define SETUP_SCRIPT_PROBLEMS_H

#include <windows.h>

// 0 to go on with the copy; 1 when it must not start (a key that is no file name, or an icon
// key too long to keep) or the user chose not to install without the entries that were left
// out.
int ReportScriptProblems(HWND owner);

#endif
