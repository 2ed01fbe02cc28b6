/*
 * Draws the cards, totals, hand labels and result badges of the two card rows and keeps a record
 * of what stands there. The drawing functions write that record as they paint, and TotalShown,
 * HouseCardFaceDown and BadgeShown answer from it, not from the screen or the game record. Cards
 * are passed as shoe positions and looked up in game.shoe when they are drawn. LayCard also stores
 * split hand 1's positions in game.hand1Cards, from which ReplaySplitHand1 later lays the hand
 * again. Clearing a row or drawing the table anew must reset the matching part of the record.
 */
#include "game/display/hand_display.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "cardovan_pictures.h"
#include "game/control/game_record.h"
#include "game/display/card_faces.h"
#include "game/display/layout.h"
#include "game/platform/console.h"
#include "game/platform/graphics.h"
#include "game/rules/card_word.h"
#include "game/screens/sound_effects.h"

namespace {

constexpr int kPlayerRowY = 98;
constexpr int kHouseRowY = 260;
constexpr int kBadgeY = 120;
constexpr int kReplayX = 250;
constexpr int kReplayStep = 12;

// The card held at a shoe position, face up at (x, y), with the pause before and the click
// after it, so that dealing can be followed.
void LayCardAt(std::int16_t shoePosition, int x, int y) {
  crt::Delay(500);
  const CardWord card = game.shoe[shoePosition];
  // SuitCode counts from 1, while DrawCardFace takes a suit index from 0.
  DrawCardFace(RankCode(card), SuitCode(card) - 1, x, y);
  PlayClick();
}

int BadgeX(std::int16_t badgeSlot) { return badgeSlot == 2 ? 255 : 105; }

using Badge = BadgeKind;

// Slots 1 and 2, entry 0 unused.
ShownBadge shownBadges[3];
std::int16_t shownTotals[2];    // the player's, the house's
// Set by LayFaceDownCard; cleared when LayCard fills the same slot, or when the row or the table
// is wiped.
std::int16_t faceDownSlot = 0;  // the house's slot that shows a card back; 0: none

void RememberBadge(Badge badge, std::int16_t badgeSlot, long long amount) {
  // Any slot other than 2 shares entry 1, as BadgeX gives them one place, so the index stays
  // inside the array.
  shownBadges[badgeSlot == 2 ? 2 : 1] = {badge, amount};
}

}  // namespace

namespace {

const PictureData& BadgePicture(Badge badge) {
  switch (badge) {
    case Badge::Winner:
      return pictures::badge_winner;
    case Badge::Loser:
      return pictures::badge_loser;
    default:
      return pictures::badge_push;
  }
}

void PutBadgePicture(Badge badge, int x) {
  bgi::PutImage(x, kBadgeY, BadgePicture(badge).data, bgi::NormalPut);
}

void ShowAmountBadge(Badge badge, std::int16_t badgeSlot, double amount) {
  const int x = BadgeX(badgeSlot);
  BeginSmallText();
  PutBadgePicture(badge, x);
  // The black bar reaches past the green one on all sides and leaves a thin edge round the amount.
  FillBar(x + 3, 151, x + 73, 163, bgi::Black);
  FillBar(x + 4, 152, x + 71, 161, bgi::Green);
  bgi::SetColor(bgi::White);
  char text[32];
  // Halves round away from zero: 12.5 is written and remembered as 13, -12.5 as -13.
  const long long shown = std::llround(amount);
  std::snprintf(text, sizeof text, "%5lld", shown);
  DrawText(x + 10, 151, text);
  EndSmallText();
  RememberBadge(badge, badgeSlot, shown);
}

}  // namespace

SlotPoint SlotPosition(std::int16_t slot, Side side) {
  if (side == Side::House) {
    // Slots 1 to 4 stand clear of each other at x = 100, 170, 240 and 310; from slot 5, at 340,
    // each card overlaps the one before.
    if (slot <= 4) return {100 + 70 * (slot - 1), kHouseRowY};
    return {340 + 30 * (slot - 5), kHouseRowY};
  }
  // At a step of 30 the sixth card would start at x = 250, where the replay of hand 1 begins; at
  // 15 it starts at 175.
  const int step = game.state == state::kSplitHand2 ? 15 : 30;
  return {100 + step * (slot - 1), kPlayerRowY};
}

