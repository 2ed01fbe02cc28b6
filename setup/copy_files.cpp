#include "setup/copy_files.h"

#include <lzexpand.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "setup/bounded_text.h"
#include "setup/copy_rules.h"
#include "setup/distribution_file.h"
#include "setup/entry_texts.h"
#include "setup/install_record.h"
#include "setup/pending_file.h"
#include "setup/resource.h"

namespace {

constexpr int kBlockSize = 2048;
constexpr int kBarWidth = 300;
constexpr int kBarHeight = 20;

// The paths of one entry's copy, each within the room of a file path.
struct CopyPaths {
  char source[kFilePathRoom];
  char destination[kFilePathRoom];
  const char* targetDir;
};

bool IsFile(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FileExists(const char* path) { return IsFile(GetFileAttributes(path)); }

// What the dialog shows of the file being copied.
EntryTexts entryTexts;

// The percentage the bar shows, or -1 when the bar must be drawn again whatever it shows.
int drawnPercent = -1;

// Draws the bar only when what it shows changes: drawing it costs many times a block's copy.
void ShowProgress(HWND dialog, int percent) {
  if (percent != drawnPercent) DrawProgress(dialog, percent);
}

enum class WriteProblem { kInUse, kAccessDenied, kDiskFull, kOther };

// What a system error code of a failed write, create or rename says to the user.
WriteProblem ClassifyWriteError(DWORD error) {
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return WriteProblem::kInUse;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return WriteProblem::kAccessDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return WriteProblem::kDiskFull;
    default:
      return WriteProblem::kOther;
  }
}

// A distribution file that cannot be read, or ends before or after its length.
CopyOutcome ReportReadError(HWND dialog, int code, const char* source) {
  // The dialog shows the file that failed.
  entryTexts.ShowNow(dialog);
  char caption[40];
  FormatText(caption, sizeof caption, "Setup Error %i", code);
  char text[kFilePathRoom + 200];
  FormatText(text, sizeof text,
             "Error reading file %s: it is damaged, or the disk cannot be read. You may need "
             "new disks for a proper installation.",
             source);
  MessageBox(dialog, text, caption, MB_OK | MB_ICONSTOP);
  return CopyOutcome::kFailed;
}

// A destination that cannot be written; IDRETRY when the user wants it tried again (a file
// that another program has open), else IDOK or IDCANCEL.
int ReportWriteError(HWND dialog, DWORD error, const CopyPaths& paths) {
  entryTexts.ShowNow(dialog);
  char text[2 * kFilePathRoom + 300];
  switch (ClassifyWriteError(error)) {
    case WriteProblem::kInUse:
      FormatText(text, sizeof text,
                 "The file %s is in use by another program, so Setup cannot replace it.\nClose "
                 "that program and choose Retry, or choose Cancel to stop the installation.",
                 paths.destination);
      return MessageBox(dialog, text, "File In Use", MB_RETRYCANCEL | MB_ICONEXCLAMATION);
    case WriteProblem::kAccessDenied:
      FormatText(text, sizeof text,
                 "Setup may not write the file %s: access is denied. The file may be read-only, "
                 "or you may not have the rights to change it.",
                 paths.destination);
      return MessageBox(dialog, text, "Access Denied", MB_OK | MB_ICONSTOP);
    case WriteProblem::kDiskFull:
      FormatText(text, sizeof text, "There is no more room on drive %.2s for the file %s.",
                 paths.targetDir, paths.destination);
      return MessageBox(dialog, text, "Disk Full", MB_OK | MB_ICONSTOP);
    case WriteProblem::kOther:
      break;
  }
  char caption[40];
  FormatText(caption, sizeof caption, "Setup Error %lu", static_cast<unsigned long>(error));
  return MessageBox(dialog,
                    "Error writing file, you may need to run Setup again for a proper "
                    "installation",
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

// False when the user cancels the prompt for the entry's disk.
bool WaitForDisk(HWND dialog, const FileEntry* entry, const char* sourcePath) {
  while (!FileExists(sourcePath)) {
    // Behind the prompt, the file copied last.
    entryTexts.ShowNow(dialog);
    char prompt[40];
    FormatText(prompt, sizeof prompt, "Please insert disk #%d", entry->diskNumber);
    if (MessageBox(dialog, prompt, "New Disk Needed", MB_OKCANCEL | MB_ICONSTOP) == IDCANCEL) {
      return false;
    }
  }
  return true;
}

// The destination: the target directory and the file's expanded name. False when it does not
// fit the room of a path.
bool FindDestination(const FileEntry* entry, const DistributionFile& source, CopyPaths* paths) {
  paths->targetDir = entry->toSystem ? setupSettings.systemDir : setupSettings.destDir;
  const char* installedName = entry->sourceName;
  // The expanded name is never longer than the name given; the room is generous all the same.
  char expanded[MAX_PATH * 2];
  char name[_MAX_FNAME];
  char extension[_MAX_EXT];
  // A file that is not compressed keeps its name, so only a compressed one is asked for it.
  if (source.compressed()) {
    GetExpandedName(paths->source, expanded);
    char drive[_MAX_DRIVE];
    char dir[_MAX_DIR];
    _splitpath(expanded, drive, dir, name, extension);
    if (!FormatText(expanded, sizeof expanded, "%s%s", name, extension)) return false;
    installedName = expanded;
  }
  return FormatText(paths->destination, sizeof paths->destination, "%s\\%s", paths->targetDir,
                    installedName);
}

// Whether an entry whose destination file exists is copied over it: by its overwrite mode, the
// dates for mode D and the user's answer for mode P.
bool OverwriteWanted(HWND dialog, const FileEntry* entry, const DistributionFile& source,
                     const char* destination, const WIN32_FILE_ATTRIBUTE_DATA& existing) {
  WORD existingDate = 0;
  WORD existingTime = 0;
  if (entry->overwriteMode == 'D') {
    FileTimeToDosDateTime(&existing.ftLastWriteTime, &existingDate, &existingTime);
  }
  OverwriteAction action = DecideOverwrite(entry->overwriteMode, source.date(), source.time(),
                                           existingDate, existingTime);
  if (action == OverwriteAction::kAsk) {
    entryTexts.ShowNow(dialog);
    char question[kFilePathRoom + 60];
    FormatText(question, sizeof question, "%s already exists.\nDo you wish to overwrite it?",
               destination);
    return MessageBox(dialog, question, "File Already Exists", MB_YESNO | MB_ICONQUESTION) == IDYES;
  }
  return action == OverwriteAction::kCopy;
}

// True when a message carried the user's confirmed Cancel. One message at most per block.
bool PumpOneMessage(HWND dialog) {
  MSG message;
  if (!PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) return false;
  // Whatever the message brings up (the Cancel question, a repaint) has the file being copied
  // shown behind it.
  entryTexts.ShowNow(dialog);
  TranslateMessage(&message);
  DispatchMessage(&message);
  return copyProgress.cancelRequested != 0;
}

// The blocks of source into a temporary file beside the destination, which replaces the
// destination only when every byte is there: an early end leaves the installed file as it was.
CopyOutcome CopyBlocks(HWND dialog, DistributionFile* source, const CopyPaths& paths) {
  PendingFile pending;
  // The half-written file goes before the user is told, so that nothing of it is left.
  auto writeFailed = [&](DWORD error) {
    pending.Discard();
    ReportWriteError(dialog, error, paths);
    return CopyOutcome::kFailed;
  };
  if (!pending.Create(paths.targetDir)) return writeFailed(GetLastError());

  static char block[kBlockSize];
  int n;
  do {
    n = source->Read(block, kBlockSize);
    if (n < 0) {
      pending.Discard();
      return ReportReadError(dialog, n, paths.source);
    }
    if (!pending.Write(block, static_cast<UINT>(n))) return writeFailed(GetLastError());
    copyProgress.bytesCopied += static_cast<uint32_t>(n);
    copyProgress.percent = static_cast<int16_t>(ComputePercent(
        copyProgress.bytesCopied, static_cast<uint32_t>(setupSettings.spaceRequired)));
    ShowProgress(dialog, copyProgress.percent);
    entryTexts.ShowWhenDue(dialog);
    if (PumpOneMessage(dialog)) return CopyOutcome::kCancelled;
  } while (n == kBlockSize);

  if (source->haveDate()) pending.SetDate(source->date(), source->time());
  for (;;) {
    DWORD error = InstallPendingFile(&pending, paths.destination, paths.targetDir);
    if (error == ERROR_SUCCESS) return CopyOutcome::kDone;
    if (ReportWriteError(dialog, error, paths) != IDRETRY) {
      pending.Discard();
      return CopyOutcome::kFailed;
    }
  }
}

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
  drawnPercent = percent;
}

void ForgetDrawnProgress() { drawnPercent = -1; }

CopyOutcome CopyOneFile(HWND dialog, FileEntry* entry) {
  CopyPaths paths;
  if (!FormatText(paths.source, sizeof paths.source, "%s%s", setupSettings.sourceDir,
                  entry->sourceName)) {
    return ReportReadError(dialog, LZERROR_BADVALUE, entry->sourceName);
  }
  if (!WaitForDisk(dialog, entry, paths.source)) return CopyOutcome::kCancelled;

  DistributionFile source;
  source.Open(paths.source);
  if (!FindDestination(entry, source, &paths)) {
    return ReportReadError(dialog, LZERROR_BADVALUE, paths.source);
  }
  entryTexts.Set(dialog, entry->description, paths.source, paths.destination);

  // A file of a mode that copies over whatever is there needs no look at the destination,
  // which in a large folder under Wine reads the whole folder when the file is not there.
  // For the others, one look gives both whether it exists and, for mode D, its date.
  WIN32_FILE_ATTRIBUTE_DATA existing;
  if (OverwriteLooksAtDestination(entry->overwriteMode) &&
      GetFileAttributesEx(paths.destination, GetFileExInfoStandard, &existing) &&
      IsFile(existing.dwFileAttributes) &&
      !OverwriteWanted(dialog, entry, source, paths.destination, existing)) {
    return CopyOutcome::kDone;
  }
  return CopyBlocks(dialog, &source, paths);
}

int CopyAllFiles(HWND dialog) {
  ForgetDrawnProgress();
  entryTexts.Reset();
  bool toSystem = false;
  for (const FileEntry* entry = fileList; entry != nullptr; entry = entry->next) {
    toSystem = toSystem || entry->toSystem != 0;
  }
  // What a run that was ended in the middle of a copy left behind goes first, and what it
  // kept aside comes back.
  RemoveLeftoverFiles(setupSettings.destDir);
  RecoverKeptFiles(setupSettings.destDir);
  if (toSystem) {
    RemoveLeftoverFiles(setupSettings.systemDir);
    RecoverKeptFiles(setupSettings.systemDir);
  }
  int result = 0;
  for (FileEntry* entry = fileList; entry != nullptr && result == 0; entry = entry->next) {
    if (CopyOneFile(dialog, entry) != CopyOutcome::kDone) result = 1;
  }
  // The last file stays shown however short its copy.
  entryTexts.ShowNow(dialog);
  // However the copy ended, its temporary files are gone by now, and their folders go too.
  RemoveTemporaryFolder(setupSettings.destDir);
  if (toSystem) RemoveTemporaryFolder(setupSettings.systemDir);
  if (result == 0) DrawProgress(dialog, 100);
  return result;
}
