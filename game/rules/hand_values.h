// Running hand totals with the ace rule, and putting a drawn card into a hand.
#pragma once

#include <cstdint>

// The best total; a hand above it is over (bust).
constexpr std::int16_t kBlackjack = 21;

// Points of a rank code with an ace counted 11: 2..10, 10 for the court cards.
std::int16_t PointValue(int rankCode);
// Draws the next card and returns what it adds to a hand of this total (-9..11), keeping
// the hand's ace flags. The card stays at game.shoeIndex for the caller to lay.
std::int16_t CardValue(std::int16_t total, bool& hasAce, bool& softAce);
// Draws a card into the hand being played (chosen by the state) and lays it; returns the
// hand's new total, or 0 when no hand is in play.
std::int16_t AddCardToPlayerHand(bool& handBust);
void AddCardToHouseHand();
