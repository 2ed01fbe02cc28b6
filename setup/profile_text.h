// A profile file held in memory, read as the system's profile reader reads SETUP.INI: for the
// native tests and the fuzzer, where there is no such reader.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "setup/profile_source.h"

class ProfileText : public ProfileSource {
 public:
  // The file's bytes, as they are on the disk (ANSI text, any line ends).
  explicit ProfileText(std::string_view bytes);

  uint32_t GetString(const char* section, const char* key, const char* fallback, char* room,
                     uint32_t roomSize) const override;

 private:
  struct Entry {
    std::string key;
    std::string value;
    bool hasValue;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };

  const Section* Find(const char* section) const;

  std::vector<Section> sections_;
};
