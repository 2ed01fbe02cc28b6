// The changes a live region gets: lines that stay are never touched again.
#include "game/display/line_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

using Lines = std::vector<std::string>;

// Indices are read one at a time against the list as the earlier steps left it, with removals
// finished before insertions start. Taking x1, x2 and x3 off the end of five lines therefore works
// as 4, 3, 2, while 2, 3, 4 would run past the end.
Lines Applied(Lines lines, const LineChanges& changes) {
  for (int index : changes.removed) lines.erase(lines.begin() + index);
  for (const auto& [index, text] : changes.inserted) lines.insert(lines.begin() + index, text);
  return lines;
}

struct ChangeCase {
  const char* name;
  Lines before, after;
  // RepeatedLines needs no removal: keeping a, a, b and inserting one b at index 1 gives a, b, a,
  // b.
  std::size_t removed, inserted;  // the fewest there can be
};

class LineChangesTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(LineChangesTest, TouchesOnlyTheLinesThatChanged) {
  const ChangeCase& c = GetParam();
  LineChanges changes = ChangesBetween(c.before, c.after);
  EXPECT_EQ(Applied(c.before, changes), c.after);
  // The counts matter because removing every line and inserting all the new ones would also pass
  // the comparison above.
  EXPECT_EQ(changes.removed.size(), c.removed);
  EXPECT_EQ(changes.inserted.size(), c.inserted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineChangesTest,
    ::testing::Values(
        ChangeCase{"Same", {"a", "b", "c"}, {"a", "b", "c"}, 0, 0},
        ChangeCase{"OneChanged", {"m", "p", "h", "w"}, {"m", "p2", "h", "w"}, 1, 1},
        ChangeCase{
            "LineInsertedInTheMiddle", {"m", "h1", "h", "w"}, {"m", "h1", "h2", "h", "w"}, 0, 1},
        ChangeCase{"TwoApartChangedAndOneAdded",
                   {"m", "p", "h", "w", "s"},
                   {"m2", "p", "h", "r", "w", "s2"},
                   2,
                   3},
        ChangeCase{"WindowClosed", {"m", "p", "x1", "x2", "x3"}, {"m", "p"}, 3, 0},
        ChangeCase{"FromNothing", {}, {"a", "b"}, 0, 2},
        ChangeCase{"RepeatedLines", {"a", "a", "b"}, {"a", "b", "a", "b"}, 0, 1}),
    NameFromRow());

}  // namespace
