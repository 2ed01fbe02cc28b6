#include "setup/script.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "setup/bounded_text.h"
#include "setup/file_names.h"
#include "setup/item_names.h"
#include "setup/script_values.h"

namespace {

constexpr DWORD kKeyListRoom = 4097;
constexpr DWORD kFileValueRoom = 128;
constexpr DWORD kSpaceRoom = 80;

const char* SectionOf(WORD toSystem) { return toSystem ? "System" : "Files"; }

// key fits programName whole: KeepIconKey has seen to it.
int AddIconEntry(const char* key) {
  auto* entry = static_cast<IconEntry*>(LocalAlloc(LPTR, sizeof(IconEntry)));
  if (entry == nullptr) return 1;
  GetPrivateProfileString("Icons", key, "", entry->title, sizeof entry->title,
                          setupSettings.scriptPath);
  CopyText(entry->programName, sizeof entry->programName, key);
  entry->titleCheck = CheckItemName(entry->title);
  if (iconList == nullptr) {
    iconList = entry;
  } else {
    iconListTail->next = entry;
  }
  iconListTail = entry;
  return 0;
}

void TellIconLeftOut(const char* key) {
  char text[400];
  FormatText(text, sizeof text,
             "The Program Manager item for %s is left out: its path is longer than %d "
             "characters.",
             key, kProgramPathRoom - 1);
  MessageBox(nullptr, text, "Setup", MB_ICONINFORMATION | MB_OK);
}

// Every key name of a section of the script, however many there are.
std::vector<char> ReadAllKeys(const char* section) {
  std::vector<char> keys(kKeyListRoom);
  for (;;) {
    DWORD got = GetPrivateProfileString(section, nullptr, "", keys.data(),
                                        static_cast<DWORD>(keys.size()), setupSettings.scriptPath);
    // A list cut to the room comes back two characters short of it.
    if (got + 2 < keys.size()) {
      keys.resize(got + 2);
      keys[got] = keys[got + 1] = '\0';
      return keys;
    }
    keys.resize(keys.size() * 2);
  }
}

// Keeps key to be shown in a message, cut with an ellipsis when it is too long to show whole.
void NoteKey(char* shown, const char* key) {
  if (!CopyText(shown, kShownKeyRoom, key)) strcpy(shown + kShownKeyRoom - 4, "...");
}

// Calls keep(key) for each key of section, in script order, as far as a key list of
// kKeyListRoom characters would hold them; the whole list is read, so that the keys beyond
// that room are counted (into leftOut) rather than lost without a word. A key that usable()
// refuses goes to keep() wherever it stands and takes no room: its own problem is what the
// user must hear of, not a list "too long" because of it. Every key is counted into listed.
// Returns 1 as soon as keep does, else 0.
template <typename Usable, typename Keep>
int ForEachKeptKey(const char* section, int32_t& listed, int32_t& leftOut, Usable usable,
                   Keep keep) {
  std::vector<char> all = ReadAllKeys(section);
  DWORD used = 1;  // the list's closing terminator
  bool full = false;
  for (const char* key = all.data(); *key != '\0'; key += strlen(key) + 1) {
    ++listed;
    if (!usable(key)) {
      if (keep(key) != 0) return 1;
      continue;
    }
    DWORD room = static_cast<DWORD>(strlen(key)) + 1;
    full = full || used + room > kKeyListRoom;
    if (full) {
      ++leftOut;
      continue;
    }
    used += room;
    if (keep(key) != 0) return 1;
  }
  return 0;
}

// A key that is no file name is noted, not cut to another name; 0, or 1 as AddFileEntry.
int KeepFileKey(const char* key, WORD toSystem) {
  if (IsDiskFileName(key)) return AddFileEntry(key, toSystem);
  if (scriptProblems.badFileName[0] == '\0') {
    NoteKey(scriptProblems.badFileName, key);
    scriptProblems.badFileToSystem = toSystem;
  }
  return 0;
}

bool UsableIconKey(const char* key) {
  return IsProgramInDestination(key) && strlen(key) < sizeof IconEntry::programName;
}

// A key too long for programName is noted: cut, it would name another program. So is one
// that names a program outside the destination.
int KeepIconKey(const char* key) {
  bool inside = IsProgramInDestination(key);
  if (UsableIconKey(key)) return AddIconEntry(key);
  if (scriptProblems.badIconName[0] == '\0') {
    NoteKey(scriptProblems.badIconName, key);
    scriptProblems.badIconOutside = inside ? 0 : 1;
  }
  return 0;
}

}  // namespace

