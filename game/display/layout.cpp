/*
 * Paints the table and supplies the frames, bars and text helpers that other display code builds
 * on. Panels are made in layers: a bevel, a fill, then an optional groove and title bar, each
 * covering part of the one before. The helpers leave the colour, fill style and pen position as
 * they last set them, so each drawing step sets what it needs. DrawTable paints over the whole
 * screen, which is why DrawScreenAtStartup calls it before the buttons and indicators.
 */
#include "game/display/layout.h"

#include <string>

#include "cardovan_pictures.h"
#include "game/control/game_record.h"
#include "game/display/buttons.h"
#include "game/display/card_faces.h"
#include "game/display/hand_display.h"
#include "game/display/indicators.h"
#include "game/display/popup.h"
#include "game/platform/console.h"
#include "game/platform/dos.h"
#include "game/platform/graphics.h"

namespace {

// Shared by every small-style drawing: none of them nests inside another.
bgi::TextSettings savedTextSettings;

// Leaves the pen at the third point; FramedPanel carries on from there with LineTo.
void Polyline(int x1, int y1, int x2, int y2, int x3, int y3) {
  bgi::MoveTo(x1, y1);
  bgi::LineTo(x2, y2);
  bgi::LineTo(x3, y3);
}

// The eight lines of a two-pixel bevel; the light colour goes on the top and left.
void Bevel(int x, int y, int w, int h, int light, int dark) {
  bgi::SetColor(light);
  Polyline(x + w, y, x, y, x, y + h);
  Polyline(x + w - 1, y + 1, x + 1, y + 1, x + 1, y + h - 1);
  // Drawn second, so the dark colour takes the top-right corner pixels, while the bottom-left ones
  // stay light. The frame covers x..x+w and y..y+h, one pixel more than w and h each way.
  bgi::SetColor(dark);
  Polyline(x + 1, y + h, x + w, y + h, x + w, y);
  Polyline(x + 2, y + h - 1, x + w - 1, y + h - 1, x + w - 1, y + 1);
}

[[noreturn]] void RegistrationFailed(const bgi::LinkedImage& image) {
  crt::WriteLn();
  // GraphResult clears the error code when read, so it is read just once, for the message.
  crt::WriteLn(std::string(image.name) + " : " + bgi::GraphErrorMsg(bgi::GraphResult()));
  dos::Halt(1);
}

}  // namespace

void FillBar(int x1, int y1, int x2, int y2, int colour) {
  bgi::SetFillStyle(bgi::SolidFill, colour);
  bgi::Bar(x1, y1, x2, y2);
}

void RegisterFontsAndDrivers() {
  for (const bgi::LinkedImage* font :
       {&bgi::gothicFont, &bgi::sansSerifFont, &bgi::smallFont, &bgi::triplexFont}) {
    // A negative result means failure, and the first one ends the program with exit code 1.
    if (bgi::RegisterBGIfont(*font) < 0) RegistrationFailed(*font);
  }
  for (const bgi::LinkedImage* driver : {&bgi::attDriver, &bgi::cgaDriver, &bgi::egavgaDriver,
                                         &bgi::hercDriver, &bgi::pc3270Driver}) {
    if (bgi::RegisterBGIdriver(*driver) < 0) RegistrationFailed(*driver);
  }
}

// The table's pictures are compiled in, ready as they are; only the cards are composed.
void SetUpPictures() { SetUpCardPictures(); }

void DrawScreenAtStartup() {
  DrawTable();
  DrawButtons();
  ShowScore();
  ShowSoundIndicator();
  ShowWager(game.wager);
}

