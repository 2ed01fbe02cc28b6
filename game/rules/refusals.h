// The two ways a command is refused.
#pragma once

#include <cstdint>

namespace rules {

// The buzz, message n, 1000 ms.
void ShortRefusal(std::int16_t message);
// Message n, the buzz, 5000 ms.
void LongRefusal(std::int16_t message);

}  // namespace rules
