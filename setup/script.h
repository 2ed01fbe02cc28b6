// Reading SETUP.INI into setupSettings, fileList and iconList.
#ifndef SETUP_SCRIPT_H
#define SETUP_SCRIPT_H

#include "setup/setup_state.h"

// Reads the [Application] keys, then the [Files] and the [System] lists, from scriptPath.
// Returns 0, or 1 when an entry could not be had from the heap.
int ReadScript();

// Appends the entry for key of [Files] (toSystem 0) or [System] (toSystem 1). 0 or 1 as above.
int AddFileEntry(const char* key, WORD toSystem);

// Reads the [Icons] list; each programPath is built from destDir. An item whose path does not
// fit its room is left out and the user is told. 0, or 1 when the heap ran out.
int ReadIcons();

// Gives back both lists' entries and empties them.
void FreeScriptLists();

#endif
