/*
 * Shows refusals in the message window; the short form blocks its caller for a second after the
 * message.
 */
#include "game/rules/refusals.h"

#include "game/display/message_window.h"
#include "game/platform/console.h"
#include "game/screens/sound_effects.h"

namespace rules {

void ShortRefusal(std::int16_t message) {
  PlayBuzz();
  ShowMessage(message);
  crt::Delay(1000);
}

void LongRefusal(std::int16_t message) { ShowAlert(message); }

}  // namespace rules
