/*
 * Leads the user through welcome, choice of destination and copying. The first two dialogs are
 * modal and yield 0 to go on or 1 to leave. The destination dialog stores the accepted path in
 * setupSettings.destDir, which the copy reads, so it has to run before the copy dialog. That last
 * one is modeless: CopyAllFiles works in the caller and dispatches the dialog's messages between
 * blocks, and a confirmed Exit reaches it through copyProgress.cancelRequested.
 */
#include "setup/dialogs.h"

#include <direct.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "setup/bounded_text.h"
#include "setup/copy_files.h"
#include "setup/copy_rules.h"
#include "setup/destination_path.h"
#include "setup/free_space.h"
#include "setup/install_record.h"
#include "setup/pending_file.h"
#include "setup/resource.h"
#include "setup/script_problems.h"
#include "setup/setup_state.h"

namespace {

constexpr int kControlTextRoom = 199;
// Room for 8 characters and the terminator; a longer caption is cut before the name goes in.
constexpr int kCaptionReadRoom = 9;

void ShowNoSuchDirectory(HWND dialog) {
  MessageBox(dialog,
             "The path you have specified does not exist. Please check the directory listed and "
             "enter a valid path.",
             "No such directory", MB_OK);
}

void ShowAccessDenied(HWND dialog) {
  MessageBox(dialog,
             "You may not create the specified directory. \nIf you are installing to a floppy, "
             "make sure that it is not write protected. If you are installing to a network, "
             "make sure you have full rights in the specified directory",
             "Access Denied", MB_OK);
}

void ShowPathTooLong(HWND dialog) {
  MessageBox(dialog,
             "The path you have specified is too long. Please enter a shorter path, so that "
             "no file name in it is longer than 127 characters.",
             "Path Too Long", MB_OK);
}

void ShowInvalidPath(HWND dialog, const PathCheck& check) {
  char text[sizeof check.name + 300];
  DescribePathProblem(text, sizeof text, check);
  MessageBox(dialog, text, "Invalid Path", MB_OK);
}

void ShowNotOnCodePage(HWND dialog) {
  MessageBox(dialog,
             "The path you have specified contains a character that this system's code page "
             "cannot hold, so Setup and the programs it installs could not name it. Please "
             "enter a path of other characters.",
             "Invalid Path", MB_OK);
}

// The error is the errno value left by _mkdir. Printing directory with %.2s gives just its drive
// letter and colon.
void ShowCannotCreate(HWND dialog, const char* directory, int error) {
  char text[kDirRoom + 300];
  if (error == ENOSPC) {
    FormatText(text, sizeof text,
               "Setup cannot create the directory %s: there is no room left on drive %.2s. "
               "Please make room there, or enter another path.",
               directory, directory);
  } else {
    FormatText(text, sizeof text,
               "Setup cannot create the directory %s (error %d). Please enter another path.",
               directory, error);
  }
  MessageBox(dialog, text, "Cannot Create Directory", MB_OK);
}

// False when the user wants another destination (Retry), or to leave (Cancel: the dialog then
// ends as after a confirmed Exit).
bool RoomFor(HWND dialog, const char* directory) {
  SpaceCheck space = CheckFreeSpace(directory);
  if (space.enough) return true;
  char text[kProductNameRoom + 400];
  // Needed and missing are rounded up, free is rounded down, so the three figures need not add up:
  // 2049 bytes needed with 2047 free reads as 3 KB needed, 1 KB free and 1 KB missing.
  FormatText(text, sizeof text,
             "There is not enough room on drive %s for %s: the files need %lu KB there, and "
             "%lu KB are free, so %lu KB are missing.\nChoose Retry to choose another "
             "destination, or Cancel to exit Setup.",
             space.drive, setupSettings.productName, KilobytesOf(space.needed),
             static_cast<unsigned long>(space.free / 1024), KilobytesOf(space.needed - space.free));
  // Retry only returns false, which leaves the dialog open for another path.
  if (MessageBox(dialog, text, "Not Enough Room", MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY) {
    EndDialog(dialog, 1);
  }
  return false;
}

// The typed path in the system's code page; false when a character has no place in it.
bool ReadTypedPath(HWND dialog, char* typed, int room) {
  wchar_t wide[1024];
  GetDlgItemTextW(dialog, IDC_PATH, wide, static_cast<int>(sizeof wide / sizeof *wide));
  BOOL lost = FALSE;
  // Without WC_NO_BEST_FIT_CHARS a character missing from the code page could silently become a
  // look-alike, and a directory of another name would be made.
  int length =
      WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, typed, room, nullptr, &lost);
  // A failed conversion, as when double-byte characters outgrow the room, may leave no terminator,
  // and the caller measures the text with strlen.
  if (length == 0) typed[room - 1] = '\0';
  return !lost;
}

// Exit and Cancel (also Esc and the system menu's Close) in every dialog.
bool ExitConfirmed(HWND dialog) { return ConfirmExit(dialog) == 1; }

}  // namespace

