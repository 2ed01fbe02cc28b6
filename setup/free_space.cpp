/*
 * Walks the file list once, charging each entry's expanded length to the drive its target path
 * begins with, then compares each measured drive's total with its free space. A drive is measured
 * when the first entry for it is met, and an entry whose source cannot be sized adds nothing. When
 * several drives fall short, the one met first is reported.
 */
#include "setup/free_space.h"

#include <windows.h>

#include <cctype>

#include "setup/bounded_text.h"
#include "setup/copy_rules.h"
#include "setup/distribution_file.h"
#include "setup/setup_state.h"

namespace {

struct Drive {
  char name[3];
  bool measured;
  uint64_t cluster;
  uint64_t free;
  uint64_t needed;
};

// The drive's free space and cluster size; false when the drive cannot tell.
bool Measure(Drive* drive) {
  char root[4] = {drive->name[0], ':', '\\', '\0'};
  ULARGE_INTEGER available;
  // This output is what the calling user may still take, which a disk quota can make less than the
  // drive's free total.
  if (!GetDiskFreeSpaceEx(root, &available, nullptr, nullptr)) return false;
  drive->free = available.QuadPart;
  DWORD sectorsPerCluster = 0;
  DWORD bytesPerSector = 0;
  DWORD freeClusters = 0;
  DWORD clusters = 0;
  // When this call fails the drive still counts as measured, and SpaceTaken is given a cluster of
  // 0.
  drive->cluster =
      GetDiskFreeSpace(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters)
          ? static_cast<uint64_t>(sectorsPerCluster) * bytesPerSector
          : 0;
  return true;
}

}  // namespace

SpaceCheck CheckFreeSpace(const char* destDir) {
  SpaceCheck result = {true, "", 0, 0};
  // Two slots are enough: a target is either destDir or the system folder, so at most two letters
  // occur.
  Drive drives[2] = {};
  int count = 0;
  for (const FileEntry* entry = fileList; entry != nullptr; entry = entry->next) {
    const char* target = entry->toSystem ? setupSettings.systemDir : destDir;
    char letter = static_cast<char>(toupper(static_cast<unsigned char>(target[0])));
    // A path without a drive letter, such as a \\server\share one, is left out of the check.
    if (letter == '\0' || target[1] != ':') continue;
    Drive* drive = nullptr;
    for (int i = 0; i < count; ++i) {
      if (drives[i].name[0] == letter) drive = &drives[i];
    }
    if (drive == nullptr) {
      drive = &drives[count++];
      drive->name[0] = letter;
      drive->name[1] = ':';
      // A drive that cannot be measured is not judged: the copy reports what happens there.
      drive->measured = Measure(drive);
    }
    char source[kFilePathRoom];
    uint32_t length = 0;
    if (!drive->measured ||
        !FormatText(source, sizeof source, "%s%s", setupSettings.sourceDir, entry->sourceName) ||
        !ExpandedLengthOf(source, &length)) {
      continue;
    }
    drive->needed += SpaceTaken(length, drive->cluster);
  }
  for (int i = 0; i < count; ++i) {
    if (drives[i].measured && drives[i].needed > drives[i].free) {
      result.enough = false;
      CopyText(result.drive, sizeof result.drive, drives[i].name);
      result.needed = drives[i].needed;
      result.free = drives[i].free;
      break;
    }
  }
  return result;
}
