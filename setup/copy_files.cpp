#include "setup/copy_files.h"

#include <lzexpand.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "setup/bounded_text.h"
#include "setup/copy_rules.h"
#include "setup/lz_file.h"
#include "setup/pending_file.h"
#include "setup/resource.h"
#include "setup/szdd_header.h"

namespace {

constexpr int kBlockSize = 2048;
constexpr int kBarWidth = 300;
constexpr int kBarHeight = 20;

bool FileExists(const char* path) {
  DWORD attributes = GetFileAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

HANDLE HandleOf(HFILE file) { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(file)); }

// What the copy needs to know of a distribution file before it expands it.
struct SourceFacts {
  bool haveDate = false;
  WORD date = 0;
  WORD time = 0;
  // A compressed file's header gives the length it expands to; a shorter or longer expansion
  // means a damaged file, which the expansion library itself does not report.
  bool compressed = false;
  uint32_t expandedLength = 0;
};

// Read from the file opened as it stands; nothing is known when it cannot be opened.
SourceFacts ReadSourceFacts(const char* path) {
  SourceFacts facts;
  OFSTRUCT info;
  HFILE file = OpenFile(path, &info, OF_READ);
  if (file == HFILE_ERROR) return facts;
  FILETIME written;
  facts.haveDate = GetFileTime(HandleOf(file), nullptr, nullptr, &written) &&
                   FileTimeToDosDateTime(&written, &facts.date, &facts.time);
  unsigned char header[kSzddHeaderSize];
  UINT got = _lread(file, header, sizeof header);
  if (got != static_cast<UINT>(HFILE_ERROR)) {
    facts.compressed = ExpandedLengthFromHeader(header, got, &facts.expandedLength);
  }
  _lclose(file);
  return facts;
}

// The DOS date and time words of an existing destination file.
void ReadDateTime(const char* path, WORD* date, WORD* time) {
  SourceFacts facts = ReadSourceFacts(path);
  *date = facts.date;
  *time = facts.time;
}

// The percentage the bar shows, or -1 when the bar must be drawn again whatever it shows.
int drawnPercent = -1;

// Draws the bar only when what it shows changes: drawing it costs many times a block's copy.
void ShowProgress(HWND dialog, int percent) {
  if (percent != drawnPercent) DrawProgress(dialog, percent);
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

  SourceFacts facts = ReadSourceFacts(sourcePath);

  OFSTRUCT sourceInfo;
  LzFile source(LZOpenFile(sourcePath, &sourceInfo, OF_READ));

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
        DecideOverwrite(entry->overwriteMode, facts.date, facts.time, existingDate, existingTime);
    if (action == OverwriteAction::kAsk) {
      char question[kFilePathRoom + 60];
      FormatText(question, sizeof question, "%s already exists.\nDo you wish to overwrite it?",
                 destinationPath);
      action =
          MessageBox(dialog, question, "File Already Exists", MB_YESNO | MB_ICONQUESTION) == IDYES
              ? OverwriteAction::kCopy
              : OverwriteAction::kSkip;
    }
    if (action == OverwriteAction::kSkip) return 0;
  }

  PendingFile pending;
  // The half-written file goes before the user is told, so that nothing of it is left.
  auto fail = [&](int code) {
    pending.Discard();
    ReportCopyError(dialog, code);
    return 2;
  };
  if (!pending.Create(targetDir)) return fail(LZERROR_WRITE);

  static char block[kBlockSize];
  uint32_t expandedBytes = 0;
  int n;
  do {
    n = LZRead(source.handle(), block, kBlockSize);
    if (n < 0) return fail(n);
    expandedBytes += static_cast<uint32_t>(n);
    if (facts.compressed && expandedBytes > facts.expandedLength) return fail(LZERROR_READ);
    if (!pending.Write(block, static_cast<UINT>(n))) return fail(LZERROR_WRITE);
    copyProgress.bytesCopied += static_cast<uint32_t>(n);
    copyProgress.percent = static_cast<int16_t>(ComputePercent(
        copyProgress.bytesCopied, static_cast<uint32_t>(setupSettings.spaceRequired)));
    ShowProgress(dialog, copyProgress.percent);

    MSG message;
    if (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessage(&message);
      if (copyProgress.cancelRequested) return 1;
    }
  } while (n == kBlockSize);
  if (facts.compressed && expandedBytes != facts.expandedLength) return fail(LZERROR_READ);

  if (!pending.PutInPlace(destinationPath, facts.date, facts.time, facts.haveDate)) {
    return fail(LZERROR_WRITE);
  }
  return 0;
}

int CopyAllFiles(HWND dialog) {
  ForgetDrawnProgress();
  for (FileEntry* entry = fileList; entry != nullptr; entry = entry->next) {
    if (CopyOneFile(dialog, entry) != 0) return 1;
  }
  DrawProgress(dialog, 100);
  return 0;
}
