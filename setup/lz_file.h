// An open handle of the expansion library, closed when its owner goes.
#ifndef SETUP_LZ_FILE_H
#define SETUP_LZ_FILE_H

#include <windows.h>
// (needs windows.h first)
#include <lzexpand.h>

class LzFile {
 public:
  // A negative handle is the library's error code: there is nothing to close.
  explicit LzFile(INT handle) : handle_(handle) {}
  ~LzFile() {
    if (handle_ >= 0) LZClose(handle_);
  }
  LzFile(const LzFile&) = delete;
  LzFile& operator=(const LzFile&) = delete;

  INT handle() const { return handle_; }

 private:
  INT handle_;
};

#endif
