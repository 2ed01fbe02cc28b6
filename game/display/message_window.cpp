#include "game/display/message_window.h"

std::int16_t lastMessage = 0;

void ShowMessage(std::int16_t number) { lastMessage = number; }
void ShowAlert(std::int16_t number) { ShowMessage(number); }
const char* MessageText(std::int16_t) { return nullptr; }
