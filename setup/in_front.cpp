#include "setup/in_front.h"

#include "setup/setup_state.h"

namespace {

// How long Program Manager may take to show the group on a slow machine; then how long after
// setup first took the front back more windows may follow: short enough that a user who turns
// to another program while setup asks is not followed for long.
constexpr DWORD kWaitForGroupMs = 30000;
constexpr DWORD kWatchMs = 10000;
constexpr UINT kLookEveryMs = 100;
// Long enough for a busy program to finish showing its window; a hung one is not waited for.
constexpr UINT kSettleMs = 2000;

DWORD watchSince;
DWORD firstTakenAt;
bool watching;
bool tookFront;
// The windows that setup took the front back from, each once: when one comes up again, it is
// the user who wants it.
HWND yieldedTo[16];
int yieldedCount;
// The last box given the keyboard: each box gets it once, when it is first seen.
HWND keyedBox;

BOOL CALLBACK FindShownBox(HWND window, LPARAM found) {
  char name[16];
  if (IsWindowVisible(window) && GetClassName(window, name, sizeof name) != 0 &&
      lstrcmp(name, "#32770") == 0) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

bool YieldedTo(HWND window) {
  for (int i = 0; i < yieldedCount; ++i) {
    if (yieldedTo[i] == window) return true;
  }
  return false;
}

// The highest window of another program that lies over the backdrop (the box, when there is
// no backdrop) and that setup has not yet taken the front back from; nullptr when none.
HWND OtherWindowOver(HWND ours) {
  for (HWND window = GetTopWindow(nullptr); window != nullptr && window != ours;
       window = GetWindow(window, GW_HWNDNEXT)) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    RECT area;
    // Another program's topmost windows stay above a message box anyway.
    if (process == GetCurrentProcessId() || !IsWindowVisible(window) ||
        (GetWindowLongPtr(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0 ||
        !GetWindowRect(window, &area) || IsRectEmpty(&area) || YieldedTo(window)) {
      continue;
    }
    return window;
  }
  HWND front = GetForegroundWindow();
  DWORD process = 0;
  if (front != nullptr) GetWindowThreadProcessId(front, &process);
  if (front != nullptr && process != GetCurrentProcessId() && !YieldedTo(front)) return front;
  return nullptr;
}

// Other programs' windows that lay behind setup's when the box last took the keyboard.
HWND seenBehind[32];
int seenBehindCount;

bool SeenBehind(HWND window) {
  for (int i = 0; i < seenBehindCount; ++i) {
    if (seenBehind[i] == window) return true;
  }
  return false;
}

// The first visible window of another program below ours in the Z order, hidden by setup's
// own windows, that the box has not yet taken the keyboard back from; nullptr when none.
HWND NewWindowBehind(HWND ours) {
  for (HWND below = GetWindow(ours, GW_HWNDNEXT); below != nullptr;
       below = GetWindow(below, GW_HWNDNEXT)) {
    DWORD process = 0;
    GetWindowThreadProcessId(below, &process);
    if (process != GetCurrentProcessId() && IsWindowVisible(below) && !SeenBehind(below)) {
      return below;
    }
  }
  return nullptr;
}

// Makes the box the active window anew, so that the keyboard follows even when the system
// already counts it as the foreground while another program's window holds the keys.
void Rekey(HWND box) {
  if (mainWindow != nullptr) SetForegroundWindow(mainWindow);
  SetForegroundWindow(box);
}

// A box that setup shows asks something of the user: it must have the keyboard, which a
// window another program opens behind setup's (the group's window) takes, so that Enter
// answers it. The box takes the keyboard when it is first seen, and again from each window
// of another program that comes up behind setup's while it is shown (one the user cannot
// have chosen, hidden as it is); a window the user can see keeps it once the box has had it.
void GiveBoxTheKeyboard() {
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindShownBox, reinterpret_cast<LPARAM>(&box));
  if (box == nullptr) return;
  HWND ours = mainWindow != nullptr ? mainWindow : box;
  if (box != keyedBox) {
    keyedBox = box;
    seenBehindCount = 0;
    Rekey(box);
  }
  HWND behind = NewWindowBehind(ours);
  if (behind == nullptr) return;
  // Given the time to finish showing its window, which may take the keyboard as it goes.
  DWORD_PTR ignored = 0;
  SendMessageTimeout(behind, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kSettleMs, &ignored);
  if (seenBehindCount < static_cast<int>(sizeof seenBehind / sizeof *seenBehind)) {
    seenBehind[seenBehindCount++] = behind;
  }
  Rekey(box);
}

void CALLBACK TakeFrontBack(HWND, UINT, UINT_PTR, DWORD) {
  GiveBoxTheKeyboard();
  if (!watching) return;
  DWORD now = GetTickCount();
  if (tookFront ? now - firstTakenAt > kWatchMs : now - watchSince > kWaitForGroupMs) {
    watching = false;
    return;
  }
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindShownBox, reinterpret_cast<LPARAM>(&box));
  if (box == nullptr) return;
  HWND other = OtherWindowOver(mainWindow != nullptr ? mainWindow : box);
  if (other == nullptr || yieldedCount == static_cast<int>(sizeof yieldedTo / sizeof *yieldedTo)) {
    return;
  }
  // The other program may still be putting its window on the screen, over everything, after
  // it has the front: taken back before it is done, setup would be hidden all the same.
  DWORD_PTR ignored = 0;
  SendMessageTimeout(other, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kSettleMs, &ignored);
  yieldedTo[yieldedCount++] = other;
  if (!tookFront) {
    tookFront = true;
    firstTakenAt = now;
  }
  if (mainWindow != nullptr) {
    SetWindowPos(mainWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  SetWindowPos(box, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(box);
}

}  // namespace

void KeepSetupInFront() {
  watching = true;
  tookFront = false;
  watchSince = GetTickCount();
  yieldedCount = 0;
}

int MessageBoxInFront(const char* text, const char* caption, UINT type) {
  UINT_PTR timer = SetTimer(nullptr, 0, kLookEveryMs, TakeFrontBack);
  int answer = MessageBox(nullptr, text, caption, type | MB_TOPMOST | MB_SETFOREGROUND);
  if (timer != 0) KillTimer(nullptr, timer);
  return answer;
}
