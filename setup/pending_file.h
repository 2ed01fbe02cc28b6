// The file being written: a temporary file beside its destination, put in place only whole.
#pragma once

#include <windows.h>

#include <cstddef>

// The temporary file's name is "~SETUPn.TMP", n a digit or a letter, so that a person who
// finds one knows what it is, and a later run can tell its own leftovers from anyone's files.
// A destination directory must leave room for it as well as for the installed names.
constexpr size_t kTemporaryNameLength = 11;

// True for a name that only the copy's temporary files have (in any case of letters).
bool IsTemporaryName(const char* name);

// Removes from dir the temporary files that an earlier run left behind (one that was ended in
// the middle of a copy); files of other names, and directories, stay.
void RemoveLeftoverFiles(const char* dir);

class PendingFile {
 public:
  PendingFile() = default;
  // A file that was never put in place is removed.
  ~PendingFile() { Discard(); }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Creates a new, empty temporary file in dir; false when none can be made.
  bool Create(const char* dir);
  // False when not every byte was written.
  bool Write(const void* bytes, UINT count);
  // Gives the file the date and time (when known), closes it and moves it over destination.
  bool PutInPlace(const char* destination, WORD date, WORD time, bool haveDate);
  void Discard();

  const char* path() const { return path_; }

 private:
  char path_[MAX_PATH] = "";
  HANDLE file_ = INVALID_HANDLE_VALUE;
};
