// The button table, drawing of buttons and the press animation.
#pragma once

#include <array>
#include <cstdint>

enum class ButtonKind { Picture, Text };

struct Button {
  char letter;              // command letter
  std::int16_t x, y, w, h;  // covers x..x+w, y..y+h
  ButtonKind kind;
  const char* label;     // "" for none
  std::int16_t hot;      // underlined character of the label, negative for none
  std::int16_t picture;  // picture number, negative for none
};

enum ButtonId {
  kQuitButton,
  kHelpButton,
  kSoundButton,
  kRulesButton,
  kAboutButton,
  kDealButton,
  kTakeButton,
  kDoubleButton,
  kStayButton,
  kSplitButton,
  kWagerDown100Button,
  kWagerDown10Button,
  kWagerUp10Button,
  kWagerUp100Button,
  kOkButton,
  kCancelButton,
  kButtonCount
};

extern std::array<Button, kButtonCount> buttons;
extern std::int16_t wagerBoxX, wagerBoxY;  // the wager box reference point

void SetButtonPositions();
// The button of a command letter (Escape is Quit's); nullptr for none.
const Button* FindButton(char letter);

void DrawButtons();
void DrawPictureButton(int x, int y, int w, int h, int face, const char* label, int hot,
                       int picture);
void DrawTextButton(int x, int y, int w, int h, int face, const char* label, int hot);
void PressAnimation(int x, int y, int w, int h);
void PressButton(const Button& button);

struct PictureData;
// The picture of a picture number of the button table; nullptr for none.
const PictureData* ButtonPicture(int number);
