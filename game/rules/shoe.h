// The single deck in dealing order, shuffling and drawing.
#pragma once

#include <cstdint>

#include "game/control/game_record.h"

void SeedRandom(std::uint32_t seed);
int Random(int n);  // uniform 0..n-1
void BuildShoe();
void Shuffle(std::int16_t n);
void PrepareShoeForDeal();
CardWord DrawFromShoe();