// Both rectangles are in screen coordinates. A main window from 100 to 740 has its middle at 420,
// so a dialog 300 wide goes to x = 270. SWP_NOSIZE makes the two zeros for width and height count
// for nothing.
void CentreOverMain(HWND main, HWND dialog) {
  RECT mainRect;
  RECT dialogRect;
  GetWindowRect(main, &mainRect);
  GetWindowRect(dialog, &dialogRect);
  int x = (mainRect.left + mainRect.right) / 2 - (dialogRect.right - dialogRect.left) / 2;
  int y = (mainRect.top + mainRect.bottom) / 2 - (dialogRect.bottom - dialogRect.top) / 2;
  SetWindowPos(dialog, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

// The control's own text is the template. Filling it in replaces the %s, so this works once per
// dialog, from WM_INITDIALOG.
void FillInProductName(HWND dialog, int id) {
  char text[kControlTextRoom];
  char filled[kControlTextRoom];
  GetDlgItemText(dialog, id, text, sizeof text);
  FillInName(filled, sizeof filled, text, setupSettings.productName);
  SetWindowText(GetDlgItem(dialog, id), filled);
  SendDlgItemMessage(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(filled));
}

// Only asks; ending the dialog or stopping the copy is left to the caller.
int ConfirmExit(HWND owner) {
  char text[300];
  char caption[100];
  FormatText(text, sizeof text,
             "Setup has not completed the installation of %s.\n Do you wish to exit Setup now?",
             setupSettings.productName);
  FormatText(caption, sizeof caption, "Exit %s Setup", setupSettings.productName);
  return MessageBox(owner, text, caption, MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

// Checked before anything is created, so that a path too long for some file is refused here and
// not halfway through the copy.
bool DestinationFits(const char* dir) {
  size_t length = strlen(dir);
  if (length >= static_cast<size_t>(kDirRoom)) return false;
  for (const FileEntry* entry = fileList; entry != nullptr; entry = entry->next) {
    // These go to the system directory, whatever the user types.
    if (entry->toSystem) continue;
    // Each file is written under a temporary name first; the expanded name is never longer
    // than the name on the disk.
    size_t name = std::max(strlen(entry->sourceName), kTemporaryNameLength);
    // The 1 is the backslash, and >= keeps a byte for the terminator: in a room of 128, a
    // directory of 114 characters and a name of 12 fit, while 115 and 12 do not.
    if (length + 1 + name >= static_cast<size_t>(kFilePathRoom)) return false;
  }
  return true;
}

// Every refusal returns with the dialog still open, so the user can correct the path. The dialog
// ends with 0 only once the directory exists and RoomFor has found enough space; the text checks
// come first because _mkdir already changes the disk.
void CheckDestination(HWND dialog) {
  // Read more than the room holds, so that a longer path is refused, not cut.
  char typed[1024];
  if (!ReadTypedPath(dialog, typed, sizeof typed)) {
    ShowNotOnCodePage(dialog);
    return;
  }
  RemoveTrailingBackslash(typed);
  // A path that fills the buffer may have been cut on reading. The 2 allows for the terminator and
  // a removed backslash: 1023 characters less one are 1022, still refused.
  if (strlen(typed) >= sizeof typed - 2 || !DestinationFits(typed)) {
    ShowPathTooLong(dialog);
    return;
  }
  // The copy and the Program Manager items take the path as it stands: refused here, nothing
  // has been created.
  PathCheck check = CheckDestinationPath(typed);
  if (check.problem != PathProblem::kNone) {
    ShowInvalidPath(dialog, check);
    return;
  }
  // Stays set even if a later step refuses the path; the next one to pass the checks overwrites
  // it.
  CopyText(setupSettings.destDir, sizeof setupSettings.destDir, typed);
  // "C:" is the root of drive C, where the files go as "C:\NAME"; alone, it would name the
  // drive's current directory.
  char directory[kDirRoom + 1];
  FormatText(directory, sizeof directory, "%s%s", typed, strlen(typed) == 2 ? "\\" : "");
  // Makes the last level only; a missing parent gives ENOENT, reported below as no such directory.
  if (_mkdir(directory) == 0) {
    // Made by this run: it goes again if the run does not finish.
    RecordCreatedDestination(directory);
    if (RoomFor(dialog, directory)) {
      EndDialog(dialog, 0);
    } else {
      // Both Retry and Cancel end up here, so a directory made for a declined destination does not
      // stay behind.
      RemoveCreatedDestination();
    }
    return;
  }
  // Saved at once, since later library calls may change errno.
  int error = errno;
  if (error == ENOENT) {
    ShowNoSuchDirectory(dialog);
  } else if (error == EACCES || error == EEXIST) {
    // Either error can mean that the directory is already there, and entering it settles that. A
    // file of the same name cannot be entered and is reported as access denied.
    bool entered = _chdir(directory) == 0;
    // Goes back before any message or space check, so that the destination does not remain the
    // current directory.
    _chdir(setupSettings.sourceDir);
    if (!entered) {
      ShowAccessDenied(dialog);
    } else if (RoomFor(dialog, directory)) {
      EndDialog(dialog, 0);
    }
  } else {
    ShowCannotCreate(dialog, directory, error);
  }
}

extern "C" INT_PTR CALLBACK WELCOMEDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      CentreOverMain(mainWindow, dialog);
      char format[kCaptionReadRoom];
      char caption[kProductNameRoom + kCaptionReadRoom];
      // The caption from the dialog resource is itself a template with a place for the product
      // name.
      GetWindowText(dialog, format, sizeof format);
      FillInName(caption, sizeof caption, format, setupSettings.productName);
      SetWindowText(dialog, caption);
      FillInProductName(dialog, IDC_TEXT1);
      FillInProductName(dialog, IDC_TEXT2);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_CONTINUE) {
        EndDialog(dialog, 0);
      } else if (LOWORD(wParam) == IDC_EXIT && ExitConfirmed(dialog)) {
        EndDialog(dialog, 1);
      }
      return FALSE;
    default:
      return FALSE;
  }
}

extern "C" INT_PTR CALLBACK INSTALLTODLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CentreOverMain(mainWindow, dialog);
      FillInProductName(dialog, IDC_TEXT1);
      FillInProductName(dialog, IDC_TEXT2);
      SetDlgItemText(dialog, IDC_PATH, setupSettings.destDir);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_CONTINUE) {
        // Ends the dialog itself when the path is accepted, so nothing is ended here.
        CheckDestination(dialog);
      } else if (LOWORD(wParam) == IDC_EXIT && ExitConfirmed(dialog)) {
        EndDialog(dialog, 1);
      }
      return FALSE;
    default:
      return FALSE;
  }
}

