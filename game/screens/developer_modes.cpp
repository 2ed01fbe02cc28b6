#include "game/screens/developer_modes.h"

void ShowClickCoordinates(std::int16_t /*x*/, std::int16_t /*y*/) {}
void CheatModeHook() {}
