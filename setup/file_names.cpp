#include "setup/file_names.h"

#include <cctype>
#include <cstring>

#include "setup/setup_state.h"

namespace {

// A device answers to its name whatever the extension: reading "CON" would wait for the keyboard.
bool IsDeviceName(const char* name) {
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CLOCK$"};
  size_t length = strcspn(name, ".");
  if (length > 6) return false;
  char upper[8] = {};
  for (size_t i = 0; i < length; ++i) {
    upper[i] = static_cast<char>(toupper(static_cast<unsigned char>(name[i])));
  }
  for (const char* device : kDevices) {
    if (strcmp(upper, device) == 0) return true;
  }
  return length == 4 && (strncmp(upper, "COM", 3) == 0 || strncmp(upper, "LPT", 3) == 0) &&
         upper[3] >= '1' && upper[3] <= '9';
}

}  // namespace

bool IsDiskFileName(const char* name) {
  size_t length = strlen(name);
  if (length == 0 || length >= static_cast<size_t>(kSourceNameRoom)) return false;
  for (const char* p = name; *p != '\0'; ++p) {
    if (static_cast<unsigned char>(*p) < 0x20 || strchr("\\/:*?\"<>|", *p) != nullptr) {
      return false;
    }
  }
  if (name[length - 1] == '.' || name[length - 1] == ' ') return false;
  return !IsDeviceName(name);
}
