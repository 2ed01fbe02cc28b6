/*
 * Does nothing for seeding, building and shuffling, and answers 0 for every random number and
 * card.
 */
#include "game/rules/shoe.h"

void SeedRandom(std::uint32_t) {}
int Random(int) { return 0; }
void BuildShoe() {}
void Shuffle(std::int16_t) {}
void PrepareShoeForDeal() {}
CardWord DrawFromShoe() { return 0; }
