// The file being written: a temporary file beside its destination, put in place only whole.
#pragma once

#include <windows.h>

#include "setup/temporary_name.h"

// The temporary file (named as temporary_name.h says) is written in the folder "~SETUP.TMP" of
// the directory it is installed into, made for the copy and removed after it; where that
// folder cannot be made, in the directory itself.

// Removes from dir, and from its temporary folder, the temporary files that an earlier run left
// behind (one that was ended in the middle of a copy), then that folder if it is empty; files
// of other names, and other directories, stay.
void RemoveLeftoverFiles(const char* dir);

// Removes dir's temporary folder when the copy is over, if it is empty.
void RemoveTemporaryFolder(const char* dir);

class PendingFile {
 public:
  PendingFile() = default;
  // A file that was never put in place is removed.
  ~PendingFile() { Discard(); }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Creates a new, empty temporary file for dir; false when none can be made.
  bool Create(const char* dir);
  // False when not every byte was written.
  bool Write(const void* bytes, UINT count);
  // Gives the open file its date and time.
  void SetDate(WORD date, WORD time);
  // Moves the file to destination, over a file there only when replace is true; false, with
  // the system's error code (ERROR_ALREADY_EXISTS when a file is there), when it could not.
  bool MoveTo(const char* destination, bool replace);
  void Discard();

  const char* path() const { return path_; }

 private:
  bool CreateIn(const char* folder);

  char path_[MAX_PATH] = "";
  HANDLE file_ = INVALID_HANDLE_VALUE;
};
