#include "game/display/popup.h"

void OpenPopupWindow(int, int, int, int, bool, int, std::string_view, void**, std::uint16_t*) {}
void ClosePopupWindow(int, int, void*, std::uint16_t) {}
void PopupWait(std::int16_t) {}
