#include "game/input/hit_test.h"

#include "game/control/command_letters.h"
#include "game/control/dispatcher.h"
#include "game/control/game_record.h"
#include "game/display/buttons.h"
#include "game/input/mouse.h"
#include "game/platform/mouse_driver.h"
#include "game/screens/developer_modes.h"

namespace {

// The corner comes from the button table; the sensitive size is the hit test's own.
struct HitArea {
  ButtonId button;
  std::int16_t w, h;
  char letter;
};

constexpr HitArea kConfirmationAreas[] = {
    {kOkButton, 80, 30, 'K'},
    {kCancelButton, 80, 30, 'E'},
};

constexpr HitArea kTableAreas[] = {
    {kDealButton, 56, 71, 'D'},         {kSplitButton, 56, 34, 'S'},
    {kRulesButton, 45, 48, 'R'},        {kTakeButton, 56, 34, 'T'},
    {kStayButton, 56, 34, 'Y'},         {kDoubleButton, 56, 34, 'U'},
    {kAboutButton, 45, 48, 'B'},        {kQuitButton, 45, 48, 'Q'},
    {kHelpButton, 45, 48, 'H'},         {kWagerUp10Button, 32, 20, '>'},
    {kWagerDown10Button, 32, 20, '<'},  {kWagerUp100Button, 32, 20, '+'},
    {kWagerDown100Button, 32, 20, '-'}, {kSoundButton, 45, 48, 'O'},
};

template <std::size_t N>
char FirstHit(const HitArea (&areas)[N], std::int16_t x, std::int16_t y) {
  for (const HitArea& area : areas) {
    const Button& b = buttons[area.button];
    // In 16-bit arithmetic, as the corners and sizes are.
    auto right = static_cast<std::int16_t>(b.x + area.w);
    auto bottom = static_cast<std::int16_t>(b.y + area.h);
    if (b.x <= x && x <= right && b.y <= y && y <= bottom) return area.letter;
  }
  return kNoCommand;
}

}  // namespace

char HitTest(std::int16_t x, std::int16_t y) {
  ShowClickCoordinates(x, y);  // does nothing unless debug mode is on
  if (game.state == state::kExitConfirmation) return FirstHit(kConfirmationAreas, x, y);
  return FirstHit(kTableAreas, x, y);
}

bool MousePoll() {
  bool result = false;
  if ((mouseLatch.conditionMask & mousedrv::kLeftPressed) != 0) {
    mouseLatch.conditionMask = 0;
    char letter = HitTest(mouseLatch.x, mouseLatch.y);
    result = DispatchCommand(letter, true);
    // A click made while the command ran is not carried out afterwards.
    mouseLatch.conditionMask = 0;
  }
  return result;
}