int AddFileEntry(const char* key, WORD toSystem) {
  auto* entry = static_cast<FileEntry*>(LocalAlloc(LPTR, sizeof(FileEntry)));
  if (entry == nullptr) return 1;
  if (fileList == nullptr) {
    fileList = entry;
  } else {
    fileListTail->next = entry;
  }
  fileListTail = entry;
  CopyText(entry->sourceName, sizeof entry->sourceName, key);
  char value[kFileValueRoom];
  GetPrivateProfileString(SectionOf(toSystem), key, "", value, sizeof value,
                          setupSettings.scriptPath);
  entry->toSystem = toSystem;
  SplitFileValue(value, entry);
  return 0;
}

int ReadScript() {
  SetupSettings& s = setupSettings;
  GetPrivateProfileString("Application", "Name", "Setup", s.productName, sizeof s.productName,
                          s.scriptPath);
  char space[kSpaceRoom];
  GetPrivateProfileString("Application", "SpaceRequired", "1000000", space, sizeof space,
                          s.scriptPath);
  s.spaceRequired = ParseDecimal(space);
  GetPrivateProfileString("Application", "Directory", "C:\\", s.destDir, sizeof s.destDir,
                          s.scriptPath);
  RemoveTrailingBackslash(s.destDir);
  GetPrivateProfileString("Application", "Group Description", s.productName, s.groupName,
                          sizeof s.groupName, s.scriptPath);
  GetPrivateProfileString("Application", "ReadMe", "NOREADME", s.readMeName, sizeof s.readMeName,
                          s.scriptPath);

  scriptProblems = ScriptProblems{};
  ScriptProblems& p = scriptProblems;
  p.groupCheck = CheckItemName(s.groupName);
  for (WORD toSystem = 0; toSystem <= 1; ++toSystem) {
    auto keep = [toSystem](const char* key) { return KeepFileKey(key, toSystem); };
    if (ForEachKeptKey(SectionOf(toSystem), p.filesListed, p.filesLeftOut, IsDiskFileName, keep) !=
        0) {
      return 1;
    }
  }
  // The icon list is read now too: after the copy the first disk may be gone from the drive.
  return ForEachKeptKey("Icons", p.iconsListed, p.iconsLeftOut, UsableIconKey, KeepIconKey);
}

void ReadIcons() {
  IconEntry* previous = nullptr;
  IconEntry* entry = iconList;
  while (entry != nullptr) {
    IconEntry* next = entry->next;
    if (FormatText(entry->programPath, sizeof entry->programPath, "%s\\%s", setupSettings.destDir,
                   entry->programName)) {
      previous = entry;
    } else {
      TellIconLeftOut(entry->programName);
      if (previous == nullptr) {
        iconList = next;
      } else {
        previous->next = next;
      }
      if (iconListTail == entry) iconListTail = previous;
      LocalFree(entry);
    }
    entry = next;
  }
}

void FreeScriptLists() {
  while (fileList != nullptr) {
    FileEntry* next = fileList->next;
    LocalFree(fileList);
    fileList = next;
  }
  fileListTail = nullptr;
  while (iconList != nullptr) {
    IconEntry* next = iconList->next;
    LocalFree(iconList);
    iconList = next;
  }
  iconListTail = nullptr;
}
