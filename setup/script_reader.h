// What ReadScript decides from SETUP.INI, whoever reads the file and gives the memory: the
// settings, fileList, iconList and scriptProblems.
#pragma once

#include <cstddef>
#include <cstdint>

#include "setup/profile_source.h"
#include "setup/script_records.h"

// Where the entries are taken from and given back to.
class EntryHeap {
 public:
  virtual ~EntryHeap() = default;
  // A block of size zero bytes, or nullptr when there is none.
  virtual void* Take(size_t size) = 0;
  virtual void Give(void* block) = 0;
};

// Reads the [Application] keys, then the [Files], [System] and [Icons] lists. Entries that
// cannot be kept are noted in scriptProblems. Returns 0, or 1 when an entry could not be had
// from the heap.
int ReadScriptFrom(const ProfileSource& profile, EntryHeap& heap);

// Appends the entry for key of [Files] (toSystem 0) or [System] (toSystem 1). 0 or 1 as above.
int AddFileEntryFrom(const ProfileSource& profile, EntryHeap& heap, const char* key,
                     uint16_t toSystem);

// Gives back both lists' entries and empties them.
void FreeScriptListsTo(EntryHeap& heap);
