/*
 * Checks the one-line error for a display that cannot be opened, built from the X and Wayland
 * display names. Names that are set and not empty are reported; with none, the message says
 * DISPLAY is not set.
 */
#include "game/platform/sdl/no_display_message.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace {

struct Row {
  const char* name;
  // A null pointer stands for a variable that is not set, and gives the same message as an empty
  // one.
  const char* display;
  const char* wayland;
  std::string expected;
};

class NoDisplayMessageTest : public ::testing::TestWithParam<Row> {};

TEST_P(NoDisplayMessageTest, NamesWhatCouldNotBeOpened) {
  const Row& row = GetParam();
  EXPECT_EQ(sdl::NoDisplayMessage(row.display, row.wayland), row.expected);
}

// In the last row the line feed and the escape each become a question mark, while the printable
// [2J stays.
INSTANTIATE_TEST_SUITE_P(
    Settings, NoDisplayMessageTest,
    ::testing::Values(
        Row{"neither set", nullptr, nullptr, "no display to open a window on: DISPLAY is not set"},
        Row{"both empty", "", "", "no display to open a window on: DISPLAY is not set"},
        Row{"an X display", ":77", nullptr, "cannot open the display :77"},
        Row{"an X display and an empty Wayland one", "host:3.0", "",
            "cannot open the display host:3.0"},
        Row{"a Wayland display", nullptr, "wayland-9", "cannot open the Wayland display wayland-9"},
        Row{"both", ":77", "wayland-9",
            "cannot open the display :77 nor the Wayland display wayland-9"},
        // A line feed or an escape in a name would break the one line or drive the terminal.
        Row{"control bytes in a name", ":7\n\x1b[2J", nullptr, "cannot open the display :7??[2J"}),
    NameFromRow{});

}  // namespace
