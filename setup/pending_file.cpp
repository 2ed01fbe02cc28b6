#include "setup/pending_file.h"

#include <cstring>

#include "setup/setup_state.h"

namespace {

HANDLE HandleOf(HFILE file) { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(file)); }

}  // namespace

bool PendingFile::Create(const char* dir) {
  if (GetTempFileName(dir, "stp", 0, path_) == 0) {
    path_[0] = '\0';
    return false;
  }
  OFSTRUCT info;
  if (strlen(path_) < static_cast<size_t>(kFilePathRoom)) {
    file_ = OpenFile(path_, &info, OF_CREATE | OF_WRITE);
  }
  if (file_ == HFILE_ERROR) {
    Discard();
    return false;
  }
  return true;
}

bool PendingFile::Write(const void* bytes, UINT count) {
  return _lwrite(file_, static_cast<LPCCH>(bytes), count) == count;
}

bool PendingFile::PutInPlace(const char* destination, WORD date, WORD time, bool haveDate) {
  if (haveDate) {
    FILETIME written;
    if (DosDateTimeToFileTime(date, time, &written)) {
      SetFileTime(HandleOf(file_), nullptr, nullptr, &written);
    }
  }
  _lclose(file_);
  file_ = HFILE_ERROR;
  if (!MoveFileEx(path_, destination, MOVEFILE_REPLACE_EXISTING)) return false;
  path_[0] = '\0';
  return true;
}

void PendingFile::Discard() {
  if (file_ != HFILE_ERROR) _lclose(file_);
  file_ = HFILE_ERROR;
  if (path_[0] != '\0') DeleteFile(path_);
  path_[0] = '\0';
}
