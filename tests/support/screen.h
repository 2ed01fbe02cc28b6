// Screen snapshots for the display's tests, and their comparison: a failure says how many
// pixels differ and names the first of them with both colours.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <utility>
#include <vector>

#include "game/platform/graphics.h"
#include "game/platform/machine.h"

namespace screen_test {

inline std::vector<std::uint8_t> Screen() {
  const std::uint8_t* fb = bgi::FrameBuffer();
  return {fb, fb + bgi::kScreenWidth * bgi::kScreenHeight};
}

// Pixels that differ between two snapshots, as (x, y) pairs.
inline std::vector<std::pair<int, int>> Differences(const std::vector<std::uint8_t>& a,
                                                    const std::vector<std::uint8_t>& b) {
  std::vector<std::pair<int, int>> out;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) {
      out.emplace_back(static_cast<int>(i % bgi::kScreenWidth),
                       static_cast<int>(i / bgi::kScreenWidth));
    }
  }
  return out;
}

inline ::testing::AssertionResult SameScreen(const std::vector<std::uint8_t>& expected,
                                             const std::vector<std::uint8_t>& actual) {
  if (expected.size() != actual.size()) {
    return ::testing::AssertionFailure()
           << "snapshots of " << expected.size() << " and " << actual.size() << " pixels";
  }
  const auto differences = Differences(expected, actual);
  if (differences.empty()) return ::testing::AssertionSuccess() << "the screens are the same";
  std::ostringstream out;
  out << differences.size() << " pixels differ; the first (x, y: expected -> actual):";
  constexpr std::size_t kNamed = 8;
  for (std::size_t i = 0; i < differences.size() && i < kNamed; ++i) {
    const auto [x, y] = differences[i];
    const std::size_t at = static_cast<std::size_t>(y) * bgi::kScreenWidth + x;
    out << " (" << x << ", " << y << ": " << int{expected[at]} << " -> " << int{actual[at]} << ")";
  }
  return ::testing::AssertionFailure() << out.str();
}

}  // namespace screen_test
