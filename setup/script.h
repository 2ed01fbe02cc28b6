// Reading SETUP.INI into setupSettings, fileList and iconList.
#pragma once

#include "setup/setup_state.h"

// Reads the [Application] keys, then the [Files], [System] and [Icons] lists, from scriptPath:
// all of it while the first disk is in the drive. Entries that cannot be kept are noted in
// scriptProblems. Returns 0, or 1 when an entry could not be had from the heap.
int ReadScript();

// Appends the entry for key of [Files] (toSystem 0) or [System] (toSystem 1). 0 or 1 as above.
int AddFileEntry(const char* key, WORD toSystem);

// After the copy: builds each item's programPath from the chosen destDir. An item whose path
// does not fit its room is left out and the user is told.
void ReadIcons();

// Gives back both lists' entries and empties them.
void FreeScriptLists();
