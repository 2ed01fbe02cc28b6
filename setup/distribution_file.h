// A file of the distribution disk, opened once for everything the copy needs of it: its date
// and time, the length it must give, and its expanded bytes.
#pragma once

#include <windows.h>

#include <cstdint>

#include "setup/distribution_length.h"

class DistributionFile {
 public:
  DistributionFile() = default;
  ~DistributionFile();
  DistributionFile(const DistributionFile&) = delete;
  DistributionFile& operator=(const DistributionFile&) = delete;

  // Opens path; a file that cannot be opened or expanded reports it at the first Read.
  void Open(const char* path);

  // The next expanded bytes, at most room of them: their number (fewer than room only at the
  // end), or a negative error code of the expansion library. A file that ends before or after
  // the length it had when it was opened (for a compressed file: the length its header gives)
  // has changed or is damaged: that is a read error (LZERROR_READ).
  int Read(void* bytes, int room);

  bool compressed() const { return compressed_; }
  bool haveDate() const { return haveDate_; }
  WORD date() const { return date_; }
  WORD time() const { return time_; }

 private:
  INT handle_ = LZERROR_BADINHANDLE;
  bool compressed_ = false;
  bool haveDate_ = false;
  WORD date_ = 0;
  WORD time_ = 0;
  // The expanded length the file must give.
  ExpectedLength expected_ = {false, false, 0};
  uint64_t bytesRead_ = 0;
};

// The expanded length of the distribution file at path, as its header or its size gives it;
// false when the file is not there or cannot be read.
bool ExpandedLengthOf(const char* path, uint32_t* length);
