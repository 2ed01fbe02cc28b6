// The deal and the player's actions on a hand.
#pragma once

#include <string_view>

// Deal: the new-deal reset and four cards, the house's second face down.
void DealCommand();
// Take: one card for the hand being played.
void TakeCommand();
// Double: twice the hand's wager, one card, and the hand stands.
void DoubleCommand();
// The face-down house card laid again face up in its own slot.
void TurnOverHoleCard();
// The six-card window, its text until the player answers.
void ShowSixCardWindow();
inline constexpr std::string_view kSixCardText =
    "Holding 6 cards under 21 is an automatic winner!!";
