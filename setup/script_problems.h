// Telling the user, before anything is copied, what is wrong with the script's lists.
#pragma once

#include <windows.h>

// At start-up: 1, after telling the user, when SETUP.INI is there but lists no file that
// Setup can install (a damaged script reads as one without its [Files] section); else 0.
int ReportNothingToInstall();

// 0 to go on with the copy; 1 when it must not start (a key that is no file name, a group
// name that cannot name a group, an icon key too long to keep or naming a program outside the
// destination) or the user chose not to install without the entries that were left out.
// Items whose titles cannot name a shortcut are left out of iconList, the user told of each.
int ReportScriptProblems(HWND owner);
