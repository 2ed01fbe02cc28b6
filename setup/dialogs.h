// The welcome, destination and progress dialogs and the pieces they share.
#pragma once

#include <windows.h>

// 0 for Continue, non-zero for a confirmed Exit or a dialog that could not be made.
int RunWelcomeDialog(HWND owner);
int RunDestinationDialog(HWND owner);
// Runs the copy inside the modeless progress dialog: 0 when every file was handled, else 1.
int RunCopyDialog(HWND owner);

extern "C" INT_PTR CALLBACK WELCOMEDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
extern "C" INT_PTR CALLBACK INSTALLTODLGPROC(HWND dialog, UINT message, WPARAM wParam,
                                             LPARAM lParam);
extern "C" INT_PTR CALLBACK INSTALLFILESDLGPROC(HWND dialog, UINT message, WPARAM wParam,
                                                LPARAM lParam);

void CentreOverMain(HWND main, HWND dialog);
void FillInProductName(HWND dialog, int id);
// 1 when the user answers Yes.
int ConfirmExit(HWND owner);
void CheckDestination(HWND dialog);

// True when a destination directory leaves room for every path built from it: the directory
// itself and each [Files] entry's destination path and temporary file.
bool DestinationFits(const char* dir);
