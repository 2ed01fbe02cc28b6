#include "game/screens/about.h"

#include "game/display/card_faces.h"
#include "game/display/layout.h"
#include "game/display/message_numbers.h"
#include "game/display/popup.h"
#include "game/platform/graphics.h"

namespace {
constexpr int kWindowX = 200, kWindowY = 140, kWindowW = 240, kWindowH = 240;
constexpr int kTextX = 235;
constexpr int kSpadesIndex = 3;
}  // namespace

void ShowAboutWindow() {
  void* savedImage = nullptr;
  std::uint16_t savedSize = 0;
  OpenPopupWindow(kWindowX, kWindowY, kWindowW, kWindowH, true, bgi::LightGray, "About",
                  &savedImage, &savedSize);
  SunkenFrame(220, 190, 200, 170);
  bgi::SetColor(bgi::Black);
  bgi::OutTextXY(kTextX, 200, "      Cardovan");
  bgi::OutTextXY(kTextX, 210, "     Version 3.1");
  bgi::OutTextXY(kTextX, 220, "   Created by");
  bgi::OutTextXY(kTextX, 230, "   Brennick");
  FramedPanel(260, 250, 115, 101, false, false, bgi::Black, "", nullptr, nullptr);
  DrawCardFace('A', kSpadesIndex, 270, 260);
  DrawCardFace('J', kSpadesIndex, 310, 260);
  // Unlike the Help pages, an event already in the latch closes the window at once.
  PopupWait(msg::kPressToContinue);
  ClosePopupWindow(kWindowX, kWindowY, savedImage, savedSize);
}
