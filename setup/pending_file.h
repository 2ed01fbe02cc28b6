// The file being written: a temporary file beside its destination, put in place only whole.
#ifndef SETUP_PENDING_FILE_H
#define SETUP_PENDING_FILE_H

#include <windows.h>

// The longest name the temporary file is given ("stpFFFF.tmp"): a destination directory must
// leave room for it as well as for the installed names.
constexpr size_t kTemporaryNameLength = 11;

class PendingFile {
 public:
  PendingFile() = default;
  // A file that was never put in place is removed.
  ~PendingFile() { Discard(); }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Creates an empty temporary file in dir; false when it cannot be made.
  bool Create(const char* dir);
  // False when not every byte was written.
  bool Write(const void* bytes, UINT count);
  // Gives the file the date and time (when known), closes it and moves it over destination.
  bool PutInPlace(const char* destination, WORD date, WORD time, bool haveDate);
  void Discard();

 private:
  char path_[MAX_PATH] = "";
  HFILE file_ = HFILE_ERROR;
};

#endif
