#include "game/display/card_faces.h"

void SetUpCardPictures() {}
void DrawCardFace(int, int, int, int) {}
void DrawCardBack(int, int) {}
