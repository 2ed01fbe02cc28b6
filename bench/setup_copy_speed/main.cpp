// setup-copy-speed SOURCE DESTDIR EXPANDED_BYTES [RUNS]
// Times setup's copy phase on one distribution file: the same CopyOneFile the installation
// runs, with its progress dialog open over a backdrop, its 2,048-byte blocks and its message
// pump. Prints one line per run: "bytes seconds" (the expanded bytes written and the time the
// copy took). EXPANDED_BYTES is the installation's SpaceRequired, so that the bar moves from 0 to
// 100 % over the file as it would in an installation of this one file. The installed file is
// removed after each run.
#include <windows.h>
// (needs windows.h first)
#include <lzexpand.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "setup/bounded_text.h"
#include "setup/copy_files.h"
#include "setup/dialogs.h"
#include "setup/setup_state.h"

namespace {

LRESULT CALLBACK Backdrop(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

void Pump() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    fputs("usage: setup-copy-speed SOURCE DESTDIR EXPANDED_BYTES [RUNS]\n", stderr);
    return 2;
  }
  int32_t expandedBytes = static_cast<int32_t>(strtol(argv[3], nullptr, 10));
  int runs = argc > 4 ? atoi(argv[4]) : 1;
  char drive[_MAX_DRIVE];
  char dir[_MAX_DIR];
  char name[_MAX_FNAME];
  char extension[_MAX_EXT];
  _splitpath(argv[1], drive, dir, name, extension);
  FileEntry entry = {};
  if (!FormatText(setupSettings.sourceDir, sizeof setupSettings.sourceDir, "%s%s", drive, dir) ||
      !FormatText(entry.sourceName, sizeof entry.sourceName, "%s%s", name, extension) ||
      !CopyText(setupSettings.destDir, sizeof setupSettings.destDir, argv[2])) {
    fputs("setup-copy-speed: the paths are too long for setup\n", stderr);
    return 2;
  }
  CopyText(setupSettings.productName, sizeof setupSettings.productName, "Benchmark");
  CopyText(entry.description, sizeof entry.description, "Benchmark data");
  entry.overwriteMode = 'Y';
  entry.diskNumber = 1;

  HINSTANCE instance = GetModuleHandle(nullptr);
  setupInstance = instance;
  WNDCLASS windowClass = {};
  windowClass.lpfnWndProc = Backdrop;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = "Benchmark Setup";
  RegisterClass(&windowClass);
  mainWindow = CreateWindow("Benchmark Setup", "Benchmark Setup", WS_POPUP, 0, 0,
                            GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                            nullptr, instance, nullptr);
  ShowWindow(mainWindow, SW_SHOW);
  UpdateWindow(mainWindow);

  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  for (int run = 0; run < runs; ++run) {
    HWND dialog = CreateDialog(instance, "dlg_InstallFiles", mainWindow, INSTALLFILESDLGPROC);
    if (dialog == nullptr) {
      fputs("setup-copy-speed: no progress dialog\n", stderr);
      return 1;
    }
    Pump();
    copyProgress = CopyProgress{};
    setupSettings.spaceRequired = expandedBytes;
    ForgetDrawnProgress();
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    QueryPerformanceCounter(&start);
    int result = CopyOneFile(dialog, &entry);
    QueryPerformanceCounter(&end);
    DestroyWindow(dialog);
    Pump();
    if (result != 0) {
      fprintf(stderr, "setup-copy-speed: the copy ended with %d\n", result);
      return 1;
    }
    double seconds = static_cast<double>(end.QuadPart - start.QuadPart) /
                     static_cast<double>(frequency.QuadPart);
    printf("%lu %.6f\n", static_cast<unsigned long>(copyProgress.bytesCopied), seconds);
    fflush(stdout);
    char installed[MAX_PATH * 2];
    char expanded[MAX_PATH * 2];
    GetExpandedName(argv[1], expanded);
    _splitpath(expanded, drive, dir, name, extension);
    FormatText(installed, sizeof installed, "%s\\%s%s", argv[2], name, extension);
    DeleteFile(installed);
  }
  DestroyWindow(mainWindow);
  return 0;
}
