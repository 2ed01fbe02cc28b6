#include "game/input/hit_test.h"

bool MousePoll() { return false; }
char HitTest(std::int16_t /*x*/, std::int16_t /*y*/) { return 'X'; }
