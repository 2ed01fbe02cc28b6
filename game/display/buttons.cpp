#include "game/display/buttons.h"

std::array<Button, kButtonCount> buttons{};
std::int16_t wagerBoxX = 0, wagerBoxY = 0;

void SetButtonPositions() {}
const Button* FindButton(char) { return nullptr; }
void DrawButtons() {}
void DrawPictureButton(int, int, int, int, int, const char*, int, int) {}
void DrawTextButton(int, int, int, int, int, const char*, int) {}
void PressAnimation(int, int, int, int) {}
void PressButton(const Button&) {}
