#include "setup/in_front.h"

#include "setup/setup_state.h"

namespace {

// Long enough for Program Manager to show the group; short enough that a user who turns to
// another program while setup asks is not followed for long.
constexpr DWORD kWatchMs = 10000;
constexpr UINT kLookEveryMs = 100;

DWORD watchSince;
bool watching;
HWND yieldedTo;  // the last window that setup took the front back from

BOOL CALLBACK FindShownBox(HWND window, LPARAM found) {
  char name[16];
  if (IsWindowVisible(window) && GetClassName(window, name, sizeof name) != 0 &&
      lstrcmp(name, "#32770") == 0) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK TakeFrontBack(HWND, UINT, UINT_PTR, DWORD) {
  if (!watching || GetTickCount() - watchSince > kWatchMs) return;
  HWND front = GetForegroundWindow();
  DWORD process = 0;
  if (front == nullptr || front == yieldedTo) return;
  GetWindowThreadProcessId(front, &process);
  if (process == GetCurrentProcessId()) return;
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindShownBox, reinterpret_cast<LPARAM>(&box));
  if (box == nullptr) return;
  yieldedTo = front;
  if (mainWindow != nullptr) {
    SetWindowPos(mainWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  SetWindowPos(box, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(box);
}

}  // namespace

void KeepSetupInFront() {
  watching = true;
  watchSince = GetTickCount();
  yieldedTo = nullptr;
}

int MessageBoxInFront(const char* text, const char* caption, UINT type) {
  UINT_PTR timer = SetTimer(nullptr, 0, kLookEveryMs, TakeFrontBack);
  int answer = MessageBox(nullptr, text, caption, type | MB_TOPMOST | MB_SETFOREGROUND);
  if (timer != 0) KillTimer(nullptr, timer);
  return answer;
}
