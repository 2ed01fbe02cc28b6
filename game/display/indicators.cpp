/*
 * Redraws the wager, score and sound fields, each by painting a bar over the old value and writing
 * the new one on it. ShowWager and ShowScore put back the drawing and background colours they
 * found, while ShowSoundIndicator leaves white set.
 */
#include "game/display/indicators.h"

#include <cmath>
#include <cstdio>

#include "game/control/game_record.h"
#include "game/display/buttons.h"
#include "game/display/layout.h"
#include "game/platform/graphics.h"

std::string FormatAmount(double value, int width) {
  char text[64];
  const double rounded = std::round(value);
  // std::round keeps the sign, so -0.4 becomes -0.0, which still compares equal to 0 and is
  // printed as an integer.
  if (rounded == 0) {
    // No "-0" for a small negative amount.
    std::snprintf(text, sizeof text, "%*d", width, 0);
  } else {
    std::snprintf(text, sizeof text, "%*.0f", width, rounded);
  }
  return text;
}

void ShowWager(double wager) {
  const int colour = bgi::GetColor();
  const int background = bgi::GetBkColor();
  // The box hangs from the reference point between the arrows.
  const int baseX = wagerBoxX + 2, baseY = wagerBoxY + 2;
  bgi::SetColor(bgi::Black);
  BeginSmallText();
  DrawText(baseX + 3, baseY - 3, "WAGER");
  EndSmallText();
  FillBar(baseX, baseY + 8, baseX + 32, baseY + 18, bgi::Blue);
  bgi::SetColor(bgi::White);
  // Four characters keep the last digit in place: 25 is drawn as "  25".
  DrawText(baseX + 1, baseY + 10, FormatAmount(wager, 4));
  bgi::SetColor(colour);
  bgi::SetBkColor(background);
}

void ShowScore() {
  const int colour = bgi::GetColor();
  const int background = bgi::GetBkColor();
  FillBar(432, 73, 538, 79, bgi::DarkGray);
  bgi::SetColor(bgi::White);
  DrawText(432, 73, "Score:" + FormatAmount(game.score, 7));
  bgi::SetColor(colour);
  bgi::SetBkColor(background);
}

void ShowSoundIndicator() {
  FillBar(27, 28, 129, 34, bgi::DarkGray);
  bgi::SetColor(bgi::White);
  DrawText(27, 28, game.soundSwitch ? "Sound: ON " : "Sound: OFF");
}
