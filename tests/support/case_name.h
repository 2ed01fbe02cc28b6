// Test case names from the words of a table's row: "natural beats 19" becomes
// NaturalBeats19, which gtest accepts as the name of a parameterised case.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

inline std::string CaseName(std::string_view words) {
  std::string name;
  bool wordStart = true;
  for (char c : words) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u)) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(u)) : c;
    wordStart = false;
  }
  return name;
}

// The name of a case whose parameter carries its words in a `name` member.
struct NameFromRow {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return CaseName(info.param.name);
  }
};
