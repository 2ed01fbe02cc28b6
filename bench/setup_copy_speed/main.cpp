// setup-copy-speed one SOURCE DESTDIR EXPANDED_BYTES [RUNS]
// setup-copy-speed all DISKDIR DESTDIR
// Times setup's copy phase: the same CopyOneFile and CopyAllFiles the installation runs, with
// the progress dialog open over a backdrop, 2,048-byte blocks and the message pump.
// "one" copies one distribution file RUNS times and prints one line per run:
//   "bytes seconds pump_seconds"
// (the expanded bytes written, the time the copy took, and the time that as many pump steps
// as the copy had blocks take on their own, with the same dialog open). EXPANDED_BYTES is the
// installation's SpaceRequired, so that the bar moves from 0 to 100 % over the file as it
// would in an installation of this one file. The installed file is removed after each run.
// "all" installs what DISKDIR\SETUP.INI lists, read by setup's own script reader, and prints
//   "files bytes seconds pump_seconds"
// (pump_seconds as for "one": as many pump steps as the copy had blocks, on their own). A
// script that the reader does not take whole (a key list beyond its room, a name that is no
// file name) is refused: the figures would not be those of an installation.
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
#include "setup/install_record.h"
#include "setup/script.h"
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

double frequency;

double Now() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) / frequency;
}

void OpenBackdrop() {
  HINSTANCE instance = GetModuleHandle(nullptr);
  setupInstance = instance;
  CopyText(setupSettings.productName, sizeof setupSettings.productName, "Benchmark");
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
}

HWND OpenProgressDialog() {
  HWND dialog = CreateDialog(setupInstance, "dlg_InstallFiles", mainWindow, INSTALLFILESDLGPROC);
  if (dialog == nullptr) {
    fputs("setup-copy-speed: no progress dialog\n", stderr);
    exit(1);
  }
  Pump();
  copyProgress = CopyProgress{};
  ForgetDrawnProgress();
  return dialog;
}

