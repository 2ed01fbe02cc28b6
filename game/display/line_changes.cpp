/*
 * Finds the lines two lists can share in order, then walks both from the front, listing the rest
 * as removals or insertions.
 */
#include "game/display/line_changes.h"

#include <algorithm>
#include <cstddef>

LineChanges ChangesBetween(const std::vector<std::string>& before,
                           const std::vector<std::string>& after) {
  // The longest common subsequence keeps every line it can; views are a few dozen lines.
  const std::size_t n = before.size(), m = after.size();
  // kept[i][j] counts the lines that can stay from i and j onwards; the extra zero row and column
  // end the recurrence.
  std::vector<std::vector<int>> kept(n + 1, std::vector<int>(m + 1, 0));
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      kept[i][j] =
          before[i] == after[j] ? kept[i + 1][j + 1] + 1 : std::max(kept[i + 1][j], kept[i][j + 1]);
    }
  }
  LineChanges changes;
  std::size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && before[i] == after[j]) {
      ++i;
      ++j;
    } else if (j < m && (i == n || kept[i][j + 1] >= kept[i + 1][j])) {
      changes.inserted.emplace_back(static_cast<int>(j), after[j]);
      ++j;
    } else {
      changes.removed.push_back(static_cast<int>(i));
      ++i;
    }
  }
  // Removing from the end keeps the remaining indexes valid.
  std::reverse(changes.removed.begin(), changes.removed.end());
  return changes;
}
