// Clicks become command letters.
#pragma once

#include <cstdint>

bool MousePoll();
char HitTest(std::int16_t x, std::int16_t y);
