#include "setup/copy_files.h"

#include <lzexpand.h>

#include <cstdlib>
#include <cstring>

#include "setup/bounded_text.h"
#include "setup/copy_rules.h"
#include "setup/resource.h"

namespace {

constexpr int kBlockSize = 2048;
constexpr int kBarWidth = 300;
constexpr int kBarHeight = 20;

bool FileExists(const char* path) {
  DWORD attributes = GetFileAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

HANDLE HandleOf(HFILE file) { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(file)); }

// The DOS date and time words of a file, read from an open handle; false when it cannot be
// opened.
bool ReadDateTime(const char* path, WORD* date, WORD* time) {
  OFSTRUCT info;
  HFILE file = OpenFile(path, &info, OF_READ);
  if (file == HFILE_ERROR) return false;
  FILETIME written;
  bool ok = GetFileTime(HandleOf(file), nullptr, nullptr, &written) &&
            FileTimeToDosDateTime(&written, date, time);
  _lclose(file);
  return ok;
}

void ReportCopyError(HWND dialog, int code) {
  char caption[40];
  FormatText(caption, sizeof caption, "Setup Error %i", code);
  MessageBox(dialog,
             "Error writing file, you may need to run Setup again for a proper installation",
             caption, MB_OK | MB_ICONSTOP);
}

// Where the bar goes: the corner of the hidden placeholder, in the dialog's client coordinates.
POINT BarCorner(HWND dialog) {
  RECT place;
  GetWindowRect(GetDlgItem(dialog, IDC_BAR_PLACE), &place);
  POINT corner = {place.left, place.top};
  ScreenToClient(dialog, &corner);
  return corner;
}

// The file being written: a temporary file beside its destination, put in place only whole.
struct PendingFile {
  char path[MAX_PATH] = "";
  HFILE file = HFILE_ERROR;

  bool Create(const char* dir) {
    if (GetTempFileName(dir, "stp", 0, path) == 0) return false;
    OFSTRUCT info;
    file = OpenFile(path, &info, OF_CREATE | OF_WRITE);
    if (file == HFILE_ERROR) {
      DeleteFile(path);
      path[0] = '\0';
      return false;
    }
    return true;
  }

  void Discard() {
    if (file != HFILE_ERROR) _lclose(file);
    file = HFILE_ERROR;
    if (path[0] != '\0') DeleteFile(path);
    path[0] = '\0';
  }

  bool PutInPlace(const char* destination, WORD date, WORD time, bool haveDate) {
    if (haveDate) {
      FILETIME written;
      if (DosDateTimeToFileTime(date, time, &written)) {
        SetFileTime(HandleOf(file), nullptr, nullptr, &written);
      }
    }
    _lclose(file);
    file = HFILE_ERROR;
    if (!MoveFileEx(path, destination, MOVEFILE_REPLACE_EXISTING)) return false;
    path[0] = '\0';
    return true;
  }
};

}  // namespace

void DrawProgress(HWND dialog, int percent) {
  POINT corner = BarCorner(dialog);
  int x0 = corner.x;
  int y0 = corner.y;
  RECT filled = {x0, y0, x0 + 3 * percent, y0 + kBarHeight};
  RECT rest = {x0 + 3 * percent + 1, y0, x0 + kBarWidth, y0 + kBarHeight};
  HDC dc = GetDC(dialog);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  FillRect(dc, &filled, blue);
  DeleteObject(blue);
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &rest, white);
  DeleteObject(white);
  char text[16];
  FormatText(text, sizeof text, "%d%%", percent);
  UINT length = static_cast<UINT>(strlen(text));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  ExtTextOut(dc, x0 + 130, y0 + 2, ETO_CLIPPED, &filled, text, length, nullptr);
  SetTextColor(dc, RGB(0, 0, 0));
  ExtTextOut(dc, x0 + 130, y0 + 2, ETO_CLIPPED, &rest, text, length, nullptr);
  ReleaseDC(dialog, dc);
}

