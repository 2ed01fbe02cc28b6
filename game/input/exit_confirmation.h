#pragma once

#include "game/control/command_letters.h"

// "Do You Want To Exit?": returns after CANCEL or Escape, with the state and the table as
// they were; after OK the program ends inside it. Its keys go to keyboardMapping and its
// clicks to dispatch: the dispatcher's own entries, which run OK and CANCEL.
void ExitConfirmation(KeyCommandRunner keyboardMapping, CommandRunner dispatch);
