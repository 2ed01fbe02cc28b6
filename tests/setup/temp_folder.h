// A fresh, empty folder for one test, removed with what it holds when the test ends, and the
// bytes of a file the test made.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class TempFolder {
 public:
  TempFolder() {
    static int counter = 0;
    char dir[MAX_PATH];
    GetTempPath(sizeof dir, dir);
    // Process id and counter together give each folder its own name, even with several test
    // programs running.
    path_ = std::string(dir) + "copytest" + std::to_string(GetCurrentProcessId()) + "_" +
            std::to_string(++counter);
    CreateDirectory(path_.c_str(), nullptr);
  }
  ~TempFolder() {
    // Names returns a finished list with its search closed, so nothing is deleted during the
    // listing.
    for (const std::string& name : Names()) {
      std::string path = path_ + "\\" + name;
      // DeleteFile fails on a folder, so RemoveDirectory is tried next; it removes a subfolder
      // only if that is empty.
      if (!DeleteFile(path.c_str())) RemoveDirectory(path.c_str());
    }
    RemoveDirectory(path_.c_str());
  }
  // A copy would remove the same folder a second time when destroyed.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string PathOf(const std::string& name) const { return path_ + "\\" + name; }

  void Put(const std::string& name, const std::string& bytes) const {
    // CREATE_ALWAYS replaces a file already there.
    HANDLE file = CreateFile(PathOf(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }

  // The names in the folder, in the order the file system lists them.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    WIN32_FIND_DATA found;
    HANDLE search = FindFirstFile((path_ + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    // FindFirstFile has already delivered the first name, so the body runs before the next is
    // fetched.
    do {
      std::string name = found.cFileName;
      if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFile(search, &found));
    FindClose(search);
    return names;
  }

 private:
  std::string path_;
};

// The bytes of the file at path, or "<missing>" when it cannot be opened.
inline std::string BytesOf(const std::string& path) {
  std::string bytes;
  HANDLE file = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  char block[64];
  DWORD got = 0;
  while (ReadFile(file, block, sizeof block, &got, nullptr) && got > 0) bytes.append(block, got);
  CloseHandle(file);
  return bytes;
}
