// Copying and expanding every file of fileList, with the progress bar and the disk prompts.
#pragma once

#include <windows.h>

#include "setup/setup_state.h"

// 0 when every entry was handled, 1 when the copy ended early (cancelled or failed).
int CopyAllFiles(HWND dialog);

enum class CopyOutcome {
  kDone,       // copied, or skipped by its overwrite mode
  kCancelled,  // at a disk prompt or in the progress dialog
  kFailed,     // a read or write error, already reported to the user
};

CopyOutcome CopyOneFile(HWND dialog, FileEntry* entry);

// Draws the bar and its percentage.
void DrawProgress(HWND dialog, int percent);

// The bar was painted over (the dialog was uncovered): the next block draws it again.
void ForgetDrawnProgress();
