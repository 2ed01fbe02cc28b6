#include "game/display/hand_display.h"

void LayCard(std::int16_t, std::int16_t, std::int16_t, Side) {}
void LayFaceDownCard(std::int16_t, Side) {}
void ReplaySplitHand1() {}
void ShowTotal(std::int16_t, Side) {}
void ShowHandLabel(const char*) {}
void ShowFirstHandTotal(std::int16_t) {}
void ShowWinBadge(std::int16_t, double) {}
void ShowLossBadge(std::int16_t, double) {}
void ShowPushBadge(std::int16_t) {}
void ClearPlayerCardArea() {}
void ClearHouseCardArea() {}
