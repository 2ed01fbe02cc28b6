/*
 * Shows a popup with four lines of text and two card faces, and blocks until the player dismisses
 * it. The drawing runs from back to front (window, sunken frame, text, panel, cards), since later
 * shapes cover earlier ones. OpenPopupWindow fills in the saved image and its size, which
 * ClosePopupWindow needs back together with the same corner.
 */
#include "game/screens/about.h"

#include "game/display/card_faces.h"
#include "game/display/layout.h"
#include "game/display/message_numbers.h"
#include "game/display/popup.h"
#include "game/display/window_watch.h"
#include "game/platform/graphics.h"

namespace {
constexpr int kWindowX = 200, kWindowY = 140, kWindowW = 240, kWindowH = 240;
constexpr int kTextX = 235;
constexpr int kSpadesIndex = 3;
constexpr int kTextLines = 4;
constexpr std::string_view kText[kTextLines] = {
    "      Cardovan",
    "     Version 3.1",
    "   Created by",
    "   Brennick",
};
}  // namespace

std::string_view AboutLine(int line) {
  if (line < 1 || line > kTextLines) return {};
  return kText[line - 1];
}

void ShowAboutWindow() {
  void* savedImage = nullptr;
  std::uint16_t savedSize = 0;
  OpenPopupWindow(kWindowX, kWindowY, kWindowW, kWindowH, true, bgi::LightGray, "About",
                  &savedImage, &savedSize);
  SunkenFrame(220, 190, 200, 170);
  bgi::SetColor(bgi::Black);
  for (int line = 1; line <= kTextLines; ++line) {
    // The lines start at y 200, 210, 220 and 230, above the panel that begins at 250.
    bgi::OutTextXY(kTextX, 190 + 10 * line, AboutLine(line));
  }
  FramedPanel(260, 250, 115, 101, false, false, bgi::Black, "", nullptr, nullptr);
  DrawCardFace('A', kSpadesIndex, 270, 260);
  DrawCardFace('J', kSpadesIndex, 310, 260);
  TellOpenWindow(OpenWindow::About);
  // Unlike the Help pages, an event already in the latch closes the window at once.
  PopupWait(msg::kPressToContinue);
  ClosePopupWindow(kWindowX, kWindowY, savedImage, savedSize);
  TellOpenWindow(OpenWindow::None);
}
