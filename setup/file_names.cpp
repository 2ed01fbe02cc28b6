/*
 * Accepts a name only when its length, its characters, its last character and the device-name
 * check all pass.
 */
#include "setup/file_names.h"

#include <cstring>

#include "setup/device_names.h"
#include "setup/rooms.h"

bool IsDiskFileName(const char* name) {
  size_t length = strlen(name);
  if (length == 0 || length >= static_cast<size_t>(kSourceNameRoom)) return false;
  for (const char* p = name; *p != '\0'; ++p) {
    // The cast keeps bytes from 0x80 up, negative where char is signed, from counting as control
    // characters.
    if (static_cast<unsigned char>(*p) < 0x20 || strchr("\\/:*?\"<>|", *p) != nullptr) {
      return false;
    }
  }
  if (name[length - 1] == '.' || name[length - 1] == ' ') return false;
  return !IsDeviceName(name, length);
}
