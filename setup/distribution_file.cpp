#include "setup/distribution_file.h"

// (needs windows.h first)
#include <lzexpand.h>

#include "setup/szdd_header.h"

namespace {

HANDLE HandleOf(HFILE file) { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(file)); }

}  // namespace

DistributionFile::~DistributionFile() {
  if (handle_ >= 0) LZClose(handle_);
}

void DistributionFile::Open(const char* path) {
  // Shared as OpenFile's compatibility mode shares, without what OpenFile does beyond opening.
  HANDLE opened = CreateFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return;
  HFILE file = static_cast<HFILE>(reinterpret_cast<INT_PTR>(opened));
  FILETIME written;
  haveDate_ = GetFileTime(HandleOf(file), nullptr, nullptr, &written) &&
              FileTimeToDosDateTime(&written, &date_, &time_);
  DWORD sizeHigh = 0;
  DWORD size = GetFileSize(HandleOf(file), &sizeHigh);
  unsigned char header[kSzddHeaderSize];
  UINT got = _lread(file, header, sizeof header);
  uint32_t expandedLength = 0;
  bool haveHeader = got != static_cast<UINT>(HFILE_ERROR) &&
                    ExpandedLengthFromHeader(header, got, &expandedLength);
  if (_llseek(file, 0, FILE_BEGIN) != 0) {
    _lclose(file);
    return;
  }
  // The same open file is handed to the expansion library, so that the length checked is the
  // length of the file that is read.
  INT handle = LZInit(file);
  if (handle < 0) {
    _lclose(file);
    handle_ = handle;
    return;
  }
  handle_ = handle;
  // The library gives a file it does not expand back as it stands.
  compressed_ = handle != file;
  if (compressed_) {
    haveLength_ = haveHeader;
    length_ = expandedLength;
  } else {
    haveLength_ = size != INVALID_FILE_SIZE && sizeHigh == 0;
    length_ = size;
  }
}

int DistributionFile::Read(void* bytes, int room) {
  if (handle_ < 0) return handle_;
  int n = LZRead(handle_, static_cast<char*>(bytes), room);
  if (n < 0) return n;
  bytesRead_ += static_cast<uint32_t>(n);
  if (haveLength_ && (bytesRead_ > length_ || (n < room && bytesRead_ != length_))) {
    return LZERROR_READ;
  }
  return n;
}
