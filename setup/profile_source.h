// Where the script's values come from: a profile file, read as the system's profile reader
// reads it.
#pragma once

#include <cstdint>

class ProfileSource {
 public:
  virtual ~ProfileSource() = default;

  // As GetPrivateProfileString: the value of key in section, without the blanks around it
  // and without a pair of quotes around it, or fallback (without its trailing blanks) when
  // there is none. With key nullptr: the section's key names in file order, each followed by
  // a terminator, then one more; or fallback when the section is absent. Cut to room - 1
  // characters and a terminator (a cut list: room - 2 and one terminator). Returns the
  // characters written before the last terminator.
  virtual uint32_t GetString(const char* section, const char* key, const char* fallback, char* room,
                             uint32_t roomSize) const = 0;
};
