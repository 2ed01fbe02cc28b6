// The fewest lines to take away and put in to turn one list of lines into another, so that a
// view read aloud line by line (a live region) says what changed and nothing else.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct LineChanges {
  std::vector<int> removed;  // indexes into the lines before, from the last to the first
  // (index in the lines after, text), from the first to the last: applied after the
  // removals in this order, each insertion lands at its index.
  std::vector<std::pair<int, std::string>> inserted;
  bool empty() const { return removed.empty() && inserted.empty(); }
};

LineChanges ChangesBetween(const std::vector<std::string>& before,
                           const std::vector<std::string>& after);
