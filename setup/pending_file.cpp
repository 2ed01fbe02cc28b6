#include "setup/pending_file.h"

#include <cstring>

#include "setup/bounded_text.h"
#include "setup/setup_state.h"

namespace {

// The folder of the temporary files, in the directory they are installed into: creating a file
// in a large folder under Wine reads the whole folder first, and this one holds a file at most.
constexpr char kFolderName[] = "~SETUP.TMP";

// Moves the open file over destination; false when it could not (the move by name is then
// tried), for example on a system that cannot rename an open file.
bool RenameOpenFile(HANDLE file, const char* destination, bool replace) {
  constexpr int kNameRoom = 2 * MAX_PATH;
  union {
    FILE_RENAME_INFO info;
    char bytes[sizeof(FILE_RENAME_INFO) + kNameRoom * sizeof(WCHAR)];
  } rename = {};
  int length = MultiByteToWideChar(CP_ACP, 0, destination, -1, rename.info.FileName, kNameRoom);
  if (length <= 1) return false;
  rename.info.ReplaceIfExists = replace ? TRUE : FALSE;
  rename.info.RootDirectory = nullptr;
  rename.info.FileNameLength = static_cast<DWORD>((length - 1) * sizeof(WCHAR));
  return SetFileInformationByHandle(file, FileRenameInfo, &rename.info, sizeof rename) != 0;
}

void RemoveTemporaryFilesIn(const char* dir) {
  char pattern[MAX_PATH];
  if (!FormatText(pattern, sizeof pattern, "%s\\%s?%s", dir, kTemporaryPrefix,
                  kTemporaryExtension)) {
    return;
  }
  WIN32_FIND_DATA found;
  HANDLE search = FindFirstFile(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    if (!IsTemporaryName(found.cFileName)) continue;
    char path[MAX_PATH];
    // A file that another Setup is writing right now is open without delete sharing: it stays.
    if (FormatText(path, sizeof path, "%s\\%s", dir, found.cFileName)) DeleteFile(path);
  } while (FindNextFile(search, &found));
  FindClose(search);
}

bool FolderPathOf(const char* dir, char* path, size_t room) {
  return FormatText(path, room, "%s\\%s", dir, kFolderName);
}

}  // namespace

void RemoveLeftoverFiles(const char* dir) {
  RemoveTemporaryFilesIn(dir);
  char folder[MAX_PATH];
  if (!FolderPathOf(dir, folder, sizeof folder)) return;
  RemoveTemporaryFilesIn(folder);
  RemoveTemporaryFolder(dir);
}

void RemoveTemporaryFolder(const char* dir) {
  char folder[MAX_PATH];
  // Only an empty folder is removed: one that holds anything else is not only Setup's.
  if (FolderPathOf(dir, folder, sizeof folder)) RemoveDirectory(folder);
}

bool PendingFile::Create(const char* dir) {
  char folder[MAX_PATH];
  if (FolderPathOf(dir, folder, sizeof folder)) {
    if (CreateIn(folder)) return true;
    // Made anew when missing (the first file, or another Setup has just removed it).
    if (GetLastError() == ERROR_PATH_NOT_FOUND && CreateDirectory(folder, nullptr) &&
        CreateIn(folder)) {
      return true;
    }
  }
  // Where the folder cannot be made (a file of its name, say), beside the installed files.
  return CreateIn(dir);
}

bool PendingFile::CreateIn(const char* dir) {
  for (const char* mark = kTemporaryMarks; *mark != '\0'; ++mark) {
    if (!FormatText(path_, sizeof path_, "%s\\%s%c%s", dir, kTemporaryPrefix, *mark,
                    kTemporaryExtension)) {
      break;
    }
    // A new file only: a name in use is another Setup's file, or one that could not be removed.
    // DELETE, so that the open file itself can be renamed into place.
    file_ = CreateFile(path_, GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ != INVALID_HANDLE_VALUE) return true;
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  path_[0] = '\0';
  return false;
}

bool PendingFile::Write(const void* bytes, UINT count) {
  DWORD written = 0;
  return WriteFile(file_, bytes, count, &written, nullptr) && written == count;
}

void PendingFile::SetDate(WORD date, WORD time) {
  FILETIME written;
  if (DosDateTimeToFileTime(date, time, &written)) SetFileTime(file_, nullptr, nullptr, &written);
}

bool PendingFile::MoveTo(const char* destination, bool replace) {
  if (file_ != INVALID_HANDLE_VALUE) {
    // Renaming the open file looks the destination up once; a move by name looks it up again
    // to see whether it exists, and in a large folder under Wine each look reads the folder.
    if (RenameOpenFile(file_, destination, replace)) {
      CloseHandle(file_);
      file_ = INVALID_HANDLE_VALUE;
      path_[0] = '\0';
      return true;
    }
    DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return false;
    // Closed, so that the move by name below may open it.
    CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
  }
  if (!MoveFileEx(path_, destination, replace ? MOVEFILE_REPLACE_EXISTING : 0)) return false;
  path_[0] = '\0';
  return true;
}

void PendingFile::Discard() {
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
  if (path_[0] != '\0') DeleteFile(path_);
  path_[0] = '\0';
}
