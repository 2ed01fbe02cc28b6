/*
 * Stores one console key in the shared game record, for the main loop to dispatch.
 */
#include "game/control/key_reading.h"

#include "game/control/command_letters.h"
#include "game/control/game_record.h"
#include "game/platform/console.h"

void ReadKeyIntoLatch() {
  game.keyLatch = crt::ReadKey();
  if (crt::SkipExtendedKeyRest(game.keyLatch)) game.keyLatch = kNoCommand;
}
