// A fixture for the windows that open over the table (About, Help, Rules): the game set up
// as at start-up with the table drawn and the continue prompt already on the message line,
// which stays there after a window closes, so the whole screen must come back as it was.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/support/headless_test.h"

class TableWindowTest : public HeadlessTest {
 protected:
  void SetUp() override;
  static std::vector<std::uint8_t> Screen();
};
