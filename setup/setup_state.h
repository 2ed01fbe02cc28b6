// The setup program's program-wide state; the script's records are in script_records.h.
#pragma once

#include <windows.h>

#include <cstdint>

#include "setup/script_records.h"

struct CopyProgress {
  uint32_t bytesCopied;
  int16_t percent;
  WORD cancelRequested;
};

extern HINSTANCE setupInstance;
extern HWND mainWindow;
extern CopyProgress copyProgress;
