/*
 * Reduces a name to what stands before its first dot, less the blanks at its end, and compares
 * that in upper case with the device names: "nul .txt" is tested as NUL.
 */
#include "setup/device_names.h"

#include <cctype>
#include <cstring>

bool IsDeviceName(const char* name, size_t length) {
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CLOCK$"};
  size_t base = 0;
  while (base < length && name[base] != '.') ++base;
  while (base > 0 && name[base - 1] == ' ') --base;
  // CLOCK$, the longest device name, has six characters; the limit also keeps a terminator in the
  // zeroed upper.
  if (base > 6) return false;
  char upper[8] = {};
  for (size_t i = 0; i < base; ++i) {
    upper[i] = static_cast<char>(toupper(static_cast<unsigned char>(name[i])));
  }
  for (const char* device : kDevices) {
    if (strcmp(upper, device) == 0) return true;
  }
  return base == 4 && (strncmp(upper, "COM", 3) == 0 || strncmp(upper, "LPT", 3) == 0) &&
         upper[3] >= '1' && upper[3] <= '9';
}
