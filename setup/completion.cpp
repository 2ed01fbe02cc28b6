/*
 * Tells the user how the run ended. After a success it offers to open the read-me file in Notepad;
 * after a failure it says that the product is not properly installed and, when files were rolled
 * back, how far that went. The texts are built in fixed buffers by FormatText, which cuts a long
 * one, and take their names from setupSettings, so those must be filled in before either message.
 */
#include "setup/completion.h"

#include <windows.h>
// (needs windows.h first)
#include <shellapi.h>

#include <cstring>

#include "setup/bounded_text.h"
#include "setup/in_front.h"
#include "setup/install_record.h"
#include "setup/setup_state.h"

bool NotepadPath(char* room, int roomSize, const char* windowsDir) {
  size_t length = strlen(windowsDir);
  // "C:\WINDOWS" gets a backslash, "C:\" already has one. Length is tested first because length -
  // 1 would wrap around for an empty text.
  const char* separator = length > 0 && windowsDir[length - 1] == '\\' ? "" : "\\";
  return FormatText(room, static_cast<size_t>(roomSize), "%s%sNOTEPAD.EXE", windowsDir, separator);
}

void OfferReadMe() {
  char windowsDir[127];
  UINT length = GetWindowsDirectory(windowsDir, sizeof windowsDir);
  // The call returns 0 on failure and the size it needs when the buffer is too small; neither
  // leaves a usable path.
  if (length == 0 || length >= sizeof windowsDir) windowsDir[0] = '\0';
  char notepad[MAX_PATH];
  NotepadPath(notepad, sizeof notepad, windowsDir);

  // Quoted, so that a destination with blanks reaches Notepad as one file name.
  char readMe[kDirRoom + kReadMeRoom + 8];
  FormatText(readMe, sizeof readMe, "\"%s\\%s\"", setupSettings.destDir, setupSettings.readMeName);

  char question[kProductNameRoom + kReadMeRoom + 80];
  FormatText(question, sizeof question,
             "%s has been successfully installed.\nDo you wish to view %s?",
             setupSettings.productName, setupSettings.readMeName);
  if (MessageBoxInFront(question, setupSettings.readMeName, MB_YESNO | MB_ICONQUESTION) == IDYES) {
    ShellExecute(nullptr, nullptr, notepad, readMe, nullptr, SW_SHOWNORMAL);
  }
}

void ShowNotInstalled(const RollBack* undone) {
  // Stays empty unless something was undone, so the final %s then adds nothing.
  char after[MAX_PATH + 200] = "";
  if (undone != nullptr && undone->undone) {
    if (undone->complete) {
      CopyText(after, sizeof after,
               "\n\nSetup has removed the files it copied and put back the ones they replaced, "
               "as they were before it started.");
    } else {
      FormatText(after, sizeof after,
                 "\n\nSetup could not put every file back as it was before it started: %s is "
                 "in use or cannot be changed. The next run of Setup puts back what it can.",
                 undone->keptIn);
    }
  }
  char text[kProductNameRoom + MAX_PATH + 320];
  FormatText(text, sizeof text,
             "%s has not been properly installed.\n You may need to run Setup again in its "
             "entirety for proper operation.%s",
             setupSettings.productName, after);
  MessageBoxInFront(text, "Setup", MB_ICONINFORMATION | MB_OK);
}
