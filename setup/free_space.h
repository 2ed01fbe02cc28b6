// Whether the drives the files go to have room for them, before anything is copied.
#pragma once

#include <cstdint>

struct SpaceCheck {
  bool enough;
  char drive[3];    // the drive without room, such as "C:"
  uint64_t needed;  // what the files going there take
  uint64_t free;    // what is free there
};

// Adds up, for each drive that destDir and the system folder lie on, what the listed files
// that are on the disk now will take there (the expanded lengths, in whole clusters); files
// replaced are kept until the end, so they free nothing. Files of later disks cannot be
// measured yet and are not counted.
SpaceCheck CheckFreeSpace(const char* destDir);