void DrawTable() {
  // The screen-sized panel starts at (1, 1): its far edges fall off the screen, and row
  // and column 0 stay black.
  FramedPanel(1, 1, 640, 480, true, false, bgi::Cyan, "Cardovan", nullptr, nullptr);
  FillBar(457, 28, 559, 34, bgi::DarkGray);
  bgi::SetColor(bgi::White);
  DrawText(457, 28, "Brennick 3.1");
  FramedPanel(60, 45, 520, 160, true, false, bgi::LightGray, "Players Hand", nullptr, nullptr);
  FramedPanel(60, 209, 520, 150, true, false, bgi::LightGray, "House", nullptr, nullptr);
  FramedPanel(15, 430, 610, 39, false, false, bgi::LightGray, "", nullptr, nullptr);
  SunkenFrame(25, 442, 590, 16);
  FillBar(35, 445, 605, 452, bgi::LightGray);
  bgi::SetColor(bgi::Black);
  DrawText(230, 434, "Message to the Player");
  bgi::PutImage(20, 65, pictures::title_left.data, bgi::NormalPut);
  bgi::PutImage(590, 65, pictures::title_right.data, bgi::NormalPut);
  // The two black card areas; ClearPlayerCardArea and ClearHouseCardArea repaint these same
  // rectangles.
  FramedPanel(80, 90, 290, 101, false, false, bgi::Black, "", nullptr, nullptr);
  FramedPanel(80, 254, 475, 90, false, false, bgi::Black, "", nullptr, nullptr);
  // The panels above have wiped any badges, totals and card back, so the record of them must go
  // too.
  ForgetShownBadges();
  ForgetShownTotals();
}

void RaisedFrame(int x, int y, int w, int h) { Bevel(x, y, w, h, bgi::White, bgi::DarkGray); }

void SunkenFrame(int x, int y, int w, int h) { Bevel(x, y, w, h, bgi::DarkGray, bgi::White); }

void FramedPanel(int x, int y, int w, int h, bool groove, bool save, int fill,
                 std::string_view title, void** savedImage, std::uint16_t* savedSize) {
  // Must come before any drawing, or the saved image would hold the panel instead of what lay
  // beneath. The two outputs are used only here, so they may be null when save is false.
  if (save) SaveScreenArea(x, y, w, h, savedImage, savedSize);
  RaisedFrame(x, y, w, h);
  // Starts two pixels in, just inside the bevel.
  FillBar(x + 2, y + 2, x + w - 2, y + h - 2, fill);
  if (groove) {
    bgi::SetColor(bgi::DarkGray);
    Polyline(x + w - 10, y + 10, x + 10, y + 10, x + 10, y + h - 10);
    bgi::SetColor(bgi::White);
    // Goes on from the bottom-left corner where the dark line ended: dark above and left, white
    // below and right makes the groove look sunken.
    bgi::LineTo(x + w - 10, y + h - 10);
    bgi::LineTo(x + w - 10, y + 10);
  }
  if (!title.empty()) {
    bgi::SetColor(bgi::White);
    Polyline(x + 20, y + 40, x + 20, y + 20, x + w - 20, y + 20);
    bgi::SetColor(bgi::Black);
    // Continues from the top-right end of the white line, closing the title bar's outline with a
    // black right side and bottom.
    bgi::LineTo(x + w - 20, y + 40);
    bgi::LineTo(x + 20, y + 40);
    FillBar(x + 21, y + 21, x + w - 21, y + 39, bgi::DarkGray);
    bgi::SetColor(bgi::White);
    // Capped at the 255 characters DrawText will draw, so that a longer title is still centred on
    // what appears.
    const int length = static_cast<int>(title.size() > 255 ? 255 : title.size());
    // Half of an 8-pixel character is 4 pixels: "House" in the panel at x = 60, w = 520 starts at
    // 320 - 20 = 300.
    DrawText(x + w / 2 - 4 * length, y + 27, title);
  }
}

void DrawText(int x, int y, std::string_view text) { bgi::OutTextXY(x, y, text.substr(0, 255)); }

void BeginSmallText() {
  // There is one saved copy: a second call before EndSmallText would overwrite it with the small
  // style and lose the caller's font.
  bgi::GetTextSettings(savedTextSettings);
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 4);
}

void EndSmallText() { bgi::SetTextStyle(savedTextSettings.font, savedTextSettings.direction, 1); }
