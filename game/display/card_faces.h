// Card faces and the card back, 57 x 80 pixels, composed from the fixed set of pictures.
#pragma once

#include <cstdint>

constexpr int kCardWidth = 57;
constexpr int kCardHeight = 80;

void SetUpCardPictures();
// rank code 2..10, 'J', 'Q', 'K', 'A'; suit index 0..3 (diamonds, hearts, clubs, spades).
void DrawCardFace(int rankCode, int suitIndex, int x, int y);
void DrawCardBack(int x, int y);
