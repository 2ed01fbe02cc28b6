// Copying and expanding every file of fileList, with the progress bar and the disk prompts.
#ifndef SETUP_COPY_FILES_H
#define SETUP_COPY_FILES_H

#include <windows.h>

#include "setup/setup_state.h"

// 0 when every entry was handled, 1 when the copy ended early (cancelled or failed).
int CopyAllFiles(HWND dialog);

// 0 copied or skipped, 1 cancelled, 2 read or write error (already reported).
int CopyOneFile(HWND dialog, FileEntry* entry);

// Draws the bar and its percentage.
void DrawProgress(HWND dialog, int percent);

// The bar was painted over (the dialog was uncovered): the next block draws it again.
void ForgetDrawnProgress();

#endif
