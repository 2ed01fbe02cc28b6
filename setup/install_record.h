// What this run changed in the destination and the system folder, so that a run that does not
// finish puts both back as they were: each file it replaced is kept aside until the end, in a
// folder "~SETUPn.OLD" (n a digit or a letter) of the directory it was in, under its own name.
// A rename costs no room on the disk. While a run uses such a folder it holds the file
// "~SETUP.LCK" in it open, so that another Setup running at the same time leaves it alone; a
// folder whose lock nobody holds is what a run that was killed kept aside, and the next run
// puts it back before it copies anything.
#pragma once

#include <windows.h>

#include "setup/pending_file.h"

// The destination dialog made dir (it did not exist before this run).
void RecordCreatedDestination(const char* dir);
// Removes the directory RecordCreatedDestination recorded, if it is still empty.
void RemoveCreatedDestination();

// Before the copy into dir: puts back whatever a killed run kept aside there.
void RecoverKeptFiles(const char* dir);

// Moves the finished temporary file to destination, in targetDir. An existing file there is
// kept aside first, unless this run installed it itself. ERROR_SUCCESS, or why it could not
// (ERROR_SHARING_VIOLATION: the file is in use; ERROR_ACCESS_DENIED: it is read-only or a
// folder; or what the file system said).
DWORD InstallPendingFile(PendingFile* pending, const char* destination, const char* targetDir);

// The run finished: the files kept aside go, and nothing is undone any more.
void CommitInstallation();

struct RollBack {
  bool undone;            // some file was removed or put back
  bool complete;          // everything is as it was before the run
  char keptIn[MAX_PATH];  // where the files that could not be put back are, when not complete
};

// The run did not finish: every file it added goes, every file it replaced comes back, and
// the folders it made go.
RollBack RollBackInstallation();
