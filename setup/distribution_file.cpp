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
  if (got == static_cast<UINT>(HFILE_ERROR)) got = 0;
  bool sizeKnown = size != INVALID_FILE_SIZE && sizeHigh == 0;
  ExpectedLength expected = ExpectedLengthOf(header, got, size, sizeKnown);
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
  // The library is what expands: a header it does not take leaves no length to hold it to.
  if (compressed_ != expected.compressed) {
    expected = compressed_ ? ExpectedLength{false, true, 0}
                           : ExpectedLengthOf(nullptr, 0, size, sizeKnown);
  }
  expected_ = expected;
}

int DistributionFile::Read(void* bytes, int room) {
  if (handle_ < 0) return handle_;
  int n = LZRead(handle_, static_cast<char*>(bytes), room);
  if (n < 0) return n;
  bytesRead_ += static_cast<uint32_t>(n);
  if (ReadEndsWrong(expected_, bytesRead_, n, room)) return LZERROR_READ;
  return n;
}

bool ExpandedLengthOf(const char* path, uint32_t* length) {
  HANDLE file = CreateFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  bool sizeKnown = GetFileSizeEx(file, &size) != 0;
  unsigned char header[kSzddHeaderSize];
  DWORD got = 0;
  if (!ReadFile(file, header, sizeof header, &got, nullptr)) got = 0;
  CloseHandle(file);
  ExpectedLength expected = ExpectedLengthOf(
      header, got, sizeKnown ? static_cast<uint64_t>(size.QuadPart) : 0, sizeKnown);
  *length = expected.length;
  return expected.known;
}
