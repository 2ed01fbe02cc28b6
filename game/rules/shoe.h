// The single deck in dealing order, shuffling and drawing.
#pragma once

#include <cstdint>

#include "game/control/game_record.h"
#include "game/rules/card_word.h"

void SeedRandom(std::uint32_t seed);
int Random(int n);  // uniform 0..n-1
void BuildShoe();
// Mixes positions 1..n (250 exchanges); positions above n keep their cards.
void Shuffle(std::int16_t n);
// The two reshuffle points of a deal; the deal runs the new-deal reset between them.
void ShuffleIfPending();
void ShuffleIfShoeLow();  // also marks where the deal starts
// Advances the index (reshuffling the discards when the shoe runs out), passes the card
// through the cheat-mode hook and returns the card at the new position.
CardWord DrawFromShoe();
