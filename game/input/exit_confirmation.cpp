/*
 * Asks a modal question by drawing a popup, changing game.state so that HitTest tries only OK and
 * CANCEL, and polling in its own loop. Clicks go through MousePoll to dispatch and keys through
 * the latch to keyboardMapping. The loop ends when a dispatched click returns true or the latch
 * holds kEscape, after which the latches, the state and the popup are put back.
 */
#include "game/input/exit_confirmation.h"

#include "game/control/game_record.h"
#include "game/control/key_reading.h"
#include "game/display/buttons.h"
#include "game/display/popup.h"
#include "game/input/hit_test.h"
#include "game/input/mouse.h"
#include "game/platform/console.h"
#include "game/platform/machine.h"

namespace {
constexpr int kWindowX = 130, kWindowY = 120, kWindowW = 380, kWindowH = 140;
constexpr int kButtonFace = 7;
}  // namespace

void ExitConfirmation(KeyCommandRunner keyboardMapping, CommandRunner dispatch) {
  void* savedImage = nullptr;
  std::uint16_t savedSize = 0;
  OpenPopupWindow(kWindowX, kWindowY, kWindowW, kWindowH, true, 4, "Do You Want To Exit?",
                  &savedImage, &savedSize);
  const Button& ok = buttons[kOkButton];
  const Button& cancel = buttons[kCancelButton];
  DrawTextButton(ok.x, ok.y, ok.w, ok.h, kButtonFace, ok.label, ok.hot);
  DrawTextButton(cancel.x, cancel.y, cancel.w, cancel.h, kButtonFace, cancel.label, cancel.hot);

  const char savedState = game.state;
  game.state = state::kExitConfirmation;
  // A click latched before the question appeared must not answer it.
  mouseLatch.conditionMask = 0;
  ShowMousePointer();

  while (true) {
    crt::DelayBeforeLook(10);
    // Closing the window while the question is open answers it with OK.
    if (platform::TakeCloseRequest()) {
      game.keyLatch = 'K';
      HideMousePointer();
      keyboardMapping(game.keyLatch);
      ShowMousePointer();
    }
    if (mouseLatch.conditionMask != 0) {
      HideMousePointer();
      game.mouseDispatchResult = MousePoll(dispatch);
      ShowMousePointer();
    }
    // A click that dispatch answered with false does not end the wait. The key is read only when
    // no click has settled the question and KeyPressed has reported one.
    if (!game.mouseDispatchResult && !crt::KeyPressed()) continue;
    if (!game.mouseDispatchResult) {
      ReadKeyIntoLatch();
      HideMousePointer();
      keyboardMapping(game.keyLatch);
      ShowMousePointer();
    }
    if (game.mouseDispatchResult || game.keyLatch == kEscape) break;
  }

  HideMousePointer();
  // Neither the key nor the click that closed the window reaches the main loop.
  game.keyLatch = kNoCommand;
  game.mouseDispatchResult = false;
  // From here HitTest goes by the earlier state again.
  game.state = savedState;
  mouseLatch.conditionMask = 0;
  ClosePopupWindow(kWindowX, kWindowY, savedImage, savedSize);
}
