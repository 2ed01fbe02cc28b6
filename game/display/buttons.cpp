/*
 * Draws the table of on-screen buttons and plays the press of one. SetButtonPositions has to run
 * before anything is drawn or pressed, because the table starts with its corners at zero. The
 * dispatcher finds a button by its command letter and hands it to PressButton, which sinks it,
 * clicks and redraws it from the same table entry. ButtonId indexes that table and the picture
 * number indexes kButtonPictures, so each order has to stay in step with its numbers.
 */
#include "game/display/buttons.h"

#include <cstring>

#include "cardovan_pictures.h"
#include "game/control/command_letters.h"
#include "game/control/shutdown.h"
#include "game/display/layout.h"
#include "game/platform/console.h"
#include "game/platform/dos.h"
#include "game/platform/graphics.h"
#include "game/screens/sound_effects.h"

namespace {

constexpr int kFace = bgi::LightGray;

// Picture numbers of the button table, in the table's order.
const PictureData* const kButtonPictures[] = {
    &pictures::button_quit,  &pictures::button_help,    &pictures::button_sound,
    &pictures::button_rules, &pictures::button_about,   &pictures::button_deal,
    &pictures::button_take,  &pictures::button_double,  &pictures::button_stay,
    &pictures::button_split, &pictures::button_down100, &pictures::button_down10,
    &pictures::button_up10,  &pictures::button_up100,
};
constexpr int kPictureCount = sizeof kButtonPictures / sizeof kButtonPictures[0];

// The inset of two pixels a side keeps the fill off the frame, which the callers draw first.
void FillFace(int x, int y, int w, int h, int face) {
  bgi::SetFillStyle(bgi::SolidFill, face);
  bgi::Bar(x + 2, y + 2, x + w - 2, y + h - 2);
}

// A null label counts as empty, so the callers draw neither text nor underline for it.
int LengthOf(const char* label) { return label ? static_cast<int>(std::strlen(label)) : 0; }

void DrawButton(const Button& b) {
  if (b.kind == ButtonKind::Picture) {
    DrawPictureButton(b.x, b.y, b.w, b.h, kFace, b.label, b.hot, b.picture);
  } else {
    DrawTextButton(b.x, b.y, b.w, b.h, kFace, b.label, b.hot);
  }
}

void SetCorner(ButtonId id, int x, int y) {
  buttons[id].x = static_cast<std::int16_t>(x);
  buttons[id].y = static_cast<std::int16_t>(y);
}

}  // namespace

// The corners are filled in by SetButtonPositions at start-up.
std::array<Button, kButtonCount> buttons{{
    {'Q', 0, 0, 45, 48, ButtonKind::Picture, "Quit", 0, 0},
    {'H', 0, 0, 45, 48, ButtonKind::Picture, "Help", 0, 1},
    {'O', 0, 0, 45, 48, ButtonKind::Picture, "Sound", 1, 2},
    {'R', 0, 0, 45, 48, ButtonKind::Picture, "Rules", 0, 3},
    {'B', 0, 0, 45, 48, ButtonKind::Picture, "About", 1, 4},
    {'D', 0, 0, 56, 71, ButtonKind::Picture, "Deal", 0, 5},
    {'T', 0, 0, 56, 34, ButtonKind::Picture, "Take", 0, 6},
    {'U', 0, 0, 56, 34, ButtonKind::Picture, "Double", 2, 7},
    {'Y', 0, 0, 56, 34, ButtonKind::Picture, "Stay", 3, 8},
    {'S', 0, 0, 56, 34, ButtonKind::Picture, "Split", 0, 9},
    {'-', 0, 0, 32, 20, ButtonKind::Picture, "", -1, 10},
    {'<', 0, 0, 32, 20, ButtonKind::Picture, "", -1, 11},
    {'>', 0, 0, 32, 20, ButtonKind::Picture, "", -1, 12},
    {'+', 0, 0, 32, 20, ButtonKind::Picture, "", -1, 13},
    {'K', 0, 0, 80, 30, ButtonKind::Text, "OK", 1, -1},
    {'E', 0, 0, 80, 30, ButtonKind::Text, "CANCEL", 4, -1},
}};
std::int16_t wagerBoxX = 0, wagerBoxY = 0;

// These are absolute screen positions, and DrawButtons has its own fixed numbers for the panels
// behind them, so a moved group needs both changed.
void SetButtonPositions() {
  SetCorner(kQuitButton, 64, 372);
  SetCorner(kHelpButton, 114, 372);
  SetCorner(kSoundButton, 164, 372);
  SetCorner(kRulesButton, 439, 372);
  SetCorner(kAboutButton, 539, 372);
  SetCorner(kDealButton, 382, 93);
  SetCorner(kTakeButton, 440, 93);
  SetCorner(kDoubleButton, 498, 93);
  SetCorner(kStayButton, 440, 129);
  SetCorner(kSplitButton, 498, 129);
  SetCorner(kWagerDown100Button, 382, 166);
  SetCorner(kWagerDown10Button, 416, 166);
  SetCorner(kWagerUp10Button, 489, 166);
  SetCorner(kWagerUp100Button, 523, 166);
  SetCorner(kOkButton, 203, 193);
  SetCorner(kCancelButton, 353, 193);
  wagerBoxX = 450;
  wagerBoxY = 166;
}

