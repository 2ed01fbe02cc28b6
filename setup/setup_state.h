// The setup program's records and its program-wide state.
#pragma once

#include <windows.h>

#include <cstdint>

#include "setup/item_names.h"
#include "setup/rooms.h"

struct SetupSettings {
  char productName[kProductNameRoom];
  int32_t spaceRequired;
  char destDir[kDirRoom];
  char groupName[kGroupNameRoom];
  char readMeName[kReadMeRoom];
  char systemDir[kSystemDirRoom];
  char sourceDir[kDirRoom];
  char scriptPath[kDirRoom];
};

struct FileEntry {
  char sourceName[kSourceNameRoom];
  char description[kDescriptionRoom];
  WORD toSystem;
  char overwriteMode;
  int16_t diskNumber;
  FileEntry* next;
};

struct IconEntry {
  char title[kTitleRoom];
  char programPath[kProgramPathRoom];
  IconEntry* next;
  // The key: the program's name relative to the destination, which is chosen after the
  // script is read.
  char programName[kProgramPathRoom];
  // What is wrong with the title as the name of a shortcut; such an item is left out.
  NameCheck titleCheck;
};

// What ReadScript found wrong with the file and icon lists; the user is told before anything
// is copied.
constexpr int kShownKeyRoom = 65;
struct ScriptProblems {
  char badFileName[kShownKeyRoom];  // the first key that is no file name (cut to show), or ""
  WORD badFileToSystem;             // its section: 1 [System], 0 [Files]
  int32_t filesListed;              // keys of [Files] and [System] together
  int32_t filesLeftOut;             // of those, the ones beyond what a key list holds
  char badIconName[kShownKeyRoom];  // the first [Icons] key that cannot be kept, or ""
  WORD badIconOutside;              // 1: it names no file inside the destination; 0: too long
  NameCheck groupCheck;             // what is wrong with groupName as a group's name
  int32_t iconsListed;              // keys of [Icons]
  int32_t iconsLeftOut;             // of those, the ones beyond what a key list holds
};

struct CopyProgress {
  uint32_t bytesCopied;
  int16_t percent;
  WORD cancelRequested;
};

extern HINSTANCE setupInstance;
extern HWND mainWindow;
extern SetupSettings setupSettings;
extern FileEntry* fileList;
extern FileEntry* fileListTail;
extern IconEntry* iconList;
extern IconEntry* iconListTail;
extern ScriptProblems scriptProblems;
extern CopyProgress copyProgress;
