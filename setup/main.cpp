// The setup program's main routine and its full-screen backdrop window.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "setup/bounded_text.h"
#include "setup/completion.h"
#include "setup/dialogs.h"
#include "setup/install_record.h"
#include "setup/progman.h"
#include "setup/script.h"
#include "setup/script_problems.h"
#include "setup/setup_state.h"

namespace {

// With 63 bands the blue rises by 255 / 63 = 4 a band, from 0 to 62 * 4 = 248.
constexpr int kBands = 63;

// The exit codes: which step stopped the installation.
enum ExitCode : int {
  kInstalled = 0,
  kStoppedAtWelcome = 1,  // also when setup cannot start
  kStoppedAtDestination = 2,
  kStoppedInCopy = 3,
  // The copy has succeeded by then; only the group is missing.
  kNoGroup = 4,
};

int FailureEnd(ExitCode code) {
  // Not installed means not installed: what this run changed goes back as it was.
  RollBack undone = RollBackInstallation();
  ShowNotInstalled(&undone);
  DestroyWindow(mainWindow);
  return code;
}

}  // namespace

void PaintBackground(HWND window, HDC dc, int bands) {
  RECT client;
  GetClientRect(window, &client);
  // The extra pixel makes up for the division rounding down, so that no strip stays unpainted at
  // the bottom: 1080 / 63 + 1 = 18, and 63 bands of 18 reach 1134. The last bands may lie partly
  // or wholly below the window. bands must not be 0, and above 255 the step would be 0 and all of
  // them black.
  int height = client.bottom / bands + 1;
  int step = 255 / bands;
  for (int i = 0; i < bands; ++i) {
    RECT band = {0, client.top + i * height, client.right, client.top + (i + 1) * height};
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, (i * step) % 256));
    FillRect(dc, &band, brush);
    DeleteObject(brush);
  }
}

extern "C" LRESULT CALLBACK MAINWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_MOUSEACTIVATE:
      // A click on the backdrop must not bring it above setup's own windows, where it would
      // hide the dialog and its boxes from the user.
      return MA_NOACTIVATE;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      PaintBackground(window, dc, kBands);
      HFONT title = CreateFont(54, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, ANSI_CHARSET, 0, 0,
                               PROOF_QUALITY, FF_ROMAN, "Times New Roman");
      HGDIOBJ previous = SelectObject(dc, title);
      SetTextColor(dc, RGB(255, 255, 255));
      SetBkMode(dc, TRANSPARENT);
      TextOut(dc, 20, 10, setupSettings.productName,
              static_cast<int>(strlen(setupSettings.productName)));
      // A font must not be deleted while it is selected into a device context, so the previous one
      // goes back first.
      SelectObject(dc, previous);
      DeleteObject(title);
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  fileList = nullptr;
  iconList = nullptr;
  GetSystemDirectory(setupSettings.systemDir, sizeof setupSettings.systemDir);

  char module[MAX_PATH];
  DWORD moduleLength = GetModuleFileName(instance, module, sizeof module);
  // A path cut to the room may come back without a terminator: it is not split at all.
  bool havePaths = moduleLength != 0 && moduleLength < sizeof module;
  if (havePaths) {
    char drive[_MAX_DRIVE];
    char dir[_MAX_DIR];
    char name[_MAX_FNAME];
    char extension[_MAX_EXT];
    _splitpath(module, drive, dir, name, extension);
    havePaths =
        FormatText(setupSettings.sourceDir, sizeof setupSettings.sourceDir, "%s%s", drive, dir) &&
        FormatText(setupSettings.scriptPath, sizeof setupSettings.scriptPath, "%sSETUP.INI",
                   setupSettings.sourceDir);
  }
  if (!havePaths) {
    // Without its script's path Setup cannot know what to install.
    MessageBox(nullptr,
               "Setup cannot read its installation script: the path of the directory it was "
               "started from is longer than 120 characters.",
               "Setup", MB_ICONEXCLAMATION | MB_OK);
    CopyText(setupSettings.productName, sizeof setupSettings.productName, "Setup");
    ShowNotInstalled();
    return kStoppedAtWelcome;
  }

  if (ReadScript() != 0) {
    MessageBox(nullptr, "There is not enough memory to read the installation script.", "Setup",
               MB_ICONEXCLAMATION | MB_OK);
    ShowNotInstalled();
    return kStoppedAtWelcome;
  }
  if (ReportNothingToInstall() != 0) {
    ShowNotInstalled();
    return kStoppedAtWelcome;
  }

  char className[kProductNameRoom + 8];
  FormatText(className, sizeof className, "%s Setup", setupSettings.productName);

  WNDCLASS windowClass = {};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = MAINWNDPROC;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIcon(instance, "SETUP");
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = className;
  if (!RegisterClass(&windowClass)) {
    char text[kProductNameRoom + 100];
    FormatText(text, sizeof text,
               "Error initializing %s Setup. Please exit and restart Windows, then try again.",
               setupSettings.productName);
    MessageBox(nullptr, text, "Setup", MB_ICONEXCLAMATION | MB_OK);
    ShowNotInstalled();
    return kStoppedAtWelcome;
  }

  setupInstance = instance;
  mainWindow = CreateWindow(className, className, WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                            GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, instance, nullptr);
  ShowWindow(mainWindow, showCommand);
  UpdateWindow(mainWindow);

  if (RunWelcomeDialog(mainWindow) != 0) return FailureEnd(kStoppedAtWelcome);
  if (RunDestinationDialog(mainWindow) != 0) return FailureEnd(kStoppedAtDestination);
  if (RunCopyDialog(mainWindow) != 0) return FailureEnd(kStoppedInCopy);
  ReadIcons();
  int group = CreateProgramGroup();
  if (group != 0) {
    // A refused name has had its own message; "make sure Program Manager is open" would mislead.
    if (group != kGroupNameRefused) ShowGroupError();
    return FailureEnd(kNoGroup);
  }
  CommitInstallation();
  if (strcmp(setupSettings.readMeName, "NOREADME") != 0) OfferReadMe();
  DestroyWindow(mainWindow);
  return kInstalled;
}