int CopyOneFile(HWND dialog, FileEntry* entry) {
  char sourcePath[kFilePathRoom];
  if (!FormatText(sourcePath, sizeof sourcePath, "%s%s", setupSettings.sourceDir,
                  entry->sourceName)) {
    ReportCopyError(dialog, LZERROR_BADVALUE);
    return 2;
  }

  while (!FileExists(sourcePath)) {
    char prompt[40];
    FormatText(prompt, sizeof prompt, "Please insert disk #%d", entry->diskNumber);
    if (MessageBox(dialog, prompt, "New Disk Needed", MB_OKCANCEL | MB_ICONSTOP) == IDCANCEL) {
      return 1;
    }
  }

  WORD sourceDate = 0;
  WORD sourceTime = 0;
  bool haveDate = ReadDateTime(sourcePath, &sourceDate, &sourceTime);

  OFSTRUCT sourceInfo;
  INT source = LZOpenFile(sourcePath, &sourceInfo, OF_READ);

  // The expanded name is never longer than the name given; the room is generous all the same.
  char expanded[MAX_PATH * 2];
  GetExpandedName(sourcePath, expanded);
  char drive[_MAX_DRIVE];
  char dir[_MAX_DIR];
  char name[_MAX_FNAME];
  char extension[_MAX_EXT];
  _splitpath(expanded, drive, dir, name, extension);

  const char* targetDir = entry->toSystem ? setupSettings.systemDir : setupSettings.destDir;
  char destinationPath[kFilePathRoom];
  if (!FormatText(destinationPath, sizeof destinationPath, "%s\\%s%s", targetDir, name,
                  extension)) {
    if (source >= 0) LZClose(source);
    ReportCopyError(dialog, LZERROR_BADVALUE);
    return 2;
  }

  SendDlgItemMessage(dialog, IDC_DESCRIPTION, WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(entry->description));
  SendDlgItemMessage(dialog, IDC_SOURCE, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(sourcePath));
  SendDlgItemMessage(dialog, IDC_DESTINATION, WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(destinationPath));

  if (FileExists(destinationPath)) {
    WORD existingDate = 0;
    WORD existingTime = 0;
    if (entry->overwriteMode == 'D') ReadDateTime(destinationPath, &existingDate, &existingTime);
    OverwriteAction action =
        DecideOverwrite(entry->overwriteMode, sourceDate, sourceTime, existingDate, existingTime);
    if (action == OverwriteAction::kAsk) {
      char question[kFilePathRoom + 60];
      FormatText(question, sizeof question, "%s already exists.\nDo you wish to overwrite it?",
                 destinationPath);
      action =
          MessageBox(dialog, question, "File Already Exists", MB_YESNO | MB_ICONQUESTION) == IDYES
              ? OverwriteAction::kCopy
              : OverwriteAction::kSkip;
    }
    if (action == OverwriteAction::kSkip) {
      if (source >= 0) LZClose(source);
      return 0;
    }
  }

  PendingFile pending;
  if (!pending.Create(targetDir)) {
    if (source >= 0) LZClose(source);
    ReportCopyError(dialog, LZERROR_WRITE);
    return 2;
  }

  static char block[kBlockSize];
  int n;
  do {
    n = LZRead(source, block, kBlockSize);
    if (n < 0) {
      pending.Discard();
      if (source >= 0) LZClose(source);
      ReportCopyError(dialog, n);
      return 2;
    }
    if (_lwrite(pending.file, block, static_cast<UINT>(n)) != static_cast<UINT>(n)) {
      pending.Discard();
      LZClose(source);
      ReportCopyError(dialog, LZERROR_WRITE);
      return 2;
    }
    copyProgress.bytesCopied += static_cast<uint32_t>(n);
    copyProgress.percent = static_cast<int16_t>(ComputePercent(
        copyProgress.bytesCopied, static_cast<uint32_t>(setupSettings.spaceRequired)));
    DrawProgress(dialog, copyProgress.percent);

    MSG message;
    if (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessage(&message);
      if (copyProgress.cancelRequested) {
        pending.Discard();
        LZClose(source);
        return 1;
      }
    }
  } while (n == kBlockSize);

  LZClose(source);
  if (!pending.PutInPlace(destinationPath, sourceDate, sourceTime, haveDate)) {
    pending.Discard();
    ReportCopyError(dialog, LZERROR_WRITE);
    return 2;
  }
  return 0;
}

int CopyAllFiles(HWND dialog) {
  for (FileEntry* entry = fileList; entry != nullptr; entry = entry->next) {
    if (CopyOneFile(dialog, entry) != 0) return 1;
  }
  DrawProgress(dialog, 100);
  return 0;
}
