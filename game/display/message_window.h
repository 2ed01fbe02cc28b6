// The one-line message window at the bottom of the table.
#pragma once

#include <cstdint>

void ShowMessage(std::int16_t number);
void ShowAlert(std::int16_t number);  // message, buzz, 5000 ms
// The text of a message number; nullptr when the table has none.
const char* MessageText(std::int16_t number);
extern std::int16_t lastMessage;  // the number last passed to ShowMessage; 0 before any
