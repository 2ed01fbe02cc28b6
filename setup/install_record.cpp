/*
 * Puts finished files in place so that the whole run can be undone. A file about to be replaced
 * first moves into a ~SETUP?.OLD folder, and installed remembers both paths. CommitInstallation
 * then deletes the kept files, or RollBackInstallation moves them back; both empty the shared
 * lists. An open lock file marks a folder as in use, so RecoverKeptFiles restores only folders
 * whose lock it can take.
 */
#include "setup/install_record.h"

#include <cstring>
#include <string>
#include <vector>

#include "setup/bounded_text.h"

namespace {

constexpr char kMarks[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr char kLockName[] = "~SETUP.LCK";

struct InstalledFile {
  std::string destination;
  std::string kept;  // empty: the file was new
};

// A directory's folder of kept files, made by this run when it first replaced a file there.
struct KeptFolder {
  std::string dir;
  std::string folder;
  // Closed by Release alone: the struct has no destructor, so the copies the vector makes share
  // the handle without closing it.
  HANDLE lock = INVALID_HANDLE_VALUE;
};

std::vector<InstalledFile> installed;
std::vector<KeptFolder> keptFolders;
char createdDestination[MAX_PATH] = "";

bool SameText(const std::string& a, const char* b) { return lstrcmpiA(a.c_str(), b) == 0; }

// Opens the folder's lock for this run alone; INVALID_HANDLE_VALUE when another run holds it.
HANDLE TakeLock(const std::string& folder) {
  std::string lock = folder + "\\" + kLockName;
  // Share mode 0 makes a second open fail while this handle lives. Windows deletes the file when
  // the handle closes, even when the process dies, so a folder left by a broken run can be locked
  // by the next one.
  return CreateFile(lock.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

// Moves every kept file of folder back into dir; true when each one went back.
bool PutBack(const std::string& folder, const std::string& dir) {
  WIN32_FIND_DATA found;
  HANDLE search = FindFirstFile((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return true;
  bool all = true;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    if (lstrcmpiA(found.cFileName, kLockName) == 0) continue;
    std::string from = folder + "\\" + found.cFileName;
    std::string to = dir + "\\" + found.cFileName;
    // The kept file wins over whatever the interrupted run left under its name. One that cannot be
    // moved stays in the folder.
    if (!MoveFileEx(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) all = false;
  } while (FindNextFile(search, &found));
  FindClose(search);
  return all;
}

// The lock closes first: that deletes the lock file, and RemoveDirectory takes only an empty
// folder. A folder that still holds a kept file therefore survives.
void Release(KeptFolder& kept) {
  if (kept.lock != INVALID_HANDLE_VALUE) CloseHandle(kept.lock);
  kept.lock = INVALID_HANDLE_VALUE;
  RemoveDirectory(kept.folder.c_str());
}

// This run's folder of kept files in dir, made when first needed; nullptr when none can be.
KeptFolder* FolderFor(const char* dir) {
  for (KeptFolder& kept : keptFolders) {
    if (SameText(kept.dir, dir)) return &kept;
  }
  for (const char* mark = kMarks; *mark != '\0'; ++mark) {
    char folder[MAX_PATH];
    if (!FormatText(folder, sizeof folder, "%s\\~SETUP%c.OLD", dir, *mark)) return nullptr;
    // A folder of that name is another run's, or someone's.
    if (!CreateDirectory(folder, nullptr)) {
      if (GetLastError() == ERROR_ALREADY_EXISTS) continue;
      return nullptr;
    }
    KeptFolder kept;
    kept.dir = dir;
    kept.folder = folder;
    kept.lock = TakeLock(kept.folder);
    if (kept.lock == INVALID_HANDLE_VALUE) {
      RemoveDirectory(folder);
      return nullptr;
    }
    // Adding a folder may move the vector's elements, so a pointer returned earlier must not be
    // used after this.
    keptFolders.push_back(kept);
    return &keptFolders.back();
  }
  // InstallPendingFile returns the last error when it gets nullptr, so the reason is left there
  // once all the marks are taken.
  SetLastError(ERROR_ALREADY_EXISTS);
  return nullptr;
}

bool InstalledThisRun(const char* destination) {
  for (const InstalledFile& file : installed) {
    if (SameText(file.destination, destination)) return true;
  }
  return false;
}

const char* NameOf(const char* path) {
  const char* slash = strrchr(path, '\\');
  return slash != nullptr ? slash + 1 : path;
}

}  // namespace

void RecordCreatedDestination(const char* dir) {
  CopyText(createdDestination, sizeof createdDestination, dir);
}

// Removes the directory only if it is empty, and forgets it either way, so a second call does
// nothing.
void RemoveCreatedDestination() {
  if (createdDestination[0] != '\0') RemoveDirectory(createdDestination);
  createdDestination[0] = '\0';
}

void RecoverKeptFiles(const char* dir) {
  char pattern[MAX_PATH];
  if (!FormatText(pattern, sizeof pattern, "%s\\~SETUP?.OLD", dir)) return;
  WIN32_FIND_DATA found;
  HANDLE search = FindFirstFile(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) continue;
    std::string folder = std::string(dir) + "\\" + found.cFileName;
    // Held: another Setup is installing there right now.
    HANDLE lock = TakeLock(folder);
    if (lock == INVALID_HANDLE_VALUE) continue;
    PutBack(folder, dir);
    CloseHandle(lock);
    // Fails while a file that could not be put back is still inside, which leaves it for a later
    // run to try again.
    RemoveDirectory(folder.c_str());
  } while (FindNextFile(search, &found));
  FindClose(search);
}

// Returns ERROR_SUCCESS or a Windows error code. Replacing C:\APP\A.DLL, for example, moves the
// old file to C:\APP\~SETUP0.OLD\A.DLL, moves the new one in, and records both paths.
DWORD InstallPendingFile(PendingFile* pending, const char* destination, const char* targetDir) {
  // Most files are new: one try, which looks the name up once.
  if (pending->MoveTo(destination, false)) {
    installed.push_back({destination, ""});
    return ERROR_SUCCESS;
  }
  DWORD error = GetLastError();
  if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return error;
  // The file there is this run's own, and what it replaced, if anything, is already kept. It is
  // overwritten without a second record.
  if (InstalledThisRun(destination)) {
    return pending->MoveTo(destination, true) ? ERROR_SUCCESS : GetLastError();
  }
  DWORD attributes = GetFileAttributes(destination);
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    // A rename would succeed on a read-only file or a directory, so both are refused before
    // anything is moved.
    return ERROR_ACCESS_DENIED;
  }
  KeptFolder* folder = FolderFor(targetDir);
  if (folder == nullptr) return GetLastError();
  std::string kept = folder->folder + "\\" + NameOf(destination);
  if (!MoveFileEx(destination, kept.c_str(), 0)) return GetLastError();
  if (!pending->MoveTo(destination, false)) {
    // Saved before the old file is moved back, since that call can change the last error.
    error = GetLastError();
    MoveFileEx(kept.c_str(), destination, 0);
    return error;
  }
  installed.push_back({destination, kept});
  return ERROR_SUCCESS;
}

void CommitInstallation() {
  for (const InstalledFile& file : installed) {
    if (!file.kept.empty()) DeleteFile(file.kept.c_str());
  }
  installed.clear();
  for (KeptFolder& kept : keptFolders) Release(kept);
  keptFolders.clear();
  // Once committed, the directory must stay: a later RemoveCreatedDestination finds no name and
  // does nothing.
  createdDestination[0] = '\0';
}

RollBack RollBackInstallation() {
  RollBack result = {!installed.empty(), true, ""};
  // Last first: a file installed twice comes back as it was before the first time.
  for (auto file = installed.rbegin(); file != installed.rend(); ++file) {
    bool back = file->kept.empty() ? DeleteFile(file->destination.c_str()) != 0
                                   : MoveFileEx(file->kept.c_str(), file->destination.c_str(),
                                                MOVEFILE_REPLACE_EXISTING) != 0;
    // Only the first failure is reported, but the loop goes on to restore the remaining files.
    if (!back && result.complete) {
      result.complete = false;
      std::string where = file->kept.empty() ? file->destination : file->kept;
      CopyText(result.keptIn, sizeof result.keptIn, where.c_str());
    }
  }
  installed.clear();
  for (KeptFolder& kept : keptFolders) Release(kept);
  keptFolders.clear();
  // Comes last, because the directory can be removed only after the installed files and the
  // folders of kept files have left it.
  RemoveCreatedDestination();
  return result;
}
