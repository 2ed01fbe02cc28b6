// Cards, totals, labels and badges in the two card areas.
#pragma once

#include <cstdint>

enum class Side { Player, House };

void LayCard(std::int16_t slot, std::int16_t shoePosition, std::int16_t total, Side side);
void LayFaceDownCard(std::int16_t slot, Side side);
void ReplaySplitHand1();
void ShowTotal(std::int16_t total, Side side);
void ShowHandLabel(const char* text);
void ShowFirstHandTotal(std::int16_t total);
void ShowWinBadge(std::int16_t badgeSlot, double amount);
void ShowLossBadge(std::int16_t badgeSlot, double amount);
void ShowPushBadge(std::int16_t badgeSlot);
void ClearPlayerCardArea();
void ClearHouseCardArea();
