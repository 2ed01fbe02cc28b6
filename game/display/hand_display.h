// Cards, totals, labels and badges in the two card areas.
#pragma once

#include <cstdint>

enum class Side { Player, House };

struct SlotPoint {
  int x;
  int y;
};
// Top-left corner of a card slot; the player's row is narrow while split hand 2 is played.
SlotPoint SlotPosition(std::int16_t slot, Side side);

// The card at a shoe position face up in its slot (500 ms pause, then the click), then the
// side's total. While split hand 1 is played its cards are recorded for the narrow replay.
void LayCard(std::int16_t slot, std::int16_t shoePosition, std::int16_t total, Side side);
void LayFaceDownCard(std::int16_t slot, Side side);
void ReplaySplitHand1();
void ShowTotal(std::int16_t total, Side side);
void ShowHandLabel(const char* text);
void ShowFirstHandTotal(std::int16_t total);
// Badge slot 2 lies over the narrow replay of split hand 1, any other over the row's start.
// A loss is passed as a negative amount.
void ShowWinBadge(std::int16_t badgeSlot, double amount);
void ShowLossBadge(std::int16_t badgeSlot, double amount);
void ShowPushBadge(std::int16_t badgeSlot);

// What a badge slot shows, for the table told in words; None until a badge is put there and
// again once the area is cleared or the table drawn anew.
enum class BadgeKind { None, Winner, Loser, Push };
struct ShownBadge {
  BadgeKind kind = BadgeKind::None;
  long long amount = 0;  // as the badge writes it, rounded; 0 for a push
};
ShownBadge BadgeShown(std::int16_t badgeSlot);
void ForgetShownBadges();
// The total a side's field shows: the rules count a card before it is laid, so the count
// runs ahead of the table while the card is on its way. 0 before any, and once the table is
// drawn anew.
std::int16_t TotalShown(Side side);
// Whether the house's row shows a card back: from the face-down lay until that card is laid
// face up with its total, or the row is cleared.
bool HouseCardFaceDown();
// The table drawn anew: no totals, no card back.
void ForgetShownTotals();
void ClearPlayerCardArea();
void ClearHouseCardArea();
