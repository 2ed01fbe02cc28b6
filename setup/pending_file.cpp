#include "setup/pending_file.h"

#include <cctype>
#include <cstring>

#include "setup/bounded_text.h"
#include "setup/setup_state.h"

namespace {

constexpr char kPrefix[] = "~SETUP";
constexpr char kExtension[] = ".TMP";
// The character that tells one temporary file from another of the same directory.
constexpr char kMarks[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr size_t kPrefixLength = sizeof kPrefix - 1;

bool SameLetters(const char* text, const char* upper, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (toupper(static_cast<unsigned char>(text[i])) != upper[i]) return false;
  }
  return true;
}

}  // namespace

bool IsTemporaryName(const char* name) {
  if (strlen(name) != kTemporaryNameLength) return false;
  char mark = static_cast<char>(toupper(static_cast<unsigned char>(name[kPrefixLength])));
  return SameLetters(name, kPrefix, kPrefixLength) && mark != '\0' &&
         strchr(kMarks, mark) != nullptr &&
         SameLetters(name + kPrefixLength + 1, kExtension, sizeof kExtension - 1);
}

void RemoveLeftoverFiles(const char* dir) {
  char pattern[MAX_PATH];
  if (!FormatText(pattern, sizeof pattern, "%s\\%s?%s", dir, kPrefix, kExtension)) return;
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

bool PendingFile::Create(const char* dir) {
  for (const char* mark = kMarks; *mark != '\0'; ++mark) {
    if (!FormatText(path_, static_cast<size_t>(kFilePathRoom), "%s\\%s%c%s", dir, kPrefix, *mark,
                    kExtension)) {
      break;
    }
    // A new file only: a name in use is another Setup's file, or one that could not be removed.
    file_ = CreateFile(path_, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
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

bool PendingFile::PutInPlace(const char* destination, WORD date, WORD time, bool haveDate) {
  if (haveDate) {
    FILETIME written;
    if (DosDateTimeToFileTime(date, time, &written)) {
      SetFileTime(file_, nullptr, nullptr, &written);
    }
  }
  CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
  if (!MoveFileEx(path_, destination, MOVEFILE_REPLACE_EXISTING)) return false;
  path_[0] = '\0';
  return true;
}

void PendingFile::Discard() {
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
  if (path_[0] != '\0') DeleteFile(path_);
  path_[0] = '\0';
}