extern "C" INT_PTR CALLBACK INSTALLFILESDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CentreOverMain(mainWindow, dialog);
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(dialog, &paint);
      RECT place;
      GetWindowRect(GetDlgItem(dialog, IDC_BAR_PLACE), &place);
      // One pixel outside the bar, which is 300 by 20. Rectangle leaves out its right and bottom
      // coordinates, so 302 by 22 puts the frame just around the bar and the blocks never paint
      // over it.
      POINT corner = {place.left - 1, place.top - 1};
      ScreenToClient(dialog, &corner);
      Rectangle(dc, corner.x, corner.y, corner.x + 302, corner.y + 22);
      EndPaint(dialog, &paint);
      // The repaint may have wiped the bar, and ShowProgress skips a percentage it has already
      // drawn.
      ForgetDrawnProgress();
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_EXIT) {
        if (ExitConfirmed(dialog)) {
          // This flag is what stops the copy: PumpOneMessage reads it after dispatching the
          // message, and CopyBlocks then returns kCancelled.
          copyProgress.cancelRequested = 1;
          EndDialog(dialog, 1);
        } else {
          // Repaints what the question covered right away; the copy loop takes just one message
          // per block.
          UpdateWindow(dialog);
        }
      }
      return FALSE;
    default:
      return FALSE;
  }
}

int RunWelcomeDialog(HWND owner) {
  DLGPROC proc = MakeProcInstance(WELCOMEDLGPROC, setupInstance);
  INT_PTR result = DialogBox(setupInstance, "dlg_Welcome", owner, proc);
  (void)FreeProcInstance(proc);
  // DialogBox gives -1 when the dialog cannot be created, which counts as leaving, like 1.
  return result == 0 ? 0 : 1;
}

int RunDestinationDialog(HWND owner) {
  DLGPROC proc = MakeProcInstance(INSTALLTODLGPROC, setupInstance);
  INT_PTR result = DialogBox(setupInstance, "dlg_InstallTo", owner, proc);
  (void)FreeProcInstance(proc);
  return result == 0 ? 0 : 1;
}

int RunCopyDialog(HWND owner) {
  // Told over the backdrop, before the progress dialog opens and anything is copied.
  if (ReportScriptProblems(owner) != 0) return 1;
  DLGPROC proc = MakeProcInstance(INSTALLFILESDLGPROC, setupInstance);
  HWND dialog = CreateDialog(setupInstance, "dlg_InstallFiles", owner, proc);
  // Nothing has been copied yet, but the caller gets the same 1 as for a copy that ended early.
  if (dialog == nullptr) {
    (void)FreeProcInstance(proc);
    return 1;
  }
  // Returns only when the copy is over; until then its own message pump keeps the dialog alive.
  int result = CopyAllFiles(dialog);
  DestroyWindow(dialog);
  (void)FreeProcInstance(proc);
  return result;
}
