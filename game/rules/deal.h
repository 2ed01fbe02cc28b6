// The deal and the player's actions on a hand.
#pragma once

// The face-down house card laid again face up in its own slot.
void TurnOverHoleCard();
// "Holding 6 cards under 21 is an automatic winner!!" until the player answers.
void ShowSixCardWindow();