const Button* FindButton(char letter) {
  if (letter == kEscape) letter = 'Q';
  for (const Button& button : buttons) {
    if (button.letter == letter) return &button;
  }
  return nullptr;
}

// Text buttons carry -1 and get nullptr here; the upper bound follows the length of the picture
// list.
const PictureData* ButtonPicture(int number) {
  return number >= 0 && number < kPictureCount ? kButtonPictures[number] : nullptr;
}

// Each panel is painted before its buttons, since its fill would cover them. OK and CANCEL are
// left out: they belong to the exit confirmation.
void DrawButtons() {
  DrawTextButton(59, 367, 530, 58, bgi::Green, "", -1);
  for (ButtonId id : {kHelpButton, kQuitButton, kSoundButton, kRulesButton, kAboutButton}) {
    DrawButton(buttons[id]);
  }
  DrawTextButton(377, 89, 183, 102, bgi::Cyan, "", -1);
  for (ButtonId id :
       {kDealButton, kTakeButton, kSplitButton, kStayButton, kDoubleButton, kWagerUp10Button,
        kWagerUp100Button, kWagerDown10Button, kWagerDown100Button}) {
    DrawButton(buttons[id]);
  }
  // The logo's frame lies on the green panel, between Sound, which ends at x 209, and Rules, which
  // starts at 439.
  SunkenFrame(220, 375, 207, 44);
  bgi::PutImage(245, 378, pictures::logo.data, bgi::NormalPut);
}

void DrawPictureButton(int x, int y, int w, int h, int face, const char* label, int hot,
                       int picture) {
  RaisedFrame(x, y, w, h);
  FillFace(x, y, w, h, face);
  if (const PictureData* data = ButtonPicture(picture)) {
    bgi::PutImage(x + 7, y + 4, data->data, bgi::NormalPut);
  }
  const int length = LengthOf(label);
  if (length > 0) {
    BeginSmallText();
    bgi::SetColor(bgi::Black);
    // Centred on 4 pixels a character, underlined on 6: fixed formulas, not measured text.
    const int tx = x + w / 2 - 2 * length - 4;
    DrawText(tx, y + h - 13, label);
    // For "Double", 56 wide with hot 2, tx is x + 28 - 12 - 4 = x + 12, and the line runs from x +
    // 24 to x + 28.
    if (hot >= 0) bgi::Line(tx + 6 * hot, y + h - 3, tx + 6 * hot + 4, y + h - 3);
    EndSmallText();
  }
}

void DrawTextButton(int x, int y, int w, int h, int face, const char* label, int hot) {
  RaisedFrame(x, y, w, h);
  FillFace(x, y, w, h, face);
  const int length = LengthOf(label);
  if (length > 0) {
    bgi::SetColor(bgi::Black);
    // Centred on 8 pixels a character: "CANCEL" on a width of 80 starts at x + 40 - 24 = x + 16.
    const int tx = x + w / 2 - 4 * length;
    DrawText(tx, y + h / 2 - 3, label);
    // 20 pixels below the top, whatever the button's height.
    if (hot >= 0) bgi::Line(tx + 8 * hot, y + 20, tx + 8 * hot + 6, y + 20);
  }
}

void PressAnimation(int x, int y, int w, int h) {
  // Sized for the whole button, so the smaller face read below fits in the block.
  const std::uint32_t size = bgi::ImageSize(x, y, x + w, y + h);
  void* block = size <= dos::kMaxBlock ? dos::GetMem(size) : nullptr;
  // An oversized request and a failed allocation both end here; OutOfMemoryStop does not return,
  // so the block is valid from here on.
  if (block == nullptr) OutOfMemoryStop();
  // The face sinks one pixel to the right and down; the redraw of the button undoes it.
  bgi::GetImage(x + 2, y + 2, x + w - 2, y + h - 2, block);
  // The shifted face reaches x + w - 1 and y + h - 1, over the old frame's edge, so the sunken
  // frame is drawn after it.
  bgi::PutImage(x + 3, y + 3, block, bgi::NormalPut);
  dos::FreeMem(block, size);
  SunkenFrame(x, y, w, h);
  crt::Delay(600);
}

// The click follows the 600 ms hold, and the button is raised again last.
void PressButton(const Button& button) {
  PressAnimation(button.x, button.y, button.w, button.h);
  PlayClick();
  DrawButton(button);
}