// The copy loop's pump step on its own: at most one message, translated and dispatched.
double PumpSteps(uint32_t steps) {
  double start = Now();
  for (uint32_t i = 0; i < steps; ++i) {
    MSG message;
    if (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
  }
  return Now() - start;
}

int CopyOne(int argc, char** argv) {
  if (argc < 5) return 2;
  const char* source = argv[2];
  const char* destDir = argv[3];
  int32_t expandedBytes = static_cast<int32_t>(strtol(argv[4], nullptr, 10));
  int runs = argc > 5 ? atoi(argv[5]) : 1;
  char drive[_MAX_DRIVE];
  char dir[_MAX_DIR];
  char name[_MAX_FNAME];
  char extension[_MAX_EXT];
  _splitpath(source, drive, dir, name, extension);
  FileEntry entry = {};
  if (!FormatText(setupSettings.sourceDir, sizeof setupSettings.sourceDir, "%s%s", drive, dir) ||
      !FormatText(entry.sourceName, sizeof entry.sourceName, "%s%s", name, extension) ||
      !CopyText(setupSettings.destDir, sizeof setupSettings.destDir, destDir)) {
    fputs("setup-copy-speed: the paths are too long for setup\n", stderr);
    return 2;
  }
  CopyText(entry.description, sizeof entry.description, "Benchmark data");
  entry.overwriteMode = 'Y';
  entry.diskNumber = 1;
  setupSettings.spaceRequired = expandedBytes;

  for (int run = 0; run < runs; ++run) {
    HWND dialog = OpenProgressDialog();
    double start = Now();
    CopyOutcome outcome = CopyOneFile(dialog, &entry);
    double seconds = Now() - start;
    uint32_t blocks = copyProgress.bytesCopied / 2048 + 1;
    double pumpSeconds = PumpSteps(blocks);
    DestroyWindow(dialog);
    Pump();
    if (outcome != CopyOutcome::kDone) {
      fputs("setup-copy-speed: the copy did not end well\n", stderr);
      return 1;
    }
    printf("%lu %.6f %.6f\n", static_cast<unsigned long>(copyProgress.bytesCopied), seconds,
           pumpSeconds);
    fflush(stdout);
    char installed[MAX_PATH * 2];
    char expanded[MAX_PATH * 2];
    GetExpandedName(const_cast<char*>(source), expanded);
    _splitpath(expanded, drive, dir, name, extension);
    FormatText(installed, sizeof installed, "%s\\%s%s", destDir, name, extension);
    DeleteFile(installed);
  }
  return 0;
}

int CopyAll(int argc, char** argv) {
  if (argc < 4) return 2;
  if (!FormatText(setupSettings.sourceDir, sizeof setupSettings.sourceDir, "%s\\", argv[2]) ||
      !FormatText(setupSettings.scriptPath, sizeof setupSettings.scriptPath, "%sSETUP.INI",
                  setupSettings.sourceDir)) {
    fputs("setup-copy-speed: the paths are too long for setup\n", stderr);
    return 2;
  }
  if (ReadScript() != 0) {
    fputs("setup-copy-speed: no memory for the script\n", stderr);
    return 1;
  }
  const ScriptProblems& p = scriptProblems;
  if (p.filesLeftOut > 0 || p.badFileName[0] != '\0' || fileList == nullptr) {
    fprintf(stderr,
            "setup-copy-speed: setup does not take the script whole (%ld files listed, %ld left "
            "out, bad name \"%s\")\n",
            static_cast<long>(p.filesListed), static_cast<long>(p.filesLeftOut), p.badFileName);
    return 1;
  }
  // The destination as typed in the dialog.
  if (!CopyText(setupSettings.destDir, sizeof setupSettings.destDir, argv[3]) ||
      !DestinationFits(setupSettings.destDir)) {
    fputs("setup-copy-speed: the destination is too long for setup\n", stderr);
    return 2;
  }
  size_t files = 0;
  uint32_t blocks = 0;
  for (const FileEntry* entry = fileList; entry != nullptr; entry = entry->next) {
    ++files;
    char path[MAX_PATH];
    FormatText(path, sizeof path, "%s%s", setupSettings.sourceDir, entry->sourceName);
    WIN32_FILE_ATTRIBUTE_DATA data;
    // A file's last block is the short one, of no bytes when its size is a whole number of
    // blocks.
    if (GetFileAttributesEx(path, GetFileExInfoStandard, &data)) {
      blocks += data.nFileSizeLow / 2048 + 1;
    }
  }

  HWND dialog = OpenProgressDialog();
  double start = Now();
  int result = CopyAllFiles(dialog);
  double seconds = Now() - start;
  double pumpSeconds = PumpSteps(blocks);
  DestroyWindow(dialog);
  Pump();
  if (result != 0) {
    fputs("setup-copy-speed: the copy did not end well\n", stderr);
    return 1;
  }
  // What a finished installation does with what it kept aside.
  CommitInstallation();
  printf("%zu %lu %.6f %.6f\n", files, static_cast<unsigned long>(copyProgress.bytesCopied),
         seconds, pumpSeconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  LARGE_INTEGER counts;
  QueryPerformanceFrequency(&counts);
  frequency = static_cast<double>(counts.QuadPart);
  int result = 2;
  if (argc >= 2 && strcmp(argv[1], "one") == 0) {
    OpenBackdrop();
    result = CopyOne(argc, argv);
  } else if (argc >= 2 && strcmp(argv[1], "all") == 0) {
    OpenBackdrop();
    result = CopyAll(argc, argv);
  }
  if (result == 2) {
    fputs(
        "usage: setup-copy-speed one SOURCE DESTDIR EXPANDED_BYTES [RUNS]\n"
        "       setup-copy-speed all DISKDIR DESTDIR\n",
        stderr);
  }
  if (mainWindow != nullptr) DestroyWindow(mainWindow);
  return result;
}