void LayCard(std::int16_t slot, std::int16_t shoePosition, std::int16_t total, Side side) {
  const SlotPoint at = SlotPosition(slot, side);
  // Slots beyond kHand1CardEntries are still drawn but not recorded, which keeps the write inside
  // hand1Cards.
  if (game.state == state::kSplitHand1 && side == Side::Player && slot >= 1 &&
      slot <= kHand1CardEntries) {
    game.hand1Cards[slot] = shoePosition;
  }
  LayCardAt(shoePosition, at.x, at.y);
  ShowTotal(total, side);
  // Comes after the pause and the new total, so HouseCardFaceDown stays true until the card is
  // really on the table.
  if (side == Side::House && slot == faceDownSlot) faceDownSlot = 0;
}

void LayFaceDownCard(std::int16_t slot, Side side) {
  const SlotPoint at = SlotPosition(slot, side);
  DrawCardBack(at.x, at.y);
  if (side == Side::House) faceDownSlot = slot;
}

void ReplaySplitHand1() {
  for (int k = 1; k <= kHand1CardEntries; ++k) {
    // Shoe position 0 marks an unused entry.
    if (game.hand1Cards[k] != 0) {
      LayCardAt(game.hand1Cards[k], kReplayX + kReplayStep * (k - 1), kPlayerRowY);
    }
  }
}

void ShowTotal(std::int16_t total, Side side) {
  const int base = side == Side::Player ? 60 : 224;
  // Text is drawn without a background, so the bar must wipe the old total first.
  FillBar(92, base + 13, 194, base + 19, bgi::DarkGray);
  bgi::SetColor(bgi::White);
  char text[32];
  std::snprintf(text, sizeof text, "Total : %2d", total);
  DrawText(92, base + 13, text);
  shownTotals[side == Side::Player ? 0 : 1] = total;
}

std::int16_t TotalShown(Side side) { return shownTotals[side == Side::Player ? 0 : 1]; }

bool HouseCardFaceDown() { return faceDownSlot != 0; }

void ForgetShownTotals() {
  shownTotals[0] = shownTotals[1] = 0;
  faceDownSlot = 0;
}

void ShowHandLabel(const char* text) {
  BeginSmallText();
  FillBar(125, 180, 168, 188, bgi::Blue);
  bgi::SetColor(bgi::White);
  DrawText(130, 179, text);
  EndSmallText();
}

void ShowFirstHandTotal(std::int16_t total) {
  BeginSmallText();
  FillBar(265, 180, 328, 188, bgi::Blue);
  bgi::SetColor(bgi::White);
  DrawText(270, 179, "Hand 1: " + std::to_string(total));
  EndSmallText();
}

void ShowWinBadge(std::int16_t badgeSlot, double amount) {
  ShowAmountBadge(Badge::Winner, badgeSlot, amount);
}

void ShowLossBadge(std::int16_t badgeSlot, double amount) {
  ShowAmountBadge(Badge::Loser, badgeSlot, amount);
}

void ShowPushBadge(std::int16_t badgeSlot) {
  // A push has no amount to write, so the text style is left alone.
  PutBadgePicture(Badge::Push, BadgeX(badgeSlot));
  RememberBadge(Badge::Push, badgeSlot, 0);
}

ShownBadge BadgeShown(std::int16_t badgeSlot) { return shownBadges[badgeSlot == 2 ? 2 : 1]; }

void ForgetShownBadges() {
  for (ShownBadge& badge : shownBadges) badge = {};
}

void ClearPlayerCardArea() {
  // The same rectangle as in DrawTable, so the two must change together. The badges lie inside it
  // and are forgotten with it; the total's field lies above it and stays.
  FramedPanel(80, 90, 290, 101, false, false, 0, "", nullptr, nullptr);
  ForgetShownBadges();
}

void ClearHouseCardArea() {
  FramedPanel(80, 254, 475, 90, false, false, 0, "", nullptr, nullptr);
  faceDownSlot = 0;
}
