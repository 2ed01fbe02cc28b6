// Telling the user, before anything is copied, what is wrong with the script's lists.
#pragma once

#include <windows.h>

// At start-up: 1, after telling the user, when SETUP.INI is there but lists no file that
// Setup can install (a damaged script reads as one without its [Files] section); else 0.
int ReportNothingToInstall();

// 0 to go on with the copy; 1 when it must not start (a key that is no file name, or an icon
// key too long to keep) or the user chose not to install without the entries that were left
// out.
int ReportScriptProblems(HWND owner);
