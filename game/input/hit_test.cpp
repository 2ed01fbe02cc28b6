#include "game/input/hit_test.h"

#include "game/control/game_record.h"
#include "game/display/buttons.h"
#include "game/input/mouse.h"
#include "game/platform/mouse_driver.h"
#include "game/screens/developer_modes.h"

namespace {

// The buttons in the order they are tested; letter, corner and size come from the button
// table, so a click finds exactly the rectangle the button is drawn in.
constexpr ButtonId kConfirmationButtons[] = {kOkButton, kCancelButton};

constexpr ButtonId kTableButtons[] = {
    kDealButton,        kSplitButton,      kRulesButton,        kTakeButton,  kStayButton,
    kDoubleButton,      kAboutButton,      kQuitButton,         kHelpButton,  kWagerUp10Button,
    kWagerDown10Button, kWagerUp100Button, kWagerDown100Button, kSoundButton,
};

template <std::size_t N>
char FirstHit(const ButtonId (&order)[N], std::int16_t x, std::int16_t y) {
  for (ButtonId id : order) {
    const Button& b = buttons[id];
    // In 16-bit arithmetic, as the corners and sizes are.
    auto right = static_cast<std::int16_t>(b.x + b.w);
    auto bottom = static_cast<std::int16_t>(b.y + b.h);
    if (b.x <= x && x <= right && b.y <= y && y <= bottom) return b.letter;
  }
  return kNoCommand;
}

}  // namespace

char HitTest(std::int16_t x, std::int16_t y) {
  ShowClickCoordinates(x, y);  // does nothing unless debug mode is on
  if (game.state == state::kExitConfirmation) return FirstHit(kConfirmationButtons, x, y);
  return FirstHit(kTableButtons, x, y);
}

bool MousePoll(CommandRunner dispatch) {
  bool result = false;
  if ((mouseLatch.conditionMask & mousedrv::kLeftPressed) != 0) {
    mouseLatch.conditionMask = 0;
    char letter = HitTest(mouseLatch.x, mouseLatch.y);
    result = dispatch(letter, true);
    // A click made while the command ran is not carried out afterwards.
    mouseLatch.conditionMask = 0;
  }
  return result;
}
