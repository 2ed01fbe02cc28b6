#include "game/input/exit_confirmation.h"

void ExitConfirmation() {}
