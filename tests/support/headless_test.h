// A fixture for unit tests on the headless machine: a fresh machine, platform and game
// record for every test.
#pragma once

#include <gtest/gtest.h>

#include "game/platform/headless/headless_machine.h"
#include "game/platform/testing.h"

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Graphics set up as the program leaves it after InitGraph (the table is not drawn).
  void InitGraphics();
  headless::HeadlessMachine machine;
};
